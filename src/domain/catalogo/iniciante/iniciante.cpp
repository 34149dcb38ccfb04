#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/catalogo/catalogo.h"

std::vector<Conceito> conceitosIniciante() {
  return {
      conceitoWhileDigitos(),
  };
}
