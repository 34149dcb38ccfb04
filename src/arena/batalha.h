#pragma once

#include "arena/evento_arena.h"
#include "arena/fase.h"
#include "domain/modelo.h"
#include "runner/node_runner.h"

#include <QCoroTask>
#include <QString>

// Seeds a battle may draw: 1 … 2^30.
inline constexpr qint64 maiorSemente = 1073741824;

// A fresh seed, uniformly drawn from 1 … 2^30.
qint64 sortearSemente();

// Runs one battle of the user's code in a fresh Node.js process, with a newly drawn seed. Never
// fails for anything the user's code does: its errors arrive as events.
QCoro::Task<ResultadoBatalha> batalhar(const NodeRunner& runner, const Fase& fase, const QString& codigo);
// The same with a given seed: the same phase, code and seed give the same battle.
QCoro::Task<ResultadoBatalha> batalhar(const NodeRunner& runner, const Fase& fase, const QString& codigo,
                                       qint64 semente);
