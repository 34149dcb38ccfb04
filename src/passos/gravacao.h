#pragma once

#include "curso/posicao.h"
#include "passos/valor_passo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// One name visible in a scope and its value at a step.
struct Vinculo {
  QString nome;
  ValorPasso valor;
  // New, or its value differs from the step before.
  bool mudou = false;

  friend bool operator==(const Vinculo&, const Vinculo&) = default;
};

// The bindings of one scope, innermost scopes first in a frame.
struct Escopo {
  // The scope's index in the instrumentation's tables.
  int tabela = 0;
  // Whose scope it is, for a closure's scopes: the function that made it ("criarContador").
  QString dono;
  std::vector<Vinculo> vinculos;

  friend bool operator==(const Escopo&, const Escopo&) = default;
};

// One call on the stack.
struct Quadro {
  int id = 0;
  // The function's name ("somar"), "global" for the program itself.
  QString nome;
  // The call as the stack panel shows it: "somar(2, 3)", "global".
  QString rotulo;
  // The frame's own scopes, innermost first.
  std::vector<Escopo> escopos;
  // The scopes its function closed over, innermost first (the program's globals apart).
  std::vector<Escopo> closure;

  friend bool operator==(const Quadro&, const Quadro&) = default;
};

// Something that waits to run again: a timer, a then callback, a function paused at an await.
struct Espera {
  // "temporizador", "intervalo", "imediato", "microtarefa", "then" or "await".
  QString tipo;
  // How the queue panel lists it: "temporizador de 100 ms", "`f` espera no await".
  QString descricao;
  // Where it was registered (or the await is), 0 when unknown.
  int linha = 0;

  friend bool operator==(const Espera&, const Espera&) = default;
};

enum class TipoPasso {
  inicio,
  instrucao,     // a statement ran: its effect
  condicao,      // an if, loop or switch test
  volta,         // a for…of / for…in turn
  chamada,       // a function was entered
  retorno,       // a function gives its value back (or ends)
  lancamento,    // a throw statement
  salto,         // break, continue
  captura,       // a catch clause takes an error
  excecao,       // an error left a frame, or ended the program
  espera,        // an await pauses its function
  retomada,      // a paused function goes on
  cessao,        // a generator yields
  disparo,       // a timer or microtask fired a callback that is not the program's
  teste,         // the test call's value
  limite,        // the step limit: the program goes on past it
  tempoEsgotado, // the run's time limit stopped it
  fim,           // the program ended
};

// The name of a step's kind in the tool's output ("instrucao", "chamada", …).
QString nomeDoTipo(TipoPasso tipo);

// One step of a recorded run: what happened, where, the narration, and everything the visualiser
// shows at that moment. Frames and boxes are shared between steps until they change.
struct PassoGravado {
  TipoPasso tipo = TipoPasso::instrucao;
  Posicao posicao;
  QString narracao;
  // The bubble under the step's last line: an expression, an arrow and its value.
  std::optional<QString> avalia;
  // The loop turn badge: "volta 2".
  std::optional<QString> volta;
  // The error of an exception step, as Node writes it ("TypeError: …"), and its hint.
  std::optional<QString> erro;
  std::optional<QString> dica;

  // The stack, the bottom frame first; `ocultos` frames under the first one were left out.
  std::vector<std::shared_ptr<const Quadro>> pilha;
  int ocultos = 0;
  // The top-level names the program declared.
  std::vector<Vinculo> globais;
  // The boxes the step can reach, in the order the memory panel shows them.
  std::vector<std::shared_ptr<const CaixaPasso>> caixas;
  // Ids of the boxes that changed since the step before.
  std::vector<int> caixasMudadas;
  // How much of the recording's console was printed by this step (UTF-16 units).
  qsizetype console = 0;
  std::vector<Espera> fila;

  // The top frame, or null.
  const Quadro* quadroAtual() const { return pilha.empty() ? nullptr : pilha.back().get(); }
  // The value of a name as the memory panel resolves it: the current frame's scopes, then its
  // closure, then the globals. Null when no scope has it.
  const Vinculo* vinculo(const QString& nome) const;
  // The boxes as a table, for formatting values.
  TabelaCaixas tabelaCaixas() const;
};

// A recorded run of a learner's program, ready to replay.
struct Gravacao {
  // The text the steps point into: the learner's text, and under it the test call, if any.
  QString codigo;
  // The line of the test call in `codigo`.
  std::optional<int> linhaChamada;
  // Everything printed, standard output and error in order; each step holds how much of it.
  QString console;
  std::vector<PassoGravado> passos;
  // The step limit the run had.
  int limite = 2000;
  // Why there is nothing to replay (the checker unavailable, Node.js missing); the steps are then
  // empty.
  std::optional<QString> falha;

  // The console printed by step `i`, in lines ("a\nb\n" gives a and b; a last line without its
  // line end counts).
  QStringList consoleAte(size_t i) const;
};
