#pragma once

#include "arena/unidade.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The letter of a phase, fetched from the letter address.
struct Carta {
  QString remetente;
  QString mensagem;

  friend bool operator==(const Carta&, const Carta&) = default;
};

// A rule on the user's code: at most `maximo` matches of `expressao` (case sensitive, not
// multi-line) once comments are removed.
struct Restricao {
  QString expressao;
  qint64 maximo = 0;
  QString mensagem;

  friend bool operator==(const Restricao&, const Restricao&) = default;
};

// Enemy type → the hero's damage with one weapon, in catalogue order.
using DanoPorTipo = std::vector<std::pair<QString, qint64>>;

// One phase of the arena.
struct Fase {
  QString id;
  QString nome;
  QString assunto;
  // Rich text: spans between backticks are code.
  QString historia;
  QString objetivo;
  QString codigoInicial;
  QString dica;
  Unidade heroi;
  // The healer in the party; curar() exists only when present.
  std::optional<Unidade> aliada;
  // The fixed line-up, used when `variantes` is empty.
  std::vector<Unidade> inimigos;
  // Alternative line-ups: one is drawn per battle.
  std::vector<std::vector<Unidade>> variantes;
  // Enemies fight one at a time.
  bool ondas = false;
  // Enemies are not on the field until the code first looks at it or acts.
  bool chegada = false;
  std::optional<Carta> carta;
  // Weapon name → its damage table, in catalogue order; empty without weapons.
  std::vector<std::pair<QString, DanoPorTipo>> armas;
  // Recruit class → the recruit, in catalogue order; empty without recruits.
  std::vector<std::pair<QString, Unidade>> recrutas;
  qint64 vagas = 0;
  // Won only with a correct report POST after the battle.
  bool relatorio = false;
  qint64 limiteTurnos = 40;
  std::vector<Restricao> restricoes;
  // The commands panel: what to write, and what it does.
  std::vector<std::pair<QString, QString>> comandos;

  // The recruit offered under `classe`, or null.
  const Unidade* recruta(const QString& classe) const;
};
