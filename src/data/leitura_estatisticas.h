#pragma once

#include "estatisticas/registros.h"

#include <QString>

// What the statistics read from a store file.
struct LeituraEstatisticas {
  DadosEstatisticas dados;
  // The simulated days of "Avançar 1 dia" ("offset_dias"), 0 when absent or not a number.
  qint64 offsetDias = 0;
};

// Reads every review, every memory state and the day offset from the store file, one query per
// table, through a read-only connection of its own: nothing is written, and the program may have
// the file open meanwhile. A file of the first schema is read as it is, its reviews on the real
// clock; a file of a newer schema is refused. Throws ErroBanco.
LeituraEstatisticas lerEstatisticas(const QString& arquivoBanco);
