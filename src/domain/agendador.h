#pragma once

#include "domain/modelo.h"

#include <QString>

// The review scheduler: grades one concluded exercise and moves a concept's memory state forward.
// Times are milliseconds since the epoch.

// Grade 0-100 and rating 1-4 of an exercise; rating 1 comes only from loading the solution.
Pontuacao pontuar(qint64 falhas, qint64 segundos, bool usouDica, bool viuSolucao);

// Applies one review with the given rating (1 to 4) at `agora`. A rating outside 1 to 4 leaves the
// state as it was. A due time beyond the last representable moment stays at that moment.
void agendar(EstadoMemoria& estado, qint64 rating, qint64 agora);

// "agora", "em 5 min", "em 2 h", "em 3 d" or "em 2,5 meses".
QString quando(qint64 momento, qint64 agora);

// "2,0 d" from one day on, "12,0 h" below.
QString formatarEstabilidade(double estabilidade);
