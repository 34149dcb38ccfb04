/*
 * Runs a battle: both batalhar overloads pass through rodar, which executes the code after the
 * phase's preamble and has lerBatalha turn the outcome into events.
 */
#include "arena/batalha.h"

#include "arena/leitura_batalha.h"
#include "arena/simulador.h"

#include <QRandomGenerator>

namespace {

// Taken by value so the coroutine keeps its own copies while suspended, whatever becomes of the
// caller's.
QCoro::Task<ResultadoBatalha> rodar(NodeRunner runner, Fase fase, QString codigo, qint64 semente) {
  // The simulator finds a syntax error's line with `node --check` in a child process.
  const ResultadoExecucao execucao = co_await runner.comProcessosFilhos().executar(
      codigo, Linguagem::js, nomeArquivoArena, preambuloArena(fase, semente));
  co_return lerBatalha(fase, execucao);
}

} // namespace

qint64 sortearSemente() {
  // bounded() excludes its limit, giving 0 … 2^30 − 1; the 1 added shifts that to 1 … 2^30.
  return static_cast<qint64>(QRandomGenerator::global()->bounded(static_cast<quint64>(maiorSemente))) + 1;
}

QCoro::Task<ResultadoBatalha> batalhar(const NodeRunner& runner, const Fase& fase, const QString& codigo) {
  return rodar(runner, fase, codigo, sortearSemente());
}

QCoro::Task<ResultadoBatalha> batalhar(const NodeRunner& runner, const Fase& fase, const QString& codigo,
                                       qint64 semente) {
  return rodar(runner, fase, codigo, semente);
}
