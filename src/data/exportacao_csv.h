#pragma once

#include <QString>

#include <functional>

// Writes every review of the store file, every column of the table in its order, as CSV to
// `destino`: a header line of the column names, then one line per review in the order they were
// stored; fields holding a comma, a quote or a line break are quoted, quotes doubled, lines end in
// CRLF, the text is UTF-8. Reads through a read-only connection of its own, so it may run on any
// thread. `destino` is replaced only once the whole file is written; a failure leaves it as it
// was. `progresso` hears the rows written so far and the total. Returns the number of reviews;
// throws ErroBanco.
qint64 exportarRevisoesCsv(const QString& arquivoBanco, const QString& destino,
                           const std::function<void(qint64 feitas, qint64 total)>& progresso = {});

// One CSV field, quoted when it must be.
QString campoCsv(const QString& texto);
