#pragma once

#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"

#include <QStringList>
#include <QTest>

inline const QStringList idsIntermediarios = {
    "reduce-total", "filter-divisiveis", "agrupar-por",  "closure-contador", "palindromo", "destructuring",
    "map-precos",   "frequencia",        "ts-genericos", "ts-unioes",        "ts-record",  "ts-opcionais"};

inline Variacao gerarVariacao(const QString& id, qint64 semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return conceitoPorId(id)->gerar(fonte);
}

// The arguments of a call "nome(a, b)" whose arguments are JSON, as a list value; null when the
// call has another shape.
inline Valor argumentosDaChamada(const Variacao& v, const Teste& t) {
  const QString prefixo = v.funcao + u'(';
  if (!t.chamada.startsWith(prefixo) || !t.chamada.endsWith(u')'))
    return {};
  return lerJson(u'[' + t.chamada.mid(prefixo.size()).chopped(1) + u']').value_or(Valor());
}

// A data table with one row per concept, in a column "id".
inline void umaLinhaPorConceito() {
  QTest::addColumn<QString>("id");
  for (const QString& id : idsIntermediarios)
    QTest::newRow(qPrintable(id)) << id;
}
