#pragma once

#include "arena/evento_arena.h"

#include <QString>

// A one-line account of an event, for people following a battle outside the arena screen (the
// developer tool, test failures): the kind and its fields, then the state after it.
//   acao linha 2 atacar alvo 0 valor 1 | heroi 10 | inimigos 2
QString relatarEvento(const EventoArena& e);
