#include "runner/processo.h"

#include <QCoroSignal>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

QCoro::Task<bool> aguardarInicio(QProcess& processo) {
  while (processo.state() == QProcess::Starting)
    co_await qCoro(&processo, &QProcess::stateChanged);
  co_return processo.state() == QProcess::Running || processo.error() != QProcess::FailedToStart;
}

QCoro::Task<bool> aguardarFim(QProcess& processo, std::chrono::milliseconds limite) {
  if (processo.state() != QProcess::NotRunning)
    co_await qCoro(&processo, &QProcess::finished, limite);
  co_return processo.state() == QProcess::NotRunning;
}

void isolarGrupo([[maybe_unused]] QProcess& processo) {
#ifdef Q_OS_UNIX
  processo.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
}

void matarTudo(QProcess& processo) {
#ifdef Q_OS_UNIX
  const qint64 pid = processo.processId();
  if (pid > 0)
    ::kill(-static_cast<pid_t>(pid), SIGKILL);
#endif
  processo.kill();
}
