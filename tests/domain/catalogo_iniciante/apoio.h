#pragma once

#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"

#include <QStringList>

// Helpers shared by the beginner catalogue tests.

inline Variacao gerarIniciante(const QString& id, qint64 semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return conceitoPorId(id)->gerar(fonte);
}

// The call as the screen shows it: the label of an output test, the expression of a value test.
inline QString chamadaVisivel(const Teste& t) {
  return t.rotulo.value_or(t.chamada);
}

// The arguments of a call text f(a, b), split at the top-level commas.
inline QStringList argumentosDe(const QString& chamada) {
  const QString dentro = chamada.mid(chamada.indexOf(u'(') + 1).chopped(1);
  QStringList r;
  int profundidade = 0;
  bool emTexto = false;
  QString atual;
  for (const QChar c : dentro) {
    if (c == u'"')
      emTexto = !emTexto;
    else if (!emTexto && (c == u'[' || c == u'('))
      ++profundidade;
    else if (!emTexto && (c == u']' || c == u')'))
      --profundidade;
    if (!emTexto && profundidade == 0 && c == u',') {
      r << atual.trimmed();
      atual.clear();
    } else {
      atual += c;
    }
  }
  r << atual.trimmed();
  return r;
}

inline const QStringList idsIniciante{
    QStringLiteral("imc"),      QStringLiteral("conversoes"),      QStringLiteral("classificar-imc"),
    QStringLiteral("fizzbuzz"), QStringLiteral("media-aprovacao"), QStringLiteral("soma-laco"),
    QStringLiteral("fatorial"), QStringLiteral("maior-menor"),     QStringLiteral("contar-letras"),
    QStringLiteral("tabuada"),  QStringLiteral("piramide"),        QStringLiteral("ts-tipos-basicos")};
