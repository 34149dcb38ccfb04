#pragma once

#include "arena/fase.h"

#include <QSet>
#include <QString>

#include <vector>

// The ten phases in play order, built once on first use and never changed. The numbering shown
// to the user is the position + 1.
const std::vector<Fase>& fases();
// The phase with this id, or null.
const Fase* fasePorId(const QString& id);

// Position 0 is always open; any other is open once the phase before it is among `vencidas`.
bool faseLiberada(qsizetype posicao, const QSet<QString>& vencidas);
