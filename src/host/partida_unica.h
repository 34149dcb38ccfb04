#pragma once

#include <QString>

#include <chrono>
#include <functional>

class InstanciaUnica;

// What a start does about other copies of the program on its data folder.
enum class Partida {
  // Run: this copy holds the lock, took it on the learner's word, or there is none to be had.
  rodar,
  // The running copy was asked for its window: this start ends.
  entregue,
  // The running copy did not answer and the learner chose to close.
  fechar,
};

// Takes the lock or hands over to the running copy. When that copy does not answer within
// `prazo`, a dialog asks the learner; meanwhile the start goes on trying every second, and the
// dialog closes by itself once the copy answers or ends. `aplicarTema` dresses the dialog in the
// application's theme; the toolkit's own palette, font and style sheet come back after it.
Partida decidirPartida(InstanciaUnica& unica, const QString& pastaDados,
                       const std::function<void()>& aplicarTema,
                       std::chrono::milliseconds prazo = std::chrono::seconds(5));
