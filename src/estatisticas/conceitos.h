#pragma once

#include "domain/modelo.h"
#include "estatisticas/historico.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

class DiasLocais;

// The figures of the concepts: what the learner knows now, what falls due, and one row each.
// Only the catalogue's concepts count; a concept has a memory state once it was reviewed.

// The expected number of concepts recalled now: over the concepts with a memory state, the sum
// of the curve at the time since each one's last review under its current stability.
struct Conhecimento {
  double lembrados = 0;
  // The catalogue's size.
  qint64 conceitos = 0;
};

Conhecimento conhecimento(const std::vector<Conceito>& catalogo,
                          const std::map<QString, EstadoMemoria>& estados, const Historico& h, qint64 agora);

inline constexpr int diasDaPrevisao = 30;

// Concepts with a memory state falling due on each of the next 30 days; today counts the overdue.
std::array<qint64, diasDaPrevisao> previsao(const std::vector<Conceito>& catalogo,
                                            const std::map<QString, EstadoMemoria>& estados,
                                            const DiasLocais& dias);

struct LinhaConceito {
  QString id;
  QString titulo;
  Nivel nivel = Nivel::iniciante;
  Faixa faixa = Faixa::novo;
  // None for a concept never reviewed.
  std::optional<double> estabilidade;
  std::optional<double> dificuldade;
  std::optional<qint64> proximaRevisao;
  std::optional<qint64> ultimaNota;
  qint64 revisoes = 0;
  qint64 lapsos = 0;
  // The fraction of its reviews recalled; none without reviews.
  std::optional<double> lembrou;
};

// Every concept of the catalogue, in catalogue order.
std::vector<LinhaConceito> tabelaDeConceitos(const std::vector<Conceito>& catalogo,
                                             const std::map<QString, EstadoMemoria>& estados,
                                             const Historico& h);
