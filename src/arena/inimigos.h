#pragma once

#include "arena/unidade.h"

#include <QChar>
#include <QString>

#include <utility>
#include <vector>

// Enemy constructors of the catalogue.

// A goblin whose sprite follows its position in the line-up (modulo 3).
Unidade goblin(qint64 posicao, qint64 hp = 3, qint64 dano = 1,
               const QString& nome = QStringLiteral("Goblin"));
Unidade golem(qint64 hp = 3, qint64 dano = 1);
// The goblin sprite for a position: batedor, guerreiro, arqueiro, then again.
QString spriteGoblin(qint64 posicao);

// A line-up written as letters, one enemy per letter, each a copy of its template; goblins take
// their sprite from their position in the string. An unknown letter is a catalogue fault.
std::vector<Unidade> expandirFila(const QString& letras,
                                  const std::vector<std::pair<QChar, Unidade>>& moldes);
