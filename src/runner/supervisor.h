#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// The descriptor on which a supervised program finds the write end of its results channel.
inline constexpr int descritorDoCanal = 3;

// The step at which a supervised program failed to start.
enum class Etapa {
  // Entering the run's folder.
  pasta,
  // Making the process and its descriptors.
  processo,
  // Executing the program itself.
  execucao,
};

struct FalhaNaPartida {
  Etapa etapa;
  // The errno of that step.
  int erro;
};

// A program started under a supervisor, and the read ends of its output pipes (non-blocking,
// owned by the caller).
struct Supervisionado {
  // The supervisor's: signal it, wait for it.
  pid_t pid;
  int saida;
  int erros;
  // Why the program never ran, when it did not.
  std::optional<FalhaNaPartida> falha;
};

// Starts `programa` (looked up on the search path) with `argumentos` in `pasta`, behind a
// supervisor process: the supervisor starts the program and stays as the subreaper of everything
// the program starts, detached processes included. When the program ends, or when the supervisor
// is asked to stop (SIGTERM, SIGHUP, SIGINT) or its parent dies, every process left of the run is
// killed, `pasta` is removed, and the supervisor exits with the program's exit code. So nothing of
// a run outlives it, whatever becomes of the caller; stop a run with SIGTERM, never SIGKILL, which
// would leave the program's processes behind. The folder is emptied wherever the program moved it,
// and no link is ever followed. The program gets /dev/null as its input, the output pipes, `canal`
// (when not negative) as descritorDoCanal, and no other descriptor; its data segment is capped at
// `limiteDeDados` bytes (none when 0) and it writes no core file. None when the program is not on
// the search path or no process could be had.
std::optional<Supervisionado> iniciarSupervisionado(const QString& programa, const QStringList& argumentos,
                                                    const QString& pasta, int canal,
                                                    qint64 limiteDeDados = 0);
