#pragma once

#include "passos/gravacao.h"
#include "passos/tabelas_passos.h"

#include <QString>

#include <optional>
#include <vector>

// One change a step made, already written: a name or a place in an object that got a value, an
// item an array or Set gained, an item or property it lost.
struct Mudanca {
  enum class Tipo { valor, ganho, perda };
  Tipo tipo = Tipo::valor;
  // "total", "ana.idade", "lista".
  QString nome;
  // The value before (none for a new name); the value after, or the item gained or lost.
  std::optional<QString> antes;
  QString depois;
};

// Everything the narration of one step needs, gathered by the reader.
struct CenaDoPasso {
  TipoPasso tipo = TipoPasso::instrucao;
  TrechoPasso trecho;
  // The function of the top frame (calls, returns, awaits), or null at the top level.
  const FuncaoInstrumentada* funcao = nullptr;
  // The call as the stack shows it: "somar(2, 3)".
  QString rotulo;
  // The call's arguments, written.
  QString argumentos;
  std::vector<Mudanca> mudancas;
  // What was printed since the step before.
  QString consoleNovo;
  // The event's value, written (a condition's, a returned one, an awaited one…).
  std::optional<QString> valor;
  // The condition's value taken as true.
  bool verdadeiro = false;
  bool valorBooleano = false;
  // The error's text, as Node writes it.
  QString mensagem;
  // What fired the call: "temporizador", "intervalo", "imediato", "microtarefa", "then", "catch".
  QString origem;
  // The value a promise settled with, for a then or catch callback.
  std::optional<QString> valorDaOrigem;
  // A function's end reached without a return; an await of a generator; the test call's await.
  bool implicito = false;
  bool gerador = false;
  bool teste = false;
  // The turn of the loop the step is in (1 for the first), 0 outside loops.
  int volta = 0;
  // The value the statement's one target holds after it, for the bubble.
  std::optional<QString> valorDoAlvo;
  // The step limit, for the limit step.
  int limite = 0;
};

struct Narrado {
  QString texto;
  std::optional<QString> avalia;
};

// The narration of a step in Portuguese, and its bubble.
Narrado narrar(const CenaDoPasso& cena);

// "chama `somar(2, 3)`" gets its call from here: the function's name (or "(anônima)") and the
// arguments.
QString rotuloDaChamada(const FuncaoInstrumentada& funcao, const QString& argumentos);

// A whole number with a blank between thousands: 2 000, 10 000.
QString comMilhares(int n);

// "Limite de 2 000 passos: o programa continua além daqui".
QString textoDoLimite(int limite);
