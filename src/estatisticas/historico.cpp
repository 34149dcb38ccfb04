/*
 * Sorts the reviews by clock and replays them, keeping a running summary per concept from which
 * each later review is predicted. The same pass collects the predictions and the counts per day.
 */
#include "estatisticas/historico.h"

#include "estatisticas/curva.h"
#include "estatisticas/dias_locais.h"

#include <algorithm>

Historico montarHistorico(std::vector<RevisaoLida> revisoes, const DiasLocais& dias) {
  // The clock orders the reviews; rows stored in the same millisecond keep the order they were
  // stored in.
  std::sort(revisoes.begin(), revisoes.end(), [](const RevisaoLida& a, const RevisaoLida& b) {
    return a.relogio != b.relogio ? a.relogio < b.relogio : a.id < b.id;
  });
  Historico h;
  h.dias.resize(static_cast<std::size_t>(dias.passados()));
  for (const RevisaoLida& r : revisoes) {
    ResumoConceito& conceito = h.conceitos[r.conceitoId];
    // These three values describe the previous review, so they must be read before the summary is
    // overwritten below.
    const bool anterior = conceito.revisoes > 0;
    const double t = anterior ? double(r.relogio - conceito.ultimaRevisao) / msPorDia : 0;
    const std::optional<double> p = anterior ? recordacao(t, conceito.estabilidade) : std::nullopt;
    ++conceito.revisoes;
    conceito.lembrou += lembrou(r) ? 1 : 0;
    conceito.ultimaRevisao = r.relogio;
    conceito.estabilidade = r.estabilidade;
    if (p)
      h.pontuadas.push_back(Predicao{*p, lembrou(r)});

    // Reviews after today or before the range stay out of the day counts, but have already entered
    // the summaries and predictions.
    const int dia = dias.dia(r.relogio);
    if (dia > 0 || dia <= -dias.passados())
      continue;
    ContagemDia& contagem = h.dias[static_cast<std::size_t>(-dia)];
    ++contagem.revisoes;
    // A full 24 hours, not a change of date: 23:00 to 08:00 the next morning is not counted.
    if (p && t >= 1) {
      ++contagem.pontuadas;
      contagem.lembrou += lembrou(r) ? 1 : 0;
      contagem.dePrimeira += dePrimeira(r) ? 1 : 0;
    }
  }
  return h;
}
