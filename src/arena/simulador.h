#pragma once

#include "arena/fase.h"
#include "domain/valor.h"

#include <QString>

// The base name under which the runner writes the user's file ("arena.mjs").
inline const QString nomeArquivoArena = QStringLiteral("arena");
// Events one battle may record before it is stopped as an endless loop.
inline constexpr qint64 limiteEventos = 600;

// The object the simulator reads: hero, ally, line-ups, rules and the seed (1 … 2^30).
Valor configuracaoBatalha(const Fase& fase, qint64 semente);
// The simulator module for a phase and seed, ready to be imported before the user's code.
QString preambuloArena(const Fase& fase, qint64 semente);
// The simulator text with its placeholders __CONFIG__, __ARQUIVO__, __URL_CARTA__ and
// __URL_RELATORIO__.
const QString& textoSimulador();
