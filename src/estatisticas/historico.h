#pragma once

#include "estatisticas/registros.h"

#include <QHash>
#include <QString>

#include <vector>

class DiasLocais;

// Reviews per local day, from today back: index 0 is today.
struct ContagemDia {
  // Every review of the day.
  qint64 revisoes = 0;
  // Scored reviews at least a day after the concept's previous one, and how many of them were
  // recalled and solved at the first try.
  qint64 pontuadas = 0;
  qint64 lembrou = 0;
  qint64 dePrimeira = 0;
};

// A scored review: the recall the curve predicted for it and whether it came.
struct Predicao {
  double p = 0;
  bool lembrou = false;
};

// One concept's reviews.
struct ResumoConceito {
  qint64 revisoes = 0;
  qint64 lembrou = 0;
  // The controller's clock at its last review, and the stability that review left.
  qint64 ultimaRevisao = 0;
  double estabilidade = 0;
};

// One pass over the reviews in the order of the controller's clock. A review is scored when its
// concept has an earlier one: t is the time since it and S the stability it left.
struct Historico {
  // Index 0 is today; as many days as `dias` has before today, today included.
  std::vector<ContagemDia> dias;
  // Every scored review, in order.
  std::vector<Predicao> pontuadas;
  QHash<QString, ResumoConceito> conceitos;
};

Historico montarHistorico(std::vector<RevisaoLida> revisoes, const DiasLocais& dias);
