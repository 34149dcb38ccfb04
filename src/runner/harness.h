#pragma once

#include "domain/modelo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The pure text work of a Node.js run: the files handed to Node.js (the user's code with its test
// calls, the CommonJS globals for JavaScript, the test harness), and the reading of what came back.

// The text that opens the harness's result line; each run adds a random part of its own.
inline constexpr char marcadorResultado[] = "@@LUMORA_RESULT@@";
// The module that gives JavaScript code its CommonJS globals, written beside the user's file.
inline constexpr char arquivoCommonJs[] = "__commonjs.mjs";
// The test harness's module, written beside the user's file when there are test calls.
inline constexpr char arquivoHarness[] = "__lumora_testes.mjs";
// The exercise's preamble, loaded with --import before the user's file.
inline constexpr char arquivoPreambulo[] = "__preambulo.mjs";

// A new marker for one run: marcadorResultado followed by 32 random hexadecimal digits.
QByteArray novaMarca();

// The user's file: the code, then, for JavaScript, the import of the CommonJS globals, then, when
// there are calls, the calls handed to the harness (arquivoHarness), each seeing the harness's own
// built-ins under their global names, whatever the code declares at its top level. The code's lines
// keep their numbers.
QString montarArquivo(const QString& codigo, Linguagem linguagem, const QStringList& chamadas);
// The content of arquivoHarness for these `chamadas`: it awaits every call in order and writes the
// result line (starting with `marca`) to the results channel.
QString montarHarness(const QByteArray& marca, const QStringList& chamadas);
// The content of arquivoCommonJs.
QString textoCommonJs();
// A module that parses `arquivo` (a file name in the same folder) without running it, and exits
// with 0 when it parses.
QString montarChecagem(const QString& arquivo);

// Standard output as the user should see it: Windows line ends made plain, trailing white space
// removed.
QString lerSaida(QString bruta);

// The result line: one result per test, and whether the program still had work under way (a
// server listening, a timer pending) when the tests were over.
struct ResultadosLidos {
  std::vector<ResultadoTeste> resultados;
  bool continua = false;
};
// None when the text is not a result line with exactly `esperados` results.
std::optional<ResultadosLidos> lerResultados(const QByteArray& linha, qsizetype esperados);

// Error output as the user should see it: the real file's URL and paths replaced by the name
// shown, stack frames, Node's internal source lines, error property dumps and the version footer
// dropped, trimmed.
QString limparErros(QString bruta, const QString& caminho, const QString& nomeExibido);

// Adds a line "  dica: …" in Portuguese under each error message that a beginner commonly meets
// (an undeclared variable, TypeScript syntax Node.js cannot strip, a missing module, an await
// outside async).
QString comDicas(const QString& erros);
// The hint line for one error line, or none.
std::optional<QString> dicaDoErro(const QString& linha);

// The first line naming an error (TypeError: …), else the first non-empty line.
QString primeiraLinhaUtil(const QString& texto);
