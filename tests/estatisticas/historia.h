#pragma once

#include "estatisticas/curva.h"
#include "estatisticas/registros.h"

#include <QDateTime>
#include <QTimeZone>

#include <vector>

// A small review history written the way a test reads it: days relative to "today" (2024-03-10)
// and local times in a zone three hours behind UTC, where a local midnight is not a UTC one.
struct Historia {
  static QTimeZone fuso() { return QTimeZone(-3 * 3600); }

  // The moment `dia` days from today at hh:mm local time.
  static qint64 em(int dia, int hora, int minuto = 0) {
    return QDateTime(QDate(2024, 3, 10).addDays(dia), QTime(hora, minuto), fuso()).toMSecsSinceEpoch();
  }
  // Today at 15:00, the moment the figures are worked out at.
  static qint64 agora() { return em(0, 15); }

  std::vector<RevisaoLida> revisoes;
  std::map<QString, EstadoMemoria> estados;

  // A review of `conceito` at `relogio`, recalled unless `rating` is 1, solved at the first try
  // unless told otherwise.
  Historia& revisao(const QString& conceito, qint64 relogio, qint64 rating, double estabilidade,
                    qint64 falhas = 0, bool usouDica = false) {
    revisoes.push_back(RevisaoLida{static_cast<qint64>(revisoes.size()) + 1, conceito, rating, falhas,
                                   usouDica, rating == 1, estabilidade, relogio});
    return *this;
  }

  Historia& estado(const QString& conceito, double estabilidade, qint64 repeticoes, qint64 proximaRevisao,
                   qint64 lapsos = 0) {
    EstadoMemoria e(conceito);
    e.estabilidade = estabilidade;
    e.repeticoes = repeticoes;
    e.lapsos = lapsos;
    e.proximaRevisao = proximaRevisao;
    estados[conceito] = e;
    return *this;
  }

  DadosEstatisticas dados() const { return DadosEstatisticas{revisoes, estados}; }
};
