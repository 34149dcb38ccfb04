#pragma once

#include "passos/gravacao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QJsonObject;

// What the instrumentation knows of one place of the text, for the narration.
struct TrechoPasso {
  // "declaracao", "atribuicao", "chamada", "expressao", "classe", "return", "throw", "break",
  // "continue", "if", "while", "for", "do", "switch", "forof", "forin", "catch", "await", "yield",
  // "teste", "funcao", "fim", "inicio" or "instrucao".
  QString tipo;
  // The names a statement sets (a declaration's, an assignment's target, a loop's variable).
  QStringList alvos;
  // The expression, as the learner wrote it on one line (a condition, a returned value, an
  // assignment's right side).
  QString expressao;
  // An assignment's operator ("=", "+=", "++").
  QString operador;
  // A condition's or a loop turn's statement (an index of the positions), or -1.
  int laco = -1;
  // An if with an else.
  bool senao = false;
};

struct FuncaoInstrumentada {
  // Empty for an anonymous function.
  QString nome;
  QStringList parametros;
  // "funcao", "seta", "metodo" or "construtor".
  QString tipo;
  bool assincrona = false;
  bool gerador = false;
  // The body reads `arguments`: every argument counts, declared or not.
  bool argumentos = false;
  // Positions of the header and of the closing brace.
  int cabecalho = -1;
  int fim = -1;
};

struct EscopoInstrumentado {
  // "modulo", "funcao" or "bloco".
  QString tipo;
  QStringList nomes;
  // The function whose body it is, or -1.
  int funcao = -1;
};

// The tables the instrumentation returns beside the instrumented program: every place a step can
// point at, what is there, the functions and the scopes. Steps name them by index.
struct TabelasPassos {
  std::vector<Posicao> posicoes;
  std::vector<TrechoPasso> trechos;
  std::vector<FuncaoInstrumentada> funcoes;
  std::vector<EscopoInstrumentado> escopos;

  // Out-of-range indexes give an empty place, trecho or function.
  Posicao posicao(int i) const;
  const TrechoPasso& trecho(int i) const;
  const FuncaoInstrumentada& funcao(int i) const;
  const EscopoInstrumentado& escopo(int i) const;

  // None when `objeto` is not tables of this form.
  static std::optional<TabelasPassos> ler(const QJsonObject& objeto);
};
