/*
 * Holds the two formulas behind the statistics, the forgetting curve and the score interval; both
 * return none for input they cannot handle.
 */
#include "estatisticas/curva.h"

#include <cmath>

std::optional<double> recordacao(double t, double s) {
  if (!(s > 0) || !std::isfinite(s) || !std::isfinite(t))
    return std::nullopt;
  // At t = s the base is 100/81, and its power of -0.5 is 0.9.
  return std::pow(1 + 19.0 / 81.0 * std::max(t, 0.0) / s, -0.5);
}

std::optional<Intervalo> wilson(qint64 sucessos, qint64 total) {
  if (total <= 0)
    return std::nullopt;
  constexpr double z = 1.959963984540054;
  const double n = static_cast<double>(total);
  const double p = static_cast<double>(sucessos) / n;
  const double z2 = z * z;
  const double centro = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double meio = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  // Rounding may push an end just outside 0..1.
  return Intervalo{std::max(0.0, centro - meio), std::min(1.0, centro + meio)};
}
