#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QProcess;

// Small awaitable steps over QProcess, and one supervised run of a program. The steps look at the
// process state before waiting, so a step that already happened is never missed.

// Waits until a started process leaves the Starting state. False only when the program could
// not be started at all (missing, not executable).
QCoro::Task<bool> aguardarInicio(QProcess& processo);

// Waits for the process to exit, at most `limite`. True when it is no longer running.
QCoro::Task<bool> aguardarFim(QProcess& processo, std::chrono::milliseconds limite);

struct Corrida {
  // False when the program itself could not be executed (missing, not executable).
  bool iniciou = true;
  // Why the run could not be set up before the program was executed (its folder, its process), in
  // Portuguese; the program did not run.
  std::optional<QString> impedimento;
  // The time ran out before the program ended or its results were complete.
  bool esgotou = false;
  // How the program ended: its exit code, or 128 plus the signal that ended it.
  int codigo = 0;
  // Standard output and error as written, each bounded (FluxoLimitado).
  QString saida;
  QString erros;
  // What followed the marker on the results channel, up to the end of its line, when complete.
  std::optional<QByteArray> resultado;
  // Everything the program wrote on the results channel (bounded like it).
  QByteArray canal;
};

// One run of `programa` with `argumentos` under a supervisor (supervisor.h), in `pasta`, which the
// supervisor removes when the run is over: starts it, waits for its end, its complete results or
// `tempo`, and then stops it with everything it started. With a `marca`, the program gets a
// results channel (descritorDoCanal), and the run ends as soon as a line starting with that marker
// is complete on it. `limiteDeDados` caps the program's data segment (bytes; 0 for none). An output
// pipe the program closes is no longer watched.
QCoro::Task<Corrida> correr(QString programa, QStringList argumentos, QString pasta,
                            std::chrono::milliseconds tempo, QByteArray marca = {}, qint64 limiteDeDados = 0);
