#pragma once

#include <QtGlobal>

#include <optional>

inline constexpr qint64 msPorDia = 86'400'000;

// The forgetting curve the schedule assumes: the chance of recall `t` days after a review that
// left stability `s` days; exactly 0.9 at t = s. A negative `t` counts as 0; a stability that is
// not positive gives none.
std::optional<double> recordacao(double t, double s);

struct Intervalo {
  double de = 0;
  double ate = 0;

  friend bool operator==(const Intervalo&, const Intervalo&) = default;
};

// Wilson's 95 % score interval of a proportion of `sucessos` in `total`; none without trials.
std::optional<Intervalo> wilson(qint64 sucessos, qint64 total);
