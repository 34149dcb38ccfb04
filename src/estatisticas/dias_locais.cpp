/*
 * Precomputes the local midnights once, in ascending order, so that placing a moment on a day is a
 * binary search.
 */
#include "estatisticas/dias_locais.h"

#include <QDateTime>

#include <algorithm>

DiasLocais::DiasLocais(qint64 agora, const QTimeZone& fuso, int passados, int adiante)
    : _hoje(QDateTime::fromMSecsSinceEpoch(agora, fuso).date()), _passados(std::max(passados, 1)),
      _adiante(std::max(adiante, 0)) {
  _inicios.reserve(static_cast<std::size_t>(_passados + _adiante + 1));
  for (int d = -(_passados - 1); d <= _adiante + 1; ++d)
    _inicios.push_back(_hoje.addDays(d).startOfDay(fuso).toMSecsSinceEpoch());
}

int DiasLocais::dia(qint64 momento) const {
  // Counts the midnights at or before the moment: with _passados = 3, today has three, giving 0.
  const auto depois = std::upper_bound(_inicios.begin(), _inicios.end(), momento);
  return static_cast<int>(depois - _inicios.begin()) - _passados;
}
