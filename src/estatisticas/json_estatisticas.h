#pragma once

#include "domain/valor.h"

struct Estatisticas;

// The figures as one JSON-like map with the keys retencao, conhecimento, previsao, calendario,
// evolucao, calibracao and conceitos. Fractions are reals in 0..1, missing values null, days
// "AAAA-MM-DD", times milliseconds since the epoch, levels and bands by member name.
Valor valorDasEstatisticas(const Estatisticas& e);
