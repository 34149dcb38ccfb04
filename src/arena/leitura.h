#pragma once

#include "domain/valor.h"

#include <QString>

#include <optional>

// Lenient reading of the simulator's JSON: a missing or mistyped key reads as "absent".

// A number truncated towards zero; 0 when the value is missing or not a number.
qint64 inteiroTruncado(const Valor* v);
// The number truncated, or none when the value is missing or not a number.
std::optional<qint64> inteiroOpcional(const Valor* v);
// The text, or none when the value is missing or not a text.
std::optional<QString> textoOpcional(const Valor* v);
// True only when the value is the boolean true.
bool verdadeiro(const Valor* v);
