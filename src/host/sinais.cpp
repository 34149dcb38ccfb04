/*
 * Carries a signal into the event loop: the handler writes a byte at one end of a socket pair, and
 * the notifier watching the other end calls _fechar(). The pair belongs to the process, so one
 * object at a time can have it installed.
 */
#include "host/sinais.h"

#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket pair between the signal handler and the event loop. A handler can reach nothing but
// process-wide state, and may only make async-signal-safe calls.
int descritores[2] = {-1, -1};

constexpr std::array sinais{SIGTERM, SIGINT, SIGHUP};

void aoSinal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto escrito = ::write(descritores[0], &byte, 1);
}

} // namespace

FechamentoPorSinal::FechamentoPorSinal(QWidget& janela) : _janela(janela) {}

FechamentoPorSinal::~FechamentoPorSinal() {
  if (descritores[0] < 0)
    return;
  // The default actions return before the descriptors close, so a late signal cannot write to a
  // closed or reused number.
  for (const int sinal : sinais)
    std::signal(sinal, SIG_DFL);
  ::close(descritores[0]);
  ::close(descritores[1]);
  descritores[0] = descritores[1] = -1;
}

bool FechamentoPorSinal::instalar() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, descritores) != 0)
    return false;
  // Non-blocking at both ends: the handler cannot stall on a full buffer, and the reading loop in
  // _fechar() stops when nothing is left.
  for (const int d : descritores)
    ::fcntl(d, F_SETFL, O_NONBLOCK);
  _aviso = new QSocketNotifier(descritores[1], QSocketNotifier::Read, this);
  connect(_aviso, &QSocketNotifier::activated, this, &FechamentoPorSinal::_fechar);
  struct sigaction acao {};
  acao.sa_handler = aoSinal;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = SA_RESTART;
  for (const int sinal : sinais)
    if (::sigaction(sinal, &acao, nullptr) != 0)
      return false;
  return true;
}

void FechamentoPorSinal::_fechar() {
  char lixo[16];
  while (::read(descritores[1], lixo, sizeof lixo) > 0) {
  }
  _janela.close();
}
