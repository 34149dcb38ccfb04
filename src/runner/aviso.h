#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <optional>

// A one-shot event that coroutines can wait for, whether it fires before or after they start
// waiting. Waiters resume inside disparar(), so whoever fires must not rely on state that a
// resumed waiter may change.
class Aviso : public QObject {
  Q_OBJECT

public:
  void disparar();
  bool disparado() const { return _disparado; }

Q_SIGNALS:
  void disparou();

private:
  bool _disparado = false;
};

// True once the event has fired; false when `limite` ran out first.
QCoro::Task<bool> aguardar(Aviso& aviso, std::optional<std::chrono::milliseconds> limite = std::nullopt);
