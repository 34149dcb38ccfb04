#include "runner/processo.h"

#include "runner/aviso.h"
#include "runner/canal.h"
#include "runner/fluxo_limitado.h"
#include "runner/pasta_privada.h"
#include "runner/supervisor.h"

#include <QCoroSignal>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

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

namespace {

// Everything a non-blocking descriptor has now; true once its end was reached (every writer
// closed it).
bool lerTudo(int fd, FluxoLimitado& destino) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
      destino.acrescentar(QByteArrayView(buffer, n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return n == 0;
  }
}

// Reads `fd` into `destino` whenever it has data. At its end the notifier stops: a closed pipe
// stays readable forever, and would keep the event loop spinning.
void ler(QSocketNotifier& aviso, int fd, FluxoLimitado& destino) {
  QObject::connect(&aviso, &QSocketNotifier::activated, [&aviso, fd, &destino] {
    if (lerTudo(fd, destino))
      aviso.setEnabled(false);
  });
}

QString motivoDaFalha(const FalhaNaPartida& falha, const QString& pasta) {
  return falha.etapa == Etapa::pasta ? motivoDoErro(falha.erro, pasta)
                                     : QStringLiteral("o processo não pôde ser criado (%1)")
                                           .arg(QString::fromLocal8Bit(std::strerror(falha.erro)));
}

// Fires from the event loop, not from inside the notifier that saw the event: the waiter that
// resumes may end the run and destroy that notifier.
void avisarDepois(Aviso& aviso) {
  QMetaObject::invokeMethod(&aviso, &Aviso::disparar, Qt::QueuedConnection);
}

// The descriptors of one supervised run, closed when it goes.
struct Descritores {
  int saida = -1;
  int erros = -1;
  int fim = -1;
  ~Descritores() {
    for (const int fd : {saida, erros, fim})
      if (fd >= 0)
        ::close(fd);
  }
};

} // namespace

QCoro::Task<Corrida> correr(QString programa, QStringList argumentos, QString pasta,
                            std::chrono::milliseconds tempo, QByteArray marca, qint64 limiteDeDados) {
  // The supervisor stops the run within milliseconds of being asked; this bounds the wait should
  // it not.
  constexpr auto tempoParaParar = 2s;

  CanalDeResultados canal(marca);
  const std::optional<Supervisionado> s =
      iniciarSupervisionado(programa, argumentos, pasta, canal.escrita(), limiteDeDados);
  // The child holds its copy now.
  canal.fecharEscrita();
  if (!s) {
    Corrida nenhuma;
    nenhuma.iniciou = false;
    co_return nenhuma;
  }
  Descritores fds{s->saida, s->erros, static_cast<int>(::syscall(SYS_pidfd_open, s->pid, 0))};
  FluxoLimitado saida;
  FluxoLimitado erros;
  Aviso fim;
  Aviso morreu;
  QSocketNotifier lerSaida(fds.saida, QSocketNotifier::Read);
  QSocketNotifier lerErros(fds.erros, QSocketNotifier::Read);
  ler(lerSaida, fds.saida, saida);
  ler(lerErros, fds.erros, erros);
  std::optional<QSocketNotifier> saiu;
  if (fds.fim >= 0) {
    saiu.emplace(fds.fim, QSocketNotifier::Read);
    QObject::connect(&*saiu, &QSocketNotifier::activated, [&] {
      saiu->setEnabled(false);
      avisarDepois(morreu);
      avisarDepois(fim);
    });
  }
  QObject::connect(&canal, &CanalDeResultados::completou, [&] { avisarDepois(fim); });
  // Without a pidfd (an old kernel) the end is noticed by polling.
  QTimer sondagem;
  if (fds.fim < 0) {
    QObject::connect(&sondagem, &QTimer::timeout, [&] {
      siginfo_t info{};
      // Exited, and left to be reaped below.
      if (::waitid(P_PID, static_cast<id_t>(s->pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == s->pid) {
        sondagem.stop();
        avisarDepois(morreu);
        avisarDepois(fim);
      }
    });
    sondagem.start(20);
  }

  Corrida r;
  if (s->falha && s->falha->etapa == Etapa::execucao)
    r.iniciou = false;
  else if (s->falha)
    r.impedimento = motivoDaFalha(*s->falha, pasta);
  r.esgotou = !co_await aguardar(fim, tempo);
  if (!morreu.disparado()) {
    ::kill(s->pid, SIGTERM);
    if (!co_await aguardar(morreu, tempoParaParar))
      ::kill(s->pid, SIGKILL);
  }
  int estado = 0;
  if (::waitpid(s->pid, &estado, 0) == s->pid)
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  // The supervisor leaves only when every process of the run is gone, so what they wrote is all
  // in the pipes by now.
  lerTudo(fds.saida, saida);
  lerTudo(fds.erros, erros);
  canal.lerTudo();
  r.saida = saida.texto();
  r.erros = erros.texto();
  r.resultado = canal.resultado();
  r.canal = canal.dados();
  co_return r;
}
