#pragma once

#include "domain/modelo.h"

#include <QString>

#include <map>
#include <vector>

// What the statistics read from the store: every review and every memory state. Times are the
// controller's clock (real time plus the simulated days), in milliseconds since the epoch.

// One concluded review. `estabilidade` is the stability the review left the concept with.
struct RevisaoLida {
  qint64 id = 0;
  QString conceitoId;
  qint64 rating = 0;
  qint64 falhas = 0;
  bool usouDica = false;
  bool viuSolucao = false;
  double estabilidade = 0;
  qint64 relogio = 0;

  friend bool operator==(const RevisaoLida&, const RevisaoLida&) = default;
};

struct DadosEstatisticas {
  std::vector<RevisaoLida> revisoes;
  std::map<QString, EstadoMemoria> estados;
};

// The learner recalled the concept: any rating but 1, which only loading the solution gives.
inline bool lembrou(const RevisaoLida& r) {
  return r.rating >= 2;
}

// Solved without a failed validation, the hint or the solution.
inline bool dePrimeira(const RevisaoLida& r) {
  return r.falhas == 0 && !r.usouDica && !r.viuSolucao;
}
