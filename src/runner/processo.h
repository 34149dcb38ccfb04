#pragma once

#include <QCoroTask>

#include <chrono>

class QProcess;

// Small awaitable steps over QProcess, shared by the runner and the diagnostics service. They
// look at the process state before waiting, so a step that already happened is never missed.

// Waits until a started process leaves the Starting state. False only when the program could
// not be started at all (missing, not executable).
QCoro::Task<bool> aguardarInicio(QProcess& processo);

// Waits for the process to exit, at most `limite`. True when it is no longer running.
QCoro::Task<bool> aguardarFim(QProcess& processo, std::chrono::milliseconds limite);

// Makes the child the leader of a process group of its own (on Unix), so that matarTudo also
// reaches whatever it started. Call before start().
void isolarGrupo(QProcess& processo);

// Forced kill of the child and, when isolarGrupo was used, of its whole process group.
void matarTudo(QProcess& processo);
