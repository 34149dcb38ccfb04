/*
 * Builds the DELETE exercise. gerar draws a domain, works out the expected outcome for the drawn
 * ids from the domain's own rows, and hands the texts and cases to variacaoFetch;
 * conceitoFetchDelete passes gerar on as the concept's generator.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

namespace {

using namespace api;

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("remover") + d.tipo;
  std::vector<CasoFetch> casos;
  // The expected value is whether the id has a row, so an absent id expects false, as res.ok is
  // false on a 404. The DELETE is the expected request either way, because the solution sends it
  // without looking the item up first.
  for (const qint64 id : _ids(a))
    casos.push_back({QStringLiteral("%1(%2)").arg(nome).arg(id), _porId(d, id).has_value(),
                     _req(QStringLiteral("DELETE"), QStringLiteral("/%1/%2").arg(d.recurso).arg(id))});
  return variacaoFetch(
      d, nome,
      QStringLiteral(
          "`DELETE /%1/:id` apaga o item e responde 204, sem corpo (ou 404 se não existir). Escreva "
          "`async %2(id)`, que retorna `true` se apagou e `false` se não.")
          .arg(d.recurso, nome),
      inicialAssincrono(nome, QStringLiteral("id"), QStringLiteral("2")),
      QStringLiteral("Use `method: \"DELETE\"` e retorne `res.ok`. Cuidado: uma resposta 204 não tem corpo, "
                     "então `res.json()` dá erro."),
      QStringLiteral("async function %1(id) {\n"
                     "  const res = await fetch(`${API}/%2/${id}`, { method: \"DELETE\" });\n"
                     "  return res.ok;\n"
                     "}\n")
          .arg(nome, d.recurso),
      casos);
}

} // namespace

Conceito conceitoFetchDelete() {
  return conceitoApi("fetch-delete", "fetch: DELETE", Nivel::intermediario, Linguagem::js,
                     {QStringLiteral("fetch-get")}, gerar);
}
