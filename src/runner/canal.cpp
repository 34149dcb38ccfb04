/*
 * Receives a run's result line through a pipe. The notifier or lerTudo drains the reading end
 * through _ler, and _receber looks first for the marker, then for the newline that completes the
 * line. The end of the pipe is seen only when no write end is open, so the parent has to call
 * fecharEscrita once the child has its copy.
 */
#include "runner/canal.h"

#include <QSocketNotifier>

#include <algorithm>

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
  // The reset makes a second call, such as the destructor's, do nothing.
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
    _receber(QByteArrayView(buffer, n));
  }
}

void CanalDeResultados::_receber(QByteArrayView pedaco) {
  // Once the outcome is settled, later chunks are still read, so writers are not blocked, but
  // dropped here.
  if (_completo || _excedeu)
    return;
  qsizetype inicioDoNovo = 0;
  if (!_achou) {
    _dados += pedaco;
    const qsizetype marca = _dados.indexOf(_marca);
    if (marca < 0) {
      // Keeps one byte less than the marker, in case it is split between chunks: with marker ABCD,
      // xxAB leaves xAB, and a following CD completes it.
      _dados.remove(0, std::max<qsizetype>(0, _dados.size() - (_marca.size() - 1)));
      return;
    }
    _achou = true;
    _dados.remove(0, marca + _marca.size());
  } else {
    inicioDoNovo = _dados.size();
    _dados += pedaco;
  }
  // Starts at the new bytes, since the earlier ones held no newline.
  const qsizetype fim = _dados.indexOf('\n', inicioDoNovo);
  if (fim >= 0) {
    _dados.truncate(fim);
    _completo = true;
    Q_EMIT completou();
  } else if (_dados.size() > limite) {
    _excedeu = true;
    _dados.clear();
  }
}

std::optional<QByteArray> CanalDeResultados::resultado() const {
  if (!_completo)
    return std::nullopt;
  return _dados;
}
