/*
 * Builds the query string exercise: fetch the rows that match a filter and return one field of
 * each. gerar picks two filter values that the domain has and one meant to match nothing, and
 * campos computes the expected list from the domain's rows.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

namespace {

using namespace api;

// The main field of every row whose filter field holds the value.
Valor campos(const Dominio& d, const QString& valor) {
  // Starting from an empty list rather than null matters: a value with no match expects [], which
  // is what map returns for an empty response. Rows are added in table order, so the simulation
  // must answer in that order too.
  Valor r = Valor::lista();
  for (const Valor& linha : d.dados)
    if (linha.em(d.campoFiltro)->texto() == valor)
      r.acrescentar(*linha.em(d.campoObrigatorio));
  return r;
}

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("nomesPor") + d.campoFiltroMaiusculo();
  std::vector<QString> valores = d.valoresFiltro();
  // Shuffling before the cut makes the two kept values vary. The domain needs at least two filter
  // values, as resize would otherwise pad the list with empty strings. The unmatched value is
  // appended last, so the starter, which uses valores[0], shows a value from the domain.
  a.embaralhar(valores);
  valores.resize(2);
  valores.push_back(QStringLiteral("inexistente"));

  std::vector<CasoFetch> casos;
  for (const QString& v : valores)
    casos.push_back(
        {nome + u'(' + textoJson(v) + u')', campos(d, v),
         _req(QStringLiteral("GET"), QStringLiteral("/%1?%2=%3").arg(d.recurso, d.campoFiltro, v))});
  return variacaoFetch(
      d, nome,
      QStringLiteral("`GET /%1?%2=valor` devolve só os itens com aquele `%2`. Escreva `async %3(%2)`, que "
                     "retorna um array só com o `%4` de cada item encontrado.")
          .arg(d.recurso, d.campoFiltro, nome, d.campoObrigatorio),
      inicialAssincrono(nome, d.campoFiltro, textoJson(valores[0])),
      QStringLiteral("A query vai depois do `?`: `fetch(`${API}/%1?%2=${%2}`)`. Depois, "
                     "`lista.map((item) => item.%3)`.")
          .arg(d.recurso, d.campoFiltro, d.campoObrigatorio),
      QStringLiteral("async function %1(%2) {\n"
                     "  const res = await fetch(`${API}/%3?%2=${encodeURIComponent(%2)}`);\n"
                     "  const lista = await res.json();\n"
                     "  return lista.map((item) => item.%4);\n"
                     "}\n")
          .arg(nome, d.campoFiltro, d.recurso, d.campoObrigatorio),
      casos);
}

} // namespace

Conceito conceitoFetchQuery() {
  return conceitoApi("fetch-query", "fetch: query string", Nivel::intermediario, Linguagem::js,
                     {QStringLiteral("fetch-get")}, gerar);
}
