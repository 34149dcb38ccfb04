#include "estatisticas/estatisticas.h"

#include "estatisticas/dias_locais.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Days in a row may reach back to the first review; further than ten years is not looked for.
constexpr int diasNoMaximo = 3660;

// Days the table needs before today, today included: a year, and back to the first review for
// the days in a row.
int diasPassados(const std::vector<RevisaoLida>& revisoes, qint64 agora, const QTimeZone& fuso) {
  const int minimo = std::max(diasDoCalendario, diasDaEvolucao + janelaDaEvolucao);
  if (revisoes.empty())
    return minimo;
  const qint64 primeira =
      std::min_element(revisoes.begin(), revisoes.end(), [](const RevisaoLida& a, const RevisaoLida& b) {
        return a.relogio < b.relogio;
      })->relogio;
  const qint64 dias = QDateTime::fromMSecsSinceEpoch(primeira, fuso)
                          .date()
                          .daysTo(QDateTime::fromMSecsSinceEpoch(agora, fuso).date());
  return static_cast<int>(std::clamp<qint64>(dias + 1, minimo, diasNoMaximo));
}

} // namespace

Estatisticas calcularEstatisticas(const std::vector<Conceito>& catalogo, DadosEstatisticas dados,
                                  qint64 agora, const QTimeZone& fuso) {
  const DiasLocais dias(agora, fuso, diasPassados(dados.revisoes, agora, fuso), diasDaPrevisao - 1);
  const Historico h = montarHistorico(std::move(dados.revisoes), dias);
  Estatisticas e;
  e.agora = agora;
  e.hoje = dias.hoje();
  e.resumo = resumo(h);
  e.retencao = retencao(h);
  e.conhecimento = conhecimento(catalogo, dados.estados, h, agora);
  e.previsao = previsao(catalogo, dados.estados, dias);
  e.calendario = calendario(h, dias);
  e.evolucao = evolucao(h, dias);
  e.calibracao = calibracao(h);
  e.conceitos = tabelaDeConceitos(catalogo, dados.estados, h);
  return e;
}
