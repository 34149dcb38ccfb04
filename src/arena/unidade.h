#pragma once

#include "domain/valor.h"

#include <QString>

// One fighter of the arena: the hero, the healer ally, a recruit or an enemy. The defaults are
// those every constructor of the catalogue starts from.
struct Unidade {
  QString nome;
  QString sprite;
  // "golem", "goblin", "curandeiro", or "" when the type plays no role.
  QString tipo;
  qint64 hp = 0;
  qint64 dano = 1;
  // The charged blow of a "carregar" enemy; for a recruit, its damage against its `contra` type.
  qint64 forte = 0;
  qint64 cura = 0;
  // "normal", "carregar" (charges every second blow) or "curandeiro" (heals the most wounded).
  QString padrao = QStringLiteral("normal");
  // For a recruit: the enemy type it is made for.
  QString contra;
  // For a tank recruit: damage taken off every blow of its `contra` type.
  qint64 reducao = 0;

  // The JSON object with every field, keys in field order.
  Valor json() const;
  // Reads nome, sprite, tipo (missing or null gives "") and hp (truncated); the rest takes the
  // defaults.
  static Unidade deJson(const Valor& objeto);

  friend bool operator==(const Unidade&, const Unidade&) = default;
};
