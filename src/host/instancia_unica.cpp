#include "host/instancia_unica.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray pedido = QByteArrayLiteral("mostrar\n");
const QByteArray resposta = QByteArrayLiteral("ok\n");

// The lock sits on the file that was opened: when another start has put a new file at the path
// meanwhile, this one holds a lock nobody looks at.
bool aindaNoCaminho(int descritor, const QByteArray& caminho) {
  struct stat aberto {};
  struct stat noCaminho {};
  return ::fstat(descritor, &aberto) == 0 && ::stat(caminho.constData(), &noCaminho) == 0 &&
         aberto.st_dev == noCaminho.st_dev && aberto.st_ino == noCaminho.st_ino;
}

int restante(const QDeadlineTimer& limite) {
  return static_cast<int>(std::max<qint64>(limite.remainingTime(), 0));
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString& pastaDados, QObject* pai) : QObject(pai), _pasta(pastaDados) {}

InstanciaUnica::~InstanciaUnica() {
  if (_servidor)
    _servidor->close();
  // The file stays: only the lock on it said that a copy runs, and closing drops the lock.
  if (_descritor >= 0)
    ::close(_descritor);
}

QString InstanciaUnica::arquivoTrava() const {
  return QDir(_pasta).filePath(QStringLiteral("lumora.lock"));
}

QString InstanciaUnica::arquivoSocket() const {
  return QDir(_pasta).filePath(QStringLiteral("lumora.sock"));
}

std::optional<QString> InstanciaUnica::dono() const {
  QFile arquivo(arquivoTrava());
  if (!arquivo.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QList<QByteArray> linhas = arquivo.read(4096).split('\n');
  bool numero = false;
  const qint64 processo = linhas.value(0).trimmed().toLongLong(&numero);
  const QString maquina = QString::fromUtf8(linhas.value(2).trimmed());
  if (!numero || maquina.isEmpty())
    return std::nullopt;
  return QStringLiteral("processo %1 no computador %2").arg(processo).arg(maquina);
}

InstanciaUnica::Resultado InstanciaUnica::iniciar(std::chrono::milliseconds prazo) {
  if (!QDir().mkpath(_pasta))
    return Resultado::semTrava;
  switch (_travar()) {
  case Trava::obtida: _escutar(); return Resultado::primeira;
  case Trava::impossivel: return Resultado::semTrava;
  case Trava::ocupada: break;
  }
  return _entregar(prazo);
}

InstanciaUnica::Trava InstanciaUnica::_travar() {
  const QByteArray caminho = QFile::encodeName(arquivoTrava());
  // A start that takes the lock over puts a new file at the path; one that opened the old file
  // just before opens the path again.
  for (int vez = 0; vez < 5; ++vez) {
    const int descritor = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descritor < 0)
      return Trava::impossivel;
    if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
      const int erro = errno;
      ::close(descritor);
      // Anything else (ENOLCK on a file system without locks) means there is no lock to be had.
      return erro == EWOULDBLOCK ? Trava::ocupada : Trava::impossivel;
    }
    if (aindaNoCaminho(descritor, caminho))
      return _guardar(descritor) ? Trava::obtida : Trava::impossivel;
    ::close(descritor);
  }
  return Trava::ocupada;
}

// Keeps the locked file open for the whole run and writes who holds it, for the learner's eyes.
bool InstanciaUnica::_guardar(int descritor) {
  const QByteArray quem = QByteArray::number(QCoreApplication::applicationPid()) + "\nLumora\n" +
                          QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n';
  if (::ftruncate(descritor, 0) != 0 ||
      ::pwrite(descritor, quem.constData(), quem.size(), 0) != quem.size()) {
    ::close(descritor);
    return false;
  }
  _descritor = descritor;
  return true;
}

bool InstanciaUnica::tomar() {
  if (_descritor >= 0)
    return true;
  const QByteArray caminho = QFile::encodeName(arquivoTrava());
  const QByteArray novo = caminho + ".novo-" + QByteArray::number(QCoreApplication::applicationPid());
  const int descritor = ::open(novo.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descritor < 0)
    return false;
  // Locked and filled in before it takes the old file's place, so the path always holds a lock.
  if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descritor);
    ::unlink(novo.constData());
    return false;
  }
  if (!_guardar(descritor)) {
    ::unlink(novo.constData());
    return false;
  }
  if (::rename(novo.constData(), caminho.constData()) != 0) {
    ::close(_descritor);
    _descritor = -1;
    ::unlink(novo.constData());
    return false;
  }
  _escutar();
  return true;
}

// The owner may still be starting (its socket not yet there) or busy before its event loop runs
// (the connection then waits in the socket's queue): connecting is retried until the deadline.
InstanciaUnica::Resultado InstanciaUnica::_entregar(std::chrono::milliseconds prazo) {
  const QDeadlineTimer limite(prazo);
  while (!limite.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(arquivoSocket());
    if (socket.waitForConnected(restante(limite))) {
      socket.write(pedido);
      socket.flush();
      QByteArray lido;
      while (!lido.endsWith('\n') && socket.waitForReadyRead(restante(limite)))
        lido += socket.readAll();
      if (lido == resposta)
        return Resultado::entregue;
    }
    // The owner may have ended meanwhile, leaving the lock free.
    if (_travar() == Trava::obtida) {
      _escutar();
      return Resultado::primeira;
    }
    QThread::msleep(100);
  }
  return Resultado::semResposta;
}

void InstanciaUnica::tentarDeNovo() {
  if (_descritor >= 0)
    return;
  if (_travar() == Trava::obtida) {
    _escutar();
    Q_EMIT resolvido(Resultado::primeira);
    return;
  }
  // One question at a time: a busy copy answers the one it has once its event loop runs again.
  if (_pergunta)
    return;
  auto* socket = new QLocalSocket(this);
  _pergunta = socket;
  connect(socket, &QLocalSocket::connected, socket, [socket] { socket->write(pedido); });
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
    if (!socket->canReadLine())
      return;
    const bool entregue = socket->readLine() == resposta;
    socket->abort();
    socket->deleteLater();
    if (entregue)
      Q_EMIT resolvido(Resultado::entregue);
  });
  connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
  socket->connectToServer(arquivoSocket());
}

void InstanciaUnica::_escutar() {
  _servidor = new QLocalServer(this);
  _servidor->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, any socket file there belongs to a copy that died or lost the lock.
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
