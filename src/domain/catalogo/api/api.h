#pragma once

#include "domain/modelo.h"

#include <vector>

// One constructor per API concept, each in its own file, in catalogue order.
Conceito conceitoFetchGet();
Conceito conceitoFetchQuery();
Conceito conceitoFetchPost();
Conceito conceitoFetchPut();
Conceito conceitoFetchDelete();
Conceito conceitoFetchGetPut();
Conceito conceitoTsFetchTipado();
Conceito conceitoApiRotas();
Conceito conceitoApiCrud();
Conceito conceitoApiHttp();

namespace api {

// A concept of the "APIs" category.
Conceito conceitoApi(const char* id, const char* titulo, Nivel nivel, Linguagem linguagem,
                     const QStringList& prerequisitos, Variacao (*gerar)(Aleatorio&));

// A test of a server exercise, with its own label.
struct CasoRotulado {
  QString chamada;
  QString rotulo;
  Valor esperado;
};
// Only the first is shown.
std::vector<Teste> testesRotulados(const std::vector<CasoRotulado>& casos);

} // namespace api
