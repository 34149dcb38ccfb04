/*
 * Generates an exercise on counters that keep private state in a closure. gerar draws a function
 * name, starting values and steps, and chamadasDoContador works out what the calls must return.
 * Each test is one expression that wraps several calls in an immediately invoked arrow function,
 * because the behaviour shows only across calls. The three tests look at the sequence, a falling
 * counter and the independence of two counters.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// The counter the solution builds: each call returns the current value, then adds the step.
std::vector<qint64> chamadasDoContador(qint64 inicio, qint64 passo, int vezes) {
  // With vezes at zero the list is empty, so a caller that takes back() must ask for at least one
  // call.
  std::vector<qint64> r;
  // Each value is computed from the start: inicio 5 and passo 3 give 5, 8, 11 for three calls.
  for (int i = 0; i < vezes; ++i)
    r.push_back(inicio + i * passo);
  return r;
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"criarContador", "fazerContador"});
  // The start runs from 0 to 10 and the step from 2 to 5, so neighbouring values differ.
  const qint64 inicio = a.inteiro(11);
  const qint64 passo = a.inteiro(4) + 2;
  // The second test starts at 50 to 100 and falls by 1 to 10; from 50 with step -10, its second
  // call returns 40.
  const qint64 inicioLongo = a.inteiro(51) + 50;
  const qint64 passoNegativo = -(a.inteiro(10) + 1);
  const QString criar = QStringLiteral("%1(%2, %3)").arg(nome).arg(inicio).arg(passo);

  // In the third test x is called twice before y, yet y must still return 0; one variable shared
  // by both counters would give 2.
  const Casos casos = {
      {QStringLiteral("(() => { const c = ") + criar + QStringLiteral("; return [c(), c(), c()]; })()"),
       listaDe(chamadasDoContador(inicio, passo, 3))},
      {QStringLiteral("(() => { const c = %1(%2, %3); c(); return c(); })()")
           .arg(nome)
           .arg(inicioLongo)
           .arg(passoNegativo),
       chamadasDoContador(inicioLongo, passoNegativo, 2).back()},
      {QStringLiteral("(() => { const x = %1(0, 1), y = %1(0, 1); x(); x(); return y(); })()").arg(nome),
       chamadasDoContador(0, 1, 1).back()},
  };
  return variacao(
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral(
              "(inicio, passo)`, que retorna uma função. A primeira chamada dela retorna `inicio`; cada "
              "chamada seguinte soma `passo`. Contadores diferentes não compartilham estado."),
      QStringLiteral("function ") + nome +
          QStringLiteral("(inicio, passo) {\n  // seu código\n}\n\nconst c = ") + criar +
          QStringLiteral(";\nconsole.log(c(), c(), c());\n"),
      QStringLiteral("Guarde o valor atual numa variável `let` dentro de `") + nome +
          QStringLiteral("`. A função interna retorna o valor e depois incrementa."),
      QStringLiteral(
          "function %1(inicio, passo) {\n  let atual = inicio;\n  return () => {\n    const valor = "
          "atual;\n    atual += passo;\n    return valor;\n  };\n}\n")
          .arg(nome),
      casos);
}

} // namespace

Conceito conceitoClosureContador() {
  return Conceito{QStringLiteral("closure-contador"),
                  QStringLiteral("closures"),
                  QStringLiteral("Funções"),
                  Nivel::avancado,
                  Linguagem::js,
                  {},
                  gerar};
}
