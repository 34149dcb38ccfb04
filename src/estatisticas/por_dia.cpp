/*
 * Derives the figures per calendar day from the counts in Historico, where index 0 is today and
 * higher indexes go back in time. Retention and its evolution add up scored reviews through somar,
 * while the calendar and the summary use the count of all reviews.
 */
#include "estatisticas/por_dia.h"

#include "estatisticas/dias_locais.h"

#include <algorithm>

namespace {

// The scored reviews of days [de, ate) back from today.
Taxas somar(const Historico& h, int de, int ate) {
  qint64 pontuadas = 0;
  qint64 lembrou = 0;
  qint64 dePrimeira = 0;
  // A period longer than the history stops at its end instead of reading past it.
  for (int i = de; i < ate && i < static_cast<int>(h.dias.size()); ++i) {
    const ContagemDia& c = h.dias[static_cast<std::size_t>(i)];
    pontuadas += c.pontuadas;
    lembrou += c.lembrou;
    dePrimeira += c.dePrimeira;
  }
  if (pontuadas == 0)
    return {};
  return Taxas{pontuadas, double(lembrou) / pontuadas, double(dePrimeira) / pontuadas};
}

// Days beyond the history count as 0, which also ends the streak loop in resumo.
qint64 revisoesDoDia(const Historico& h, int diasAtras) {
  return diasAtras < static_cast<int>(h.dias.size()) ? h.dias[static_cast<std::size_t>(diasAtras)].revisoes
                                                     : 0;
}

} // namespace

std::array<Periodo, 5> retencao(const Historico& h) {
  return {Periodo{QStringLiteral("hoje"), somar(h, 0, 1)}, Periodo{QStringLiteral("ontem"), somar(h, 1, 2)},
          Periodo{QStringLiteral("7d"), somar(h, 0, 7)}, Periodo{QStringLiteral("30d"), somar(h, 0, 30)},
          Periodo{QStringLiteral("365d"), somar(h, 0, 365)}};
}

std::vector<DiaDeRevisoes> calendario(const Historico& h, const DiasLocais& dias) {
  std::vector<DiaDeRevisoes> lista;
  lista.reserve(diasDoCalendario);
  for (int atras = diasDoCalendario - 1; atras >= 0; --atras)
    lista.push_back(DiaDeRevisoes{dias.data(-atras), revisoesDoDia(h, atras)});
  return lista;
}

std::vector<PontoEvolucao> evolucao(const Historico& h, const DiasLocais& dias) {
  std::vector<PontoEvolucao> pontos;
  pontos.reserve(diasDaEvolucao);
  for (int atras = diasDaEvolucao - 1; atras >= 0; --atras) {
    // Indexes grow into the past, so the window is this day and the six before it. The oldest
    // point, 89, reads days 89 to 95.
    const Taxas t = somar(h, atras, atras + janelaDaEvolucao);
    pontos.push_back(PontoEvolucao{dias.data(-atras), t.revisoes, t.lembrou});
  }
  return pontos;
}

Resumo resumo(const Historico& h) {
  Resumo r;
  r.hoje = revisoesDoDia(h, 0);
  for (int i = 0; i < 7; ++i)
    r.semana += revisoesDoDia(h, i);
  // An empty today is skipped without breaking the streak: counts of 0, 2, 1, 0 from today back
  // give 2.
  for (int i = r.hoje > 0 ? 0 : 1; revisoesDoDia(h, i) > 0; ++i)
    ++r.diasSeguidos;
  return r;
}
