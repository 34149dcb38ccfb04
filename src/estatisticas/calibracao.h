#pragma once

#include "estatisticas/curva.h"
#include "estatisticas/historico.h"

#include <array>
#include <optional>

// Whether the schedule's promise holds for the learner: over every scored review, the recall the
// curve predicted against the recall measured.

struct FaixaCalibracao {
  // Predictions in [de, ate); the last band includes 1.
  double de = 0;
  double ate = 0;
  qint64 revisoes = 0;
  // Mean prediction and measured recall, with the measure's 95 % interval; none when empty.
  std::optional<double> previsto;
  std::optional<double> medido;
  std::optional<Intervalo> ic;
};

struct Calibracao {
  std::array<FaixaCalibracao, 5> faixas;
  qint64 revisoes = 0;
  // Mean log loss of the predictions (clamped to [0.0001, 0.9999]), and of a baseline that
  // predicts each review by the recall of the earlier ones: (recalled + 0.9) / (count + 1).
  std::optional<double> logLoss;
  std::optional<double> logLossBase;
  // Square root of the count-weighted mean of (previsto - medido)² over the bands.
  std::optional<double> rmseFaixas;
};

// Below this many scored reviews the chart says too little to be drawn.
inline constexpr qint64 minimoParaCalibracao = 30;

Calibracao calibracao(const Historico& h);
