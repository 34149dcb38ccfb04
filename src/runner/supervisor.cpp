#include "runner/supervisor.h"

#include "runner/remocao.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Everything in the children runs after the fork of a multi-threaded program: only
// async-signal-safe calls, no allocation, nothing of Qt.

namespace {

struct Preparo {
  std::vector<char*> argv;
  int canal = -1;
  int saida = -1;
  int erros = -1;
  int inicio = -1;
  pid_t pai = 0;
  // NUL-terminated.
  std::array<char, PATH_MAX> pasta{};
  // RLIMIT_DATA for the program, in bytes; 0 for none.
  rlim_t dados = 0;
};

// What goes back on the start pipe when the program could not be started: the step, and errno.
struct Falha {
  int etapa;
  int erro;
};

[[noreturn]] void falhar(int inicio, Etapa etapa, int erro) {
  const Falha f{static_cast<int>(etapa), erro};
  [[maybe_unused]] const ssize_t escrito = ::write(inicio, &f, sizeof f);
  ::_exit(127);
}

// A descriptor the program's set-up must not overwrite before it is done with it: one of 0 to 3
// is moved above them.
int acimaDosPadroes(int fd) {
  return fd >= 0 && fd <= descritorDoCanal ? ::fcntl(fd, F_DUPFD_CLOEXEC, descritorDoCanal + 1) : fd;
}

// Lowers a resource limit, never raising it above what the process already has.
void limitar(int recurso, rlim_t valor) {
  rlimit atual{};
  if (::getrlimit(recurso, &atual) != 0)
    return;
  const rlim_t novo = atual.rlim_max == RLIM_INFINITY ? valor : std::min(valor, atual.rlim_max);
  const rlimit limite{novo, novo};
  ::setrlimit(recurso, &limite);
}

// The signals the supervisor waits for, blocked so that they queue for sigtimedwait.
sigset_t sinaisDoSupervisor() {
  sigset_t s;
  sigemptyset(&s);
  for (const int sinal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT, SIGQUIT})
    sigaddset(&s, sinal);
  return s;
}

bool ehNumero(const char* nome) {
  if (*nome == '\0')
    return false;
  for (; *nome; ++nome)
    if (*nome < '0' || *nome > '9')
      return false;
  return true;
}

// The parent of `pid` read from /proc/PID/stat, or -1. The name in that line may hold blanks and
// parentheses, so the fields are read after its last ')'.
pid_t paiDe(int proc, const char* pid) {
  char caminho[32] = {};
  std::size_t n = std::strlen(pid);
  if (n + 6 > sizeof caminho)
    return -1;
  std::memcpy(caminho, pid, n);
  std::memcpy(caminho + n, "/stat", 6);
  const int fd = ::openat(proc, caminho, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  char linha[512];
  const ssize_t lidos = ::read(fd, linha, sizeof linha - 1);
  ::close(fd);
  if (lidos <= 0)
    return -1;
  linha[lidos] = '\0';
  const char* fecha = std::strrchr(linha, ')');
  // ") S PPID …"
  if (!fecha || fecha[1] != ' ' || fecha[2] == '\0' || fecha[3] != ' ')
    return -1;
  pid_t pai = 0;
  for (const char* c = fecha + 4; *c >= '0' && *c <= '9'; ++c)
    pai = pai * 10 + (*c - '0');
  return pai;
}

// SIGKILL to every child of this process. Their own children then become ours (we are their
// subreaper), and the next round reaches them.
void matarFilhos() {
  const pid_t eu = ::getpid();
  const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0)
    return;
  alignas(dirent64) char buffer[8192];
  for (;;) {
    const ssize_t n = ::getdents64(proc, buffer, sizeof buffer);
    if (n <= 0)
      break;
    for (ssize_t pos = 0; pos < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(buffer + pos);
      pos += e->d_reclen;
      if (!ehNumero(e->d_name) || paiDe(proc, e->d_name) != eu)
        continue;
      pid_t pid = 0;
      for (const char* c = e->d_name; *c; ++c)
        pid = pid * 10 + (*c - '0');
      ::kill(pid, SIGKILL);
    }
  }
  ::close(proc);
}

