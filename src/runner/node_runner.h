#pragma once

#include "domain/modelo.h"
#include "runner/localizar_node.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Runs a piece of user code in a fresh Node.js child process, with the test harness appended when
// test calls are given, and reports what happened. Each call has its own temporary folder
// ("lumora_…") and supervised process, so calls are independent and nothing a call started
// outlives it; the runner keeps no state of its own and may be destroyed while a call is still
// running. A validation ends as soon as its results are complete.
class NodeRunner {
public:
  explicit NodeRunner(std::chrono::milliseconds tempo = std::chrono::seconds(3),
                      QString programa = localizarNode());

  // `nome` is the file's base name (the variant's funcao); `chamadas` are the test expressions,
  // empty for a free run. Never throws for anything the user's code does; only a failure to
  // prepare the temporary files propagates.
  QCoro::Task<ResultadoExecucao> executar(QString codigo, Linguagem linguagem, QString nome,
                                          std::optional<QString> preambulo = std::nullopt,
                                          QStringList chamadas = {}) const;

  // `node --version`, trimmed, when it runs and exits with 0.
  QCoro::Task<std::optional<QString>> versao() const;
  // Whether a Node.js of that version (as `node --version` gives it) runs TypeScript: 22.6 and
  // newer strip types. A text that is no version says yes, so that nothing is stopped on a guess.
  static bool rodaTypeScript(const QString& versao);

  std::chrono::milliseconds tempo() const { return _tempo; }

  static const QString mensagemSemNode;
  static const QString mensagemSemTestes;
  static const QString mensagemResultadoIlegivel;
  // The run's note when the program was stopped after its tests were complete.
  static const QString avisoContinuou;
  static QString mensagemTempoEsgotado(std::chrono::milliseconds tempo);

private:
  std::chrono::milliseconds _tempo;
  QString _programa;
};
