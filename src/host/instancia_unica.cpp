#include "host/instancia_unica.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

const QByteArray pedido = QByteArrayLiteral("mostrar\n");
const QByteArray resposta = QByteArrayLiteral("ok\n");

} // namespace

InstanciaUnica::InstanciaUnica(const QString& pastaDados, QObject* pai)
    : QObject(pai), _pasta(pastaDados), _trava(QDir(pastaDados).filePath(QStringLiteral("lumora.lock"))) {
  // A copy that runs for days keeps its lock: only a dead owner makes it stale, never its age.
  _trava.setStaleLockTime(0);
}

InstanciaUnica::~InstanciaUnica() {
  if (_servidor)
    _servidor->close();
}

QString InstanciaUnica::arquivoTrava() const {
  return QDir(_pasta).filePath(QStringLiteral("lumora.lock"));
}

QString InstanciaUnica::arquivoSocket() const {
  return QDir(_pasta).filePath(QStringLiteral("lumora.sock"));
}

InstanciaUnica::Resultado InstanciaUnica::iniciar(std::chrono::milliseconds prazo) {
  if (!QDir().mkpath(_pasta))
    return Resultado::semTrava;
  // tryLock removes a lock whose owner is no longer running and takes it.
  if (_trava.tryLock(0)) {
    _escutar();
    return Resultado::primeira;
  }
  if (_trava.error() != QLockFile::LockFailedError)
    return Resultado::semTrava;
  return _entregar(prazo);
}

// The owner may still be starting (its socket not yet there) or busy before its event loop runs
// (the connection then waits in the socket's queue): connecting is retried until the deadline.
InstanciaUnica::Resultado InstanciaUnica::_entregar(std::chrono::milliseconds prazo) {
  const QDeadlineTimer limite(prazo);
  while (!limite.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(arquivoSocket());
    if (socket.waitForConnected(static_cast<int>(std::max<qint64>(limite.remainingTime(), 0)))) {
      socket.write(pedido);
      socket.flush();
      QByteArray lido;
      while (!lido.endsWith('\n') &&
             socket.waitForReadyRead(static_cast<int>(std::max<qint64>(limite.remainingTime(), 0))))
        lido += socket.readAll();
      if (lido == resposta)
        return Resultado::entregue;
    }
    // The owner may have ended meanwhile, leaving the lock free.
    if (_trava.tryLock(0)) {
      _escutar();
      return Resultado::primeira;
    }
    QThread::msleep(100);
  }
  return Resultado::semResposta;
}

void InstanciaUnica::_escutar() {
  _servidor = new QLocalServer(this);
  _servidor->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, any socket file there was left by a copy that died.
  QLocalServer::removeServer(arquivoSocket());
  if (!_servidor->listen(arquivoSocket())) {
    std::fprintf(stderr, "lumora: outras cópias não poderão chamar esta: %s\n",
                 qUtf8Printable(_servidor->errorString()));
    return;
  }
  connect(_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::_atender);
}

void InstanciaUnica::_atender() {
  while (QLocalSocket* socket = _servidor->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine())
        return;
      if (socket->readLine() == pedido) {
        Q_EMIT mostrarPedido();
        socket->write(resposta);
      }
      socket->disconnectFromServer();
    });
  }
}