// The supervisor's life once the program runs: reap, and once the program has ended or a stop was
// asked for, kill what is left until nothing is; then remove the folder and leave with the
// program's exit code.
[[noreturn]] void vigiar(pid_t programa, const Preparo& p, int pasta, const sigset_t& sinais, bool parar) {
  int codigo = 0;
  bool acabou = false;
  bool grupoMorto = false;
  for (;;) {
    int estado = 0;
    const pid_t filho = ::waitpid(-1, &estado, WNOHANG);
    if (filho > 0) {
      if (filho == programa) {
        acabou = true;
        codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
      }
      continue;
    }
    if (filho < 0 && errno == EINTR)
      continue;
    if (filho < 0)
      break; // no child left
    if (acabou || parar) {
      // The program's own group first: what it started without detaching, in one go. Only what
      // is still there once they are gone (detached, or out of the group) is looked for among
      // all processes.
      if (!grupoMorto) {
        ::kill(-programa, SIGKILL);
        grupoMorto = true;
      } else {
        matarFilhos();
      }
    }
    timespec espera{0, 50'000'000};
    const int sinal = ::sigtimedwait(&sinais, nullptr, &espera);
    if (sinal == SIGTERM || sinal == SIGHUP || sinal == SIGINT || sinal == SIGQUIT)
      parar = true;
  }
  removerPasta(pasta, p.pasta.data());
  ::_exit(codigo);
}

// The program: stdin from /dev/null, its output on the pipes, the channel as descritorDoCanal, and
// no other descriptor: whatever Lumora or the supervisor had open stays out of the learner's reach.
// Its data segment is capped, and it leaves no core file. It dies with its supervisor and leads a
// group of its own. A failure before the program runs goes to the start pipe.
[[noreturn]] void executarPrograma(const Preparo& p, const sigset_t& antes) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::setpgid(0, 0);
  const int inicio = acimaDosPadroes(p.inicio);
  const int saida = acimaDosPadroes(p.saida);
  const int erros = acimaDosPadroes(p.erros);
  const int canal = acimaDosPadroes(p.canal);
  const int nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (inicio < 0 || saida < 0 || erros < 0 || (p.canal >= 0 && canal < 0) || nulo < 0)
    falhar(inicio < 0 ? p.inicio : inicio, Etapa::processo, errno);
  if (::dup2(nulo, 0) < 0 || ::dup2(saida, 1) < 0 || ::dup2(erros, 2) < 0 ||
      (canal >= 0 && ::dup2(canal, descritorDoCanal) < 0))
    falhar(inicio, Etapa::processo, errno);
  // The start pipe is the one left open above the standard ones; it closes on exec.
  const int primeiro = canal >= 0 ? descritorDoCanal + 1 : descritorDoCanal;
  if (inicio > primeiro)
    ::close_range(static_cast<unsigned>(primeiro), static_cast<unsigned>(inicio - 1), 0);
  ::close_range(static_cast<unsigned>(std::max(inicio + 1, primeiro)), ~0U, 0);
  if (p.dados > 0)
    limitar(RLIMIT_DATA, p.dados);
  limitar(RLIMIT_CORE, 0);
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
  ::execve(p.argv[0], p.argv.data(), environ);
  falhar(inicio, Etapa::execucao, errno);
}

struct Partida {
  const Preparo* preparo;
  const sigset_t* antes;
};

int iniciarPrograma(void* dados) {
  const auto* partida = static_cast<const Partida*>(dados);
  executarPrograma(*partida->preparo, *partida->antes);
}

