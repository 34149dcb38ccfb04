/*
 * Gathers the concepts into one list, the eight JavaScript ones first and the four TypeScript ones
 * after them.
 */
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/catalogo/catalogo.h"

std::vector<Conceito> conceitosIntermediarios() {
  return {
      conceitoReduceTotal(), conceitoFilterDivisiveis(), conceitoAgruparPor(), conceitoClosureContador(),
      conceitoPalindromo(),  conceitoDestructuring(),    conceitoMapPrecos(),  conceitoFrequencia(),
      conceitoTsGenericos(), conceitoTsUnioes(),         conceitoTsRecord(),   conceitoTsOpcionais(),
  };
}
