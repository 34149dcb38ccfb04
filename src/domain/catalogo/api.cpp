/*
 * Answers the request for API concepts with an empty list.
 */
#include "domain/catalogo/catalogo.h"

std::vector<Conceito> conceitosApi() {
  return {};
}