// The forked child: becomes the supervisor of the program it starts in turn.
[[noreturn]] void supervisor(const Preparo& p) {
  // A group of its own: keys pressed in Lumora's terminal do not reach the run; Lumora's end does,
  // through the parent-death signal.
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  const sigset_t sinais = sinaisDoSupervisor();
  sigset_t antes;
  ::pthread_sigmask(SIG_BLOCK, &sinais, &antes);
  // Handlers inherited from Lumora (its own SIGTERM handler writes to Lumora's socket) must not
  // run here, nor in the program before its exec.
  struct sigaction padrao {};
  padrao.sa_handler = SIG_DFL;
  for (const int sinal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE})
    ::sigaction(sinal, &padrao, nullptr);
  // The folder as it is now: emptied at the end wherever the program may have moved it.
  const int pasta = ::open(p.pasta.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (pasta < 0 || ::fchdir(pasta) != 0)
    falhar(p.inicio, Etapa::pasta, errno);

  // The program is made sharing this process's memory, which is not copied, on a stack of its
  // own; this process waits until it runs (or fails to) and touches nothing meanwhile.
  alignas(16) std::array<char, 64 * 1024> pilha;
  Partida partida{&p, &antes};
  const pid_t programa =
      ::clone(iniciarPrograma, pilha.data() + pilha.size(), CLONE_VM | CLONE_VFORK | SIGCHLD, &partida);
  if (programa < 0) {
    const int erro = errno;
    removerPasta(pasta, p.pasta.data());
    falhar(p.inicio, Etapa::processo, erro);
  }
  // Lumora may have died before the parent-death signal was armed.
  const bool orfao = ::getppid() != p.pai;
  // Only the program keeps the pipes, so that they reach their end when its side closes them.
  const int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int fd = 0; fd <= 2; ++fd)
    ::dup2(nulo, fd);
  // The folder's descriptor moves to 3, and everything above goes.
  const int pastaAqui = ::dup2(pasta, 3) == 3 ? 3 : -1;
  ::close_range(4, ~0U, 0);
  vigiar(programa, p, pastaAqui, sinais, orfao);
}

} // namespace

std::optional<Supervisionado> iniciarSupervisionado(const QString& programa, const QStringList& argumentos,
                                                    const QString& pasta, int canal, qint64 limiteDeDados) {
  const QString caminho = QStandardPaths::findExecutable(programa);
  if (caminho.isEmpty())
    return std::nullopt;
  // Everything the children need is prepared here: after the fork they may not allocate.
  std::vector<QByteArray> textos{QFile::encodeName(caminho)};
  for (const QString& a : argumentos)
    textos.push_back(a.toLocal8Bit());
  Preparo p;
  for (QByteArray& t : textos)
    p.argv.push_back(t.data());
  p.argv.push_back(nullptr);
  p.canal = canal;
  p.pai = ::getpid();
  p.dados = limiteDeDados > 0 ? static_cast<rlim_t>(limiteDeDados) : 0;
  const QByteArray nativo = QFile::encodeName(pasta);
  if (nativo.size() >= static_cast<qsizetype>(p.pasta.size()))
    return std::nullopt;
  std::memcpy(p.pasta.data(), nativo.constData(), static_cast<std::size_t>(nativo.size()));

  int saida[2], erros[2], inicio[2];
  if (::pipe2(saida, O_CLOEXEC) != 0)
    return std::nullopt;
  if (::pipe2(erros, O_CLOEXEC) != 0) {
    ::close(saida[0]);
    ::close(saida[1]);
    return std::nullopt;
  }
  if (::pipe2(inicio, O_CLOEXEC) != 0) {
    for (const int fd : {saida[0], saida[1], erros[0], erros[1]})
      ::close(fd);
    return std::nullopt;
  }
  p.saida = saida[1];
  p.erros = erros[1];
  p.inicio = inicio[1];

  const pid_t pid = ::fork();
  if (pid == 0)
    supervisor(p);
  for (const int fd : {saida[1], erros[1], inicio[1]})
    ::close(fd);
  if (pid < 0) {
    for (const int fd : {saida[0], erros[0], inicio[0]})
      ::close(fd);
    return std::nullopt;
  }
  // The start pipe closes when the program's exec succeeds; what comes on it says which step
  // failed before. A supervisor that died without a word never started the program either.
  Falha falha{};
  ssize_t lidos;
  do
    lidos = ::read(inicio[0], &falha, sizeof falha);
  while (lidos < 0 && errno == EINTR);
  ::close(inicio[0]);
  for (const int fd : {saida[0], erros[0]})
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  Supervisionado s{pid, saida[0], erros[0], std::nullopt};
  if (lidos == static_cast<ssize_t>(sizeof falha))
    s.falha = FalhaNaPartida{static_cast<Etapa>(falha.etapa), falha.erro};
  else if (lidos != 0)
    s.falha = FalhaNaPartida{Etapa::processo, lidos < 0 ? errno : EIO};
  return s;
}
