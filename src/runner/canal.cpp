#include "runner/canal.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

CanalDeResultados::CanalDeResultados(QByteArray marca) : _marca(std::move(marca)) {
  if (_marca.isEmpty())
    return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return;
  _leitura = fds[0];
  _escrita = fds[1];
  // Only the reading end is non-blocking: the harness's write waits for room.
  ::fcntl(_leitura, F_SETFL, ::fcntl(_leitura, F_GETFL) | O_NONBLOCK);
  _aviso = new QSocketNotifier(_leitura, QSocketNotifier::Read, this);
  connect(_aviso, &QSocketNotifier::activated, this, &CanalDeResultados::_ler);
}

CanalDeResultados::~CanalDeResultados() {
  fecharEscrita();
  if (_leitura >= 0)
    ::close(_leitura);
}

void CanalDeResultados::fecharEscrita() {
  if (_escrita >= 0)
    ::close(_escrita);
  _escrita = -1;
}

void CanalDeResultados::lerTudo() {
  _ler();
}

void CanalDeResultados::_ler() {
  if (_leitura < 0)
    return;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(_leitura, buffer, sizeof buffer);
    if (n <= 0) {
      // End of the pipe: every writer is gone, nothing more will come.
      if (n == 0 && _aviso)
        _aviso->setEnabled(false);
      break;
    }
    if (_dados.size() < limite)
      _dados.append(buffer, std::min<qsizetype>(n, limite - _dados.size()));
  }
  if (!_completo && resultado()) {
    _completo = true;
    Q_EMIT completou();
  }
}

std::optional<QByteArray> CanalDeResultados::resultado() const {
  const qsizetype inicio = _dados.indexOf(_marca);
  if (_marca.isEmpty() || inicio < 0)
    return std::nullopt;
  const qsizetype depois = inicio + _marca.size();
  const qsizetype fim = _dados.indexOf('\n', depois);
  if (fim < 0)
    return std::nullopt;
  return _dados.mid(depois, fim - depois);
}
