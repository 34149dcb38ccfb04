#pragma once

#include "arena/evento_arena.h"
#include "arena/fase.h"
#include "domain/modelo.h"

// Reads a finished run of the battle simulator: the events after the last "@@ARENA@@" marker and
// the roster of the first "inicio" event. A run that never reached the simulator's end (Node
// missing, killed at the time-out, died) or whose event list cannot be read gives a single end
// event carrying why, with the phase's own numbers.
ResultadoBatalha lerBatalha(const Fase& fase, const ResultadoExecucao& execucao);
