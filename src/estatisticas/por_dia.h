#pragma once

#include "estatisticas/historico.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class DiasLocais;

// The figures of the calendar days: retention per period, its evolution, reviews per day and the
// summary. They count the scored reviews at least a day after the concept's previous one, so that
// a review repeated on the same day does not pass for memory.

// Fractions are none without reviews.
struct Taxas {
  qint64 revisoes = 0;
  std::optional<double> lembrou;
  std::optional<double> dePrimeira;

  friend bool operator==(const Taxas&, const Taxas&) = default;
};

// "hoje", "ontem", or the last N days up to today ("7d", "30d", "365d").
struct Periodo {
  QString chave;
  Taxas taxas;
};

std::array<Periodo, 5> retencao(const Historico& h);

struct DiaDeRevisoes {
  QDate data;
  qint64 revisoes = 0;
};

inline constexpr int diasDoCalendario = 365;

// Every review per day over the last 365 days, oldest first, today last.
std::vector<DiaDeRevisoes> calendario(const Historico& h, const DiasLocais& dias);

// The recall rate of the 7 days ending on `data`, and how many reviews it counts.
struct PontoEvolucao {
  QDate data;
  qint64 revisoes = 0;
  std::optional<double> lembrou;
};

inline constexpr int diasDaEvolucao = 90;
inline constexpr int janelaDaEvolucao = 7;

// The last 90 days, oldest first.
std::vector<PontoEvolucao> evolucao(const Historico& h, const DiasLocais& dias);

struct Resumo {
  // Every review of today and of the last 7 days.
  qint64 hoje = 0;
  qint64 semana = 0;
  // Days in a row with reviews up to today, or up to yesterday while today has none yet.
  qint64 diasSeguidos = 0;
};

Resumo resumo(const Historico& h);
