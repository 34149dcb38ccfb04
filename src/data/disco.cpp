/*
 * Opens a file or folder just to call fsync on it, turning a refusal at either step into one
 * ErroBanco with the system's reason.
 */
#include "data/disco.h"

#include "data/erro_banco.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

void sincronizar(const QString& caminho, int modo, const QString& acao) {
  const int descritor = ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC);
  const bool feito = descritor >= 0 && ::fsync(descritor) == 0;
  // Saved before close(), which may overwrite errno and lose the reason of the failed open or
  // fsync.
  const int erro = errno;
  if (descritor >= 0)
    ::close(descritor);
  if (!feito)
    throw ErroBanco(acao,
                    QStringLiteral("não foi possível gravar %1 no disco (%2)")
                        .arg(QDir::toNativeSeparators(caminho), QString::fromLocal8Bit(std::strerror(erro))),
                    CausaErroBanco::outra);
}

} // namespace

void gravarNoDisco(const QString& arquivo, const QString& acao) {
  sincronizar(arquivo, O_RDONLY, acao);
}

void gravarPastaNoDisco(const QString& pasta, const QString& acao) {
  // O_DIRECTORY makes the open fail when the path is not a folder.
  sincronizar(pasta, O_RDONLY | O_DIRECTORY, acao);
}
