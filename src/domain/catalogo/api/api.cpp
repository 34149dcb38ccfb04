/*
 * Gathers the API concepts into one list and gives their sources two shared helpers: one stamps
 * the fixed category on a concept, the other turns labelled cases into tests.
 */
#include "domain/catalogo/api/api.h"

#include "domain/catalogo/catalogo.h"

std::vector<Conceito> conceitosApi() {
  return {
      conceitoFetchGet(),    conceitoFetchQuery(),  conceitoFetchPost(),     conceitoFetchPut(),
      conceitoFetchDelete(), conceitoFetchGetPut(), conceitoTsFetchTipado(), conceitoApiRotas(),
      conceitoApiCrud(),     conceitoApiHttp(),
  };
}

namespace api {

Conceito conceitoApi(const char* id, const char* titulo, Nivel nivel, Linguagem linguagem,
                     const QStringList& prerequisitos, Variacao (*gerar)(Aleatorio&)) {
  return Conceito{QString::fromUtf8(id),
                  QString::fromUtf8(titulo),
                  QStringLiteral("APIs"),
                  nivel,
                  linguagem,
                  prerequisitos,
                  gerar};
}

std::vector<Teste> testesRotulados(const std::vector<CasoRotulado>& casos) {
  std::vector<Teste> r;
  // The flag is false at index 0 and true from index 1 on, so the caller's order picks the shown
  // case.
  for (size_t i = 0; i < casos.size(); ++i)
    r.push_back(Teste{casos[i].chamada, casos[i].esperado, i > 0, casos[i].rotulo, false});
  return r;
}

} // namespace api
