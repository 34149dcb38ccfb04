#pragma once

#include "estatisticas/calibracao.h"
#include "estatisticas/conceitos.h"
#include "estatisticas/por_dia.h"
#include "estatisticas/registros.h"

#include <QDate>
#include <QTimeZone>

// Every figure of the statistics at one moment of the controller's clock.
struct Estatisticas {
  qint64 agora = 0;
  QDate hoje;
  Resumo resumo;
  std::array<Periodo, 5> retencao;
  Conhecimento conhecimento;
  std::array<qint64, diasDaPrevisao> previsao{};
  std::vector<DiaDeRevisoes> calendario;
  std::vector<PontoEvolucao> evolucao;
  Calibracao calibracao;
  std::vector<LinhaConceito> conceitos;
};

// `agora` is the controller's clock; days are the calendar days of `fuso`.
Estatisticas calcularEstatisticas(const std::vector<Conceito>& catalogo, DadosEstatisticas dados,
                                  qint64 agora, const QTimeZone& fuso = QTimeZone::systemTimeZone());
