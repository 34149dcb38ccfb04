/*
 * Supplies an empty concept list, so its caller receives no entries.
 */
#include "domain/catalogo/catalogo.h"

std::vector<Conceito> conceitosIntermediarios() {
  return {};
}
