/*
 * Builds the GET exercise, in which one item is fetched by id. gerar looks the drawn ids up in the
 * domain's rows to get the expected values, and variacaoFetch turns the cases into tests against
 * the simulated API.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

namespace {

using namespace api;

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("buscar") + d.tipo;
  std::vector<CasoFetch> casos;
  // An id without a row falls back to an empty Valor, the null that the solution returns when
  // res.ok is false. The request is expected in both cases.
  for (const qint64 id : _ids(a)) {
    const QString caminho = QStringLiteral("/%1/%2").arg(d.recurso).arg(id);
    casos.push_back({QStringLiteral("%1(%2)").arg(nome).arg(id), _porId(d, id).value_or(Valor()),
                     _req(QStringLiteral("GET"), caminho)});
  }
  return variacaoFetch(
      d, nome,
      QStringLiteral("A API em `%1` responde `GET /%2/:id` com o JSON do item, ou status 404. Escreva "
                     "`async %3(id)`, que retorna o item, ou `null` quando a resposta não for ok.")
          .arg(origem(), d.recurso, nome),
      inicialAssincrono(nome, QStringLiteral("id"), QStringLiteral("1")),
      QStringLiteral("Monte a URL com template string: `fetch(`${API}/%1/${id}`)`. Confira `res.ok` antes "
                     "de ler o corpo com `await res.json()`.")
          .arg(d.recurso),
      QStringLiteral("async function %1(id) {\n"
                     "  const res = await fetch(`${API}/%2/${id}`);\n"
                     "  if (!res.ok) return null;\n"
                     "  return await res.json();\n"
                     "}\n")
          .arg(nome, d.recurso),
      casos);
}

} // namespace

// The DELETE, POST, query and typed exercises list this id in their own factories, so the literals
// must change together.
Conceito conceitoFetchGet() {
  return conceitoApi("fetch-get", "fetch: GET", Nivel::intermediario, Linguagem::js, {}, gerar);
}
