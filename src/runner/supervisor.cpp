#include "runner/supervisor.h"

#include <QFile>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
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
};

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

// Empties the directory open as `dir`, descending a bounded number of levels.
void esvaziar(int dir, int profundidade) {
  alignas(dirent64) char buffer[4096];
  // Entries removed while reading may make a pass skip others; passes repeat until one removes
  // nothing.
  for (bool removeu = true; removeu;) {
    removeu = false;
    ::lseek(dir, 0, SEEK_SET);
    for (;;) {
      const ssize_t n = ::getdents64(dir, buffer, sizeof buffer);
      if (n <= 0)
        break;
      for (ssize_t pos = 0; pos < n;) {
        const auto* e = reinterpret_cast<const dirent64*>(buffer + pos);
        pos += e->d_reclen;
        const char* nome = e->d_name;
        if (std::strcmp(nome, ".") == 0 || std::strcmp(nome, "..") == 0)
          continue;
        if (::unlinkat(dir, nome, 0) == 0) {
          removeu = true;
          continue;
        }
        if (profundidade >= 16)
          continue;
        const int sub = ::openat(dir, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0)
          continue;
        esvaziar(sub, profundidade + 1);
        ::close(sub);
        removeu = ::unlinkat(dir, nome, AT_REMOVEDIR) == 0 || removeu;
      }
    }
  }
}

void removerPasta(const char* pasta) {
  if (pasta[0] == '\0')
    return;
  const int dir = ::open(pasta, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0)
    return;
  esvaziar(dir, 0);
  ::close(dir);
  ::rmdir(pasta);
}

// The supervisor's life once the program runs: reap, and once the program has ended or a stop was
// asked for, kill what is left until nothing is; then remove the folder and leave with the
// program's exit code.
[[noreturn]] void vigiar(pid_t programa, const Preparo& p, const sigset_t& sinais, bool parar) {
  int codigo = 0;
  bool acabou = false;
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
      // The program's own group first: what it started without detaching, in one go.
      ::kill(-programa, SIGKILL);
      matarFilhos();
    }
    timespec espera{0, 50'000'000};
    const int sinal = ::sigtimedwait(&sinais, nullptr, &espera);
    if (sinal == SIGTERM || sinal == SIGHUP || sinal == SIGINT || sinal == SIGQUIT)
      parar = true;
  }
  removerPasta(p.pasta.data());
  ::_exit(codigo);
}

// The program: stdin from /dev/null, its output on the pipes, the channel as descritorDoCanal; it
// dies with its supervisor and leads a group of its own. On an exec failure the errno goes to the
// start pipe.
[[noreturn]] void executarPrograma(const Preparo& p, const sigset_t& antes) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::setpgid(0, 0);
  const int nulo = ::open("/dev/null", O_RDONLY);
  ::dup2(nulo, 0);
  ::dup2(p.saida, 1);
  ::dup2(p.erros, 2);
  if (p.canal == descritorDoCanal)
    ::fcntl(p.canal, F_SETFD, 0);
  else if (p.canal >= 0)
    ::dup2(p.canal, descritorDoCanal);
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
  ::execve(p.argv[0], p.argv.data(), environ);
  const int erro = errno;
  [[maybe_unused]] const ssize_t escrito = ::write(p.inicio, &erro, sizeof erro);
  ::_exit(127);
}

// The forked child: becomes the supervisor of the program it forks in turn.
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
  if (::chdir(p.pasta.data()) != 0)
    ::_exit(127);

  const pid_t programa = ::fork();
  if (programa == 0)
    executarPrograma(p, antes);
  if (programa < 0)
    ::_exit(127);
  // Lumora may have died before the parent-death signal was armed.
  const bool orfao = ::getppid() != p.pai;
  // Only the program keeps the pipes, so that they reach their end when its side closes them.
  ::close_range(3, ~0U, 0);
  const int nulo = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd)
    ::dup2(nulo, fd);
  if (nulo > 2)
    ::close(nulo);
  vigiar(programa, p, sinais, orfao);
}

} // namespace

std::optional<Supervisionado> iniciarSupervisionado(const QString& programa, const QStringList& argumentos,
                                                    const QString& pasta, int canal) {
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
  // The start pipe closes when the program's exec succeeds (or the supervisor gives up); an errno
  // on it means the exec failed.
  int erro = 0;
  ssize_t lidos;
  do
    lidos = ::read(inicio[0], &erro, sizeof erro);
  while (lidos < 0 && errno == EINTR);
  ::close(inicio[0]);
  for (const int fd : {saida[0], erros[0]})
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return Supervisionado{pid, saida[0], erros[0], lidos != static_cast<ssize_t>(sizeof erro)};
}
