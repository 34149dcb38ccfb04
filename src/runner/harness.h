#pragma once

#include "domain/modelo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The pure text work of a Node.js run: the test harness appended to the user's code, and the
// reading of what the child wrote back.

// The line that precedes the JSON array of test results on standard output.
inline constexpr char marcadorResultado[] = "@@LUMORA_RESULT@@";

// The file content: the code unchanged for a free run; otherwise the code, a line break and the
// harness that awaits every call in order and prints the marker line.
QString montarHarness(const QString& codigo, const QStringList& chamadas);

// Standard output split at the last marker.
struct SaidaLida {
  QString stdout;
  // Present when the marker was found and what follows it is a JSON array of result objects.
  std::optional<std::vector<ResultadoTeste>> resultados;
  // True when the marker was found but what follows it could not be read as results.
  bool ilegivel = false;
};
SaidaLida lerSaida(QString bruta);

// Error output as the user should see it: the real file's URL and paths replaced by the name
// shown, stack frames and Node's version footer dropped, trimmed.
QString limparErros(QString bruta, const QString& caminho, const QString& nomeExibido);

// The first line naming an error (TypeError: …), else the first non-empty line.
QString primeiraLinhaUtil(const QString& texto);
