#pragma once

#include "curso/gravador.h"
#include "curso/licoes.h"
#include "domain/aleatorio.h"
#include "ui/curso/estado_visualizador.h"

// The generator of a lesson of the course.
inline EstadoVisualizador::Gerador geradorDe(const QString& id) {
  return std::get<BlocoAnimacao>(licoes().at(static_cast<size_t>(*indiceLicao(id))).blocos[1]).gerador;
}

inline Roteiro roteiroDe(const QString& id, int semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return geradorDe(id)(fonte);
}

// A small script of five lines and four steps that shows what the lessons' scripts may not: a first
// step with nothing in memory, a call deeper than "global", a multi-line step with a bubble under
// its last line and an array walked.
inline Roteiro roteiroDeTeste(Aleatorio&) {
  Gravador g(QStringLiteral("let a;\nfunction f(x) {\n  return x;\n}\nconsole.log(f(1));"));
  g.passo(1, QStringLiteral("Nada na memória ainda."));
  g.set(QStringLiteral("a"), Valor::indefinido());
  g.pilha = {QStringLiteral("global"), QStringLiteral("f(1)")};
  g.colecao = Colecao{QStringLiteral("lista"), {QStringLiteral("1"), QStringLiteral("2")}, 1};
  g.passo(2, QStringLiteral("Dentro de `f`."), 4, QStringLiteral("f(1) → x → 1"));
  g.pilha = {QStringLiteral("global")};
  g.colecao.reset();
  g.log({QStringLiteral("1")});
  g.passo(5, QStringLiteral("Imprime."));
  g.log({QStringLiteral("2")});
  g.passo(5, QStringLiteral("Imprime de novo."));
  return g.roteiro();
}
