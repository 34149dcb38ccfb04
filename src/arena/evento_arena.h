#pragma once

#include "arena/unidade.h"
#include "domain/valor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One event of a battle as the simulator recorded it, with the state snapshot after it.
struct EventoArena {
  // "inicio", "ler", "chegada", "acao", "aliado", "inimigo", "vitoriaBatalha", "parar",
  // "preparo", "recruta", "api", "log", "erro" or "fim".
  QString t;
  // 1-based line of the user's code; 0 when none was found.
  qint64 linha = 0;
  std::optional<QString> acao;
  std::optional<qint64> quem;
  std::optional<qint64> alvo;
  qint64 valor = 0;
  bool defendeu = false;
  bool protegido = false;
  // "texto", else "mensagem", else "motivo".
  std::optional<QString> texto;
  // For "fim": "vitoria", "derrota" or "erro".
  std::optional<QString> resultado;
  qint64 heroi = 0;
  std::vector<qint64> hpInimigos;
  std::vector<bool> carregandoInimigos;
  QStringList aliados;
  std::optional<QString> arma;
  bool chegou = true;
  // For "inicio": the drawn wave.
  std::vector<Unidade> inimigos;

  // None when "t" or the hero's hit points in "estado" are missing.
  static std::optional<EventoArena> deJson(const Valor& objeto);

  friend bool operator==(const EventoArena&, const EventoArena&) = default;
};

// The outcome of one battle: its events in order and the roster their enemy indexes refer to.
struct ResultadoBatalha {
  std::vector<EventoArena> eventos;
  std::vector<Unidade> inimigos;
};
