/*
 * Builds the list of beginner concepts afresh on every call, running each concept's constructor
 * and keeping the results in the order written.
 */
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/catalogo/catalogo.h"

std::vector<Conceito> conceitosIniciante() {
  return {
      conceitoImc(),
      conceitoConversoes(),
      conceitoClassificarImc(),
      conceitoFizzbuzz(),
      conceitoMediaAprovacao(),
      conceitoSomaLaco(),
      conceitoFatorial(),
      conceitoMaiorMenor(),
      conceitoWhileDigitos(),
      conceitoContarLetras(),
      conceitoTabuada(),
      conceitoPiramide(),
      conceitoTsTiposBasicos(),
  };
}
