/*
 * Builds the POST exercise, in which an item is created from a JSON body. gerar draws two items
 * from the domain and expects each back with the id that proximoId computes, while the expected
 * request carries the item as drawn, without that added id. variacaoFetch wraps both cases in
 * tests.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

#include <algorithm>

namespace {

using namespace api;

// The id the simulation gives a new row: the highest id plus one.
qint64 proximoId(const Dominio& d) {
  // Starting from 0 makes an empty table yield id 1; rows with ids 1, 2 and 5 yield 6. The result
  // of em is dereferenced unchecked, so every row must have an id.
  qint64 maior = 0;
  for (const Valor& linha : d.dados)
    maior = std::max(maior, linha.em(QStringLiteral("id"))->inteiro());
  return maior + 1;
}

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("criar") + d.tipo;
  const Valor item1 = d.gerarItem(a);
  const Valor item2 = d.gerarItem(a);

  std::vector<CasoFetch> casos;
  // Both cases expect the same new id, because each test resets the database before its call and
  // the first item is gone when the second is created.
  for (const Valor& item : {item1, item2})
    casos.push_back({nome + u'(' + json(item) + u')', comChave(item, QStringLiteral("id"), proximoId(d)),
                     _req(QStringLiteral("POST"), u'/' + d.recurso, item)});
  return variacaoFetch(
      d, nome,
      QStringLiteral("`POST /%1` com um corpo JSON cria o item e responde 201 com ele já com `id`. Escreva "
                     "`async %2(dados)`, que envia `dados` como JSON (com o cabeçalho `Content-Type: "
                     "application/json`) e retorna o item criado.")
          .arg(d.recurso, nome),
      inicialAssincrono(nome, QStringLiteral("dados"), json(item1)),
      QStringLiteral("O segundo argumento do fetch leva as opções: `{ method: \"POST\", headers: { "
                     "\"Content-Type\": \"application/json\" }, body: JSON.stringify(dados) }`. O corpo "
                     "precisa virar texto com `JSON.stringify`."),
      QStringLiteral("async function %1(dados) {\n"
                     "  const res = await fetch(`${API}/%2`, {\n"
                     "    method: \"POST\",\n"
                     "    headers: { \"Content-Type\": \"application/json\" },\n"
                     "    body: JSON.stringify(dados),\n"
                     "  });\n"
                     "  return await res.json();\n"
                     "}\n")
          .arg(nome, d.recurso),
      casos);
}

} // namespace

// conceitoFetchPut lists this id as its prerequisite.
Conceito conceitoFetchPost() {
  return conceitoApi("fetch-post", "fetch: POST", Nivel::intermediario, Linguagem::js,
                     {QStringLiteral("fetch-get")}, gerar);
}
