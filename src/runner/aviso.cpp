/*
 * Fires an event once and lets coroutines wait for it.
 */
#include "runner/aviso.h"

#include <QCoroSignal>

void Aviso::disparar() {
  if (_disparado)
    return;
  // Set before the emit, because a waiter resumed inside it returns this flag as its answer.
  _disparado = true;
  Q_EMIT disparou();
}

QCoro::Task<bool> aguardar(Aviso& aviso, std::optional<std::chrono::milliseconds> limite) {
  if (!aviso.disparado()) {
    if (limite)
      co_await qCoro(&aviso, &Aviso::disparou, *limite);
    else
      co_await qCoro(&aviso, &Aviso::disparou);
  }
  co_return aviso.disparado();
}
