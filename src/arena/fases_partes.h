#pragma once

#include "arena/fase.h"

#include <vector>

// The catalogue's two halves and the pieces they share; fases.cpp joins them.

// Phases 1 to 6: sequence, loops, conditions and arrays on a fixed line-up.
std::vector<Fase> fasesDoCampo();
// Phases 7 to 10: the letter, weapons, recruits and the report.
std::vector<Fase> fasesDaCarta();

// The hero, "Guerreiro", with its hit points and damage.
Unidade guerreiro(qint64 hp, qint64 dano);
// A fighter with the catalogue defaults.
Unidade lutador(const QString& nome, const QString& sprite, const QString& tipo, qint64 hp, qint64 dano);
// `atacar()` may appear once: the loop phases.
Restricao umAtacar();
