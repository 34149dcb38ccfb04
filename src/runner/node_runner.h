#pragma once

#include "domain/modelo.h"
#include "runner/localizar_node.h"
#include "runner/processo.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

// Runs a piece of user code in a fresh Node.js child process, with the test calls appended when
// they are given, and reports what happened. Each call has its own folder ("lumora_…", in a private
// place: PastaDeExecucao) and supervised process, so calls are independent and nothing a call
// started outlives it; the runner keeps no state of its own and may be destroyed while a call is
// still running. A validation ends as soon as its results are complete.
//
// The code is confined: Node's permission model keeps it to its folder (no child processes, no
// workers), it sees no descriptor but its standard streams and the results channel, and its memory
// is capped (the heap at limiteDeMemoriaMb, the data segment a little above).
class NodeRunner {
public:
  explicit NodeRunner(std::chrono::milliseconds tempo = std::chrono::seconds(3),
                      QString programa = localizarNode());

  // The same runner, letting the code start child processes (the arena's simulator runs
  // `node --check` to find a syntax error's line).
  NodeRunner comProcessosFilhos() const;

  // `nome` is the file's base name (the variant's funcao); `chamadas` are the test expressions,
  // empty for a free run. Never throws for anything the user's code does; a folder or file that
  // cannot be made gives a result with `impedimento`.
  QCoro::Task<ResultadoExecucao> executar(QString codigo, Linguagem linguagem, QString nome,
                                          std::optional<QString> preambulo = std::nullopt,
                                          QStringList chamadas = {}) const;

  // `node --version`, trimmed, when it runs and exits with 0.
  QCoro::Task<std::optional<QString>> versao() const;
  // Whether a Node.js of that version (as `node --version` gives it) runs TypeScript: 22.6 and
  // newer strip types. A text that is no version says yes, so that nothing is stopped on a guess.
  static bool rodaTypeScript(const QString& versao);

  std::chrono::milliseconds tempo() const { return _tempo; }

  static constexpr int limiteDeMemoriaMb = 256;

  static const QString mensagemSemNode;
  static const QString mensagemSemTestes;
  static const QString mensagemResultadoIlegivel;
  // The run's note when the program was stopped after its tests were complete.
  static const QString avisoContinuou;
  static QString mensagemTempoEsgotado(std::chrono::milliseconds tempo);
  static QString mensagemMemoriaEsgotada();

private:
  std::chrono::milliseconds _tempo;
  QString _programa;
  bool _processosFilhos = false;
};

// The files of one run by name, the one Node runs first.
using Arquivos = std::vector<std::pair<QString, QString>>;

struct Rodada {
  Corrida corrida;
  // The path the file Node ran had, which error output names.
  QString arquivo;
  // Why nothing ran: the folder or one of its files could not be made.
  std::optional<QString> motivo;
};

// One confined run of arquivos.front() in a folder of its own (PastaDeExecucao), after importing
// `preambulo`, when given, written beside them as arquivoPreambulo: the confinement NodeRunner
// describes, for runs that hand Node.js files of their own (the recorded run of the step-by-step
// screen).
QCoro::Task<Rodada> rodarConfinado(QString programa, Linguagem linguagem, Arquivos arquivos,
                                   std::optional<QString> preambulo, std::chrono::milliseconds tempo,
                                   QByteArray marca, bool processosFilhos);
