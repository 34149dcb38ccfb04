/*
 * Builds the PUT exercise, in which a whole item is replaced by id. gerar draws a replacement item
 * for each id, then expects either the replaced row or null, depending on whether the domain holds
 * that id. Each case also records the request, which variacaoFetch checks along with the result.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

namespace {

using namespace api;

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("atualizar") + d.tipo;
  const std::vector<qint64> ids = _ids(a);
  // Items are paired with ids by index and kept in a vector, because the first one is needed again
  // for the starter's example call. The starter always shows id 1, whatever ids[0] is.
  std::vector<Valor> itens;
  for (size_t i = 0; i < ids.size(); ++i)
    itens.push_back(d.gerarItem(a));

  std::vector<CasoFetch> casos;
  for (size_t i = 0; i < ids.size(); ++i) {
    // PUT replaces the whole row and keeps its id.
    const Valor resultado = _porId(d, ids[i]) ? comChave(itens[i], QStringLiteral("id"), ids[i]) : Valor();
    // The expected body is the item as drawn, without the id that comChave adds to the result. A
    // missing id still expects the PUT, since the solution learns of the 404 only from the
    // response.
    casos.push_back(
        {QStringLiteral("%1(%2, %3)").arg(nome, QString::number(ids[i]), json(itens[i])), resultado,
         _req(QStringLiteral("PUT"), QStringLiteral("/%1/%2").arg(d.recurso).arg(ids[i]), itens[i])});
  }
  return variacaoFetch(
      d, nome,
      QStringLiteral(
          "`PUT /%1/:id` troca o item inteiro pelo corpo JSON enviado e responde 200 com o item "
          "atualizado (ou 404 se o id não existir). Escreva `async %2(id, dados)`, que retorna o item "
          "atualizado ou `null`.")
          .arg(d.recurso, nome),
      inicialAssincrono(nome, QStringLiteral("id, dados"), QStringLiteral("1, ") + json(itens[0])),
      QStringLiteral("Igual ao POST, mas com `method: \"PUT\"` e o id na URL. Antes de ler o corpo, confira "
                     "`res.ok`."),
      QStringLiteral("async function %1(id, dados) {\n"
                     "  const res = await fetch(`${API}/%2/${id}`, {\n"
                     "    method: \"PUT\",\n"
                     "    headers: { \"Content-Type\": \"application/json\" },\n"
                     "    body: JSON.stringify(dados),\n"
                     "  });\n"
                     "  if (!res.ok) return null;\n"
                     "  return await res.json();\n"
                     "}\n")
          .arg(nome, d.recurso),
      casos);
}

} // namespace

Conceito conceitoFetchPut() {
  return conceitoApi("fetch-put", "fetch: PUT", Nivel::intermediario, Linguagem::js,
                     {QStringLiteral("fetch-post")}, gerar);
}
