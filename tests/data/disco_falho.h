#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// Real disk failures for the tests of what the store does with them.

// While it lives, this process may not make a file grow past `bytes`: a write beyond fails with
// EFBIG, which SQLite reports as an I/O error. The signal the kernel sends with it is ignored.
class LimiteDeArquivo {
public:
  explicit LimiteDeArquivo(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_antes);
    _sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit novo = _antes;
    novo.rlim_cur = bytes;
    _posto = ::setrlimit(RLIMIT_FSIZE, &novo) == 0;
  }
  ~LimiteDeArquivo() { liberar(); }
  LimiteDeArquivo(const LimiteDeArquivo&) = delete;
  LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

  bool posto() const { return _posto; }
  void liberar() {
    if (!_posto)
      return;
    ::setrlimit(RLIMIT_FSIZE, &_antes);
    std::signal(SIGXFSZ, _sinal);
    _posto = false;
  }

private:
  rlimit _antes{};
  void (*_sinal)(int) = SIG_DFL;
  bool _posto = false;
};

// A small tmpfs mounted on a folder (only root may mount): files made in it and then a filler
// that takes every byte left, so that the next write finds the disk full. Unmounted when it goes.
class DiscoPequeno {
public:
  explicit DiscoPequeno(const QString& pasta) : _pasta(pasta) {
    QDir().mkpath(pasta);
    _montado = ::geteuid() == 0 &&
               ::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, "size=512k,mode=0777") == 0;
  }
  ~DiscoPequeno() {
    if (_montado)
      ::umount2(QFile::encodeName(_pasta).constData(), MNT_DETACH);
  }
  DiscoPequeno(const DiscoPequeno&) = delete;
  DiscoPequeno& operator=(const DiscoPequeno&) = delete;

  bool montado() const { return _montado; }

  // Fills what is left; true when the disk is full.
  bool encher() const {
    const int d =
        ::open(QFile::encodeName(enchimento()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (d < 0)
      return false;
    const QByteArray bloco(4096, 'x');
    while (::write(d, bloco.constData(), bloco.size()) > 0) {
    }
    const bool cheio = errno == ENOSPC;
    ::close(d);
    return cheio;
  }
  bool esvaziar() const { return QFile::remove(enchimento()); }

private:
  QString enchimento() const { return QDir(_pasta).filePath(QStringLiteral("enchimento")); }

  QString _pasta;
  bool _montado = false;
};
