#include "arena/leitura.h"

#include <cmath>

std::optional<qint64> inteiroOpcional(const Valor* v) {
  if (!v || !v->ehNumero())
    return std::nullopt;
  if (v->tipo() == Valor::Tipo::inteiro)
    return v->inteiro();
  const double x = std::trunc(v->numero());
  // Reals outside the 64-bit range (and NaN) have no whole value to convert to.
  if (!(std::abs(x) < 9.0e18))
    return std::nullopt;
  return static_cast<qint64>(x);
}

qint64 inteiroTruncado(const Valor* v) {
  return inteiroOpcional(v).value_or(0);
}

std::optional<QString> textoOpcional(const Valor* v) {
  if (!v || v->tipo() != Valor::Tipo::texto)
    return std::nullopt;
  return v->texto();
}

bool verdadeiro(const Valor* v) {
  return v && v->tipo() == Valor::Tipo::booleano && v->booleano();
}
