/*
 * Runs a list of arena battles two at a time on one thread and turns a battle's events into text
 * lines. Two coroutines draw from a shared index, and each result lands in its request's slot, so
 * the order holds whichever battle ends first.
 */
#include "lote.h"

#include "arena/fases.h"
#include "arena/relato.h"

#include <QCoroTask>

namespace {

// Takes the next request until none is left; two of these share the list.
QCoro::Task<void> trabalhar(NodeRunner runner, const std::vector<Pedido>* pedidos, size_t* proximo,
                            std::vector<ResultadoBatalha>* resultados) {
  while (*proximo < pedidos->size()) {
    // Claimed before the co_await, so the other coroutine cannot take the same request; no lock is
    // needed.
    const size_t i = (*proximo)++;
    // The phase id must exist, since the lookup below is dereferenced directly.
    const Pedido& p = (*pedidos)[i];
    (*resultados)[i] = co_await batalhar(runner, *fasePorId(p.fase), p.codigo, p.semente);
  }
}

} // namespace

NodeRunner runnerSemPressa() {
  return NodeRunner(std::chrono::seconds(30));
}

std::vector<ResultadoBatalha> batalharEmPares(const NodeRunner& runner, const std::vector<Pedido>& pedidos) {
  // Sized up front because the results are written by index.
  std::vector<ResultadoBatalha> resultados(pedidos.size());
  size_t proximo = 0;
  auto um = trabalhar(runner, &pedidos, &proximo, &resultados);
  auto outro = trabalhar(runner, &pedidos, &proximo, &resultados);
  // Both tasks are already started, so the second advances during this wait. Both must end before
  // the locals they point to go away.
  QCoro::waitFor(std::move(um));
  QCoro::waitFor(std::move(outro));
  return resultados;
}

QStringList relatos(const ResultadoBatalha& r) {
  QStringList linhas;
  for (const EventoArena& e : r.eventos)
    linhas << relatarEvento(e);
  return linhas;
}
