#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

// Tells whoever waits with a deadline that the task it waits for has finished.
class AvisoConcluido : public QObject {
  Q_OBJECT

Q_SIGNALS:
  void concluido();
};

namespace detalhe {

template <typename T>
QCoro::Task<> concluirEAvisar(QCoro::Task<T> tarefa, std::shared_ptr<AvisoConcluido> aviso,
                              std::shared_ptr<std::optional<T>> destino) {
  try {
    *destino = co_await tarefa;
  } catch (...) {
    // A task that failed gave nothing to wait for.
  }
  Q_EMIT aviso->concluido();
}

} // namespace detalhe

// The task's result, or none when it has not finished within `prazo` (or failed). The task goes
// on by itself after the deadline; its late result is dropped.
template <typename T>
QCoro::Task<std::optional<T>> comPrazo(QCoro::Task<T> tarefa, std::chrono::milliseconds prazo) {
  auto aviso = std::make_shared<AvisoConcluido>();
  auto destino = std::make_shared<std::optional<T>>();
  auto concluido = std::make_shared<bool>(false);
  QObject::connect(aviso.get(), &AvisoConcluido::concluido, [concluido] { *concluido = true; });
  detalhe::concluirEAvisar(std::move(tarefa), aviso, destino);
  if (!*concluido)
    co_await qCoro(aviso.get(), &AvisoConcluido::concluido, prazo);
  co_return std::move(*destino);
}
