/*
 * Compares predicted recall with what happened: one pass over the scored reviews fills per-band
 * sums and two log-loss totals, then a second turns the sums into means, intervals and the band
 * error. Without scored reviews the overall figures stay none.
 */
#include "estatisticas/calibracao.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<double, 6> limites{0, 0.5, 0.7, 0.8, 0.9, 1};

// A probability on a limit goes to the band above it: 0.7 gives index 2, [0.7, 0.8). The loop
// stops before the last limit, so 1 lands in the last band.
std::size_t faixaDe(double p) {
  for (std::size_t i = 1; i + 1 < limites.size(); ++i)
    if (p < limites[i])
      return i - 1;
  return limites.size() - 2;
}

double perda(double p, bool lembrou) {
  const double q = std::clamp(p, 0.0001, 0.9999);
  return -std::log(lembrou ? q : 1 - q);
}

} // namespace

Calibracao calibracao(const Historico& h) {
  Calibracao c;
  std::array<double, 5> somaP{};
  std::array<qint64, 5> lembrados{};
  double perdaTotal = 0;
  double perdaBase = 0;
  qint64 lembradosAntes = 0;
  for (const Predicao& pred : h.pontuadas) {
    const std::size_t f = faixaDe(pred.p);
    ++c.faixas[f].revisoes;
    somaP[f] += pred.p;
    lembrados[f] += pred.lembrou ? 1 : 0;
    perdaTotal += perda(pred.p, pred.lembrou);
    // Must run before both counters grow, so the baseline does not see the outcome it predicts:
    // 0.9 at first, 1.9 / 2 = 0.95 after one recall.
    perdaBase += perda((lembradosAntes + 0.9) / (c.revisoes + 1), pred.lembrou);
    lembradosAntes += pred.lembrou ? 1 : 0;
    ++c.revisoes;
  }
  double somaQuadrados = 0;
  for (std::size_t f = 0; f < c.faixas.size(); ++f) {
    FaixaCalibracao& faixa = c.faixas[f];
    faixa.de = limites[f];
    faixa.ate = limites[f + 1];
    if (faixa.revisoes == 0)
      continue;
    const double n = static_cast<double>(faixa.revisoes);
    faixa.previsto = somaP[f] / n;
    faixa.medido = lembrados[f] / n;
    faixa.ic = wilson(lembrados[f], faixa.revisoes);
    somaQuadrados += n * std::pow(*faixa.previsto - *faixa.medido, 2);
  }
  if (c.revisoes > 0) {
    const double n = static_cast<double>(c.revisoes);
    c.logLoss = perdaTotal / n;
    c.logLossBase = perdaBase / n;
    c.rmseFaixas = std::sqrt(somaQuadrados / n);
  }
  return c;
}
