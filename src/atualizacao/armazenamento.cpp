/*
 * Prepares the disk for an update and refuses early, with a FalhaAtualizacao, when the folder or
 * the room will not do. The updater calls prepararPastaDeDownloads and then conferirEspaco before
 * downloading. Before installing, it passes the size read by tamanhoInstalado to conferirEspaco,
 * this time for pastaDaInstalacao.
 */
#include "atualizacao/armazenamento.h"

#include "atualizacao/atualizacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>

#include <unistd.h>

namespace {

constexpr qint64 tamanhoCabecalho = 64 * 1024;

FalhaAtualizacao pastaRecusada(const QString& pasta, const QString& motivo) {
  return FalhaAtualizacao(QStringLiteral("Não foi possível preparar a pasta do download %1: %2.")
                              .arg(QDir::toNativeSeparators(pasta), motivo));
}

// Rounds up, while the free space in conferirEspaco rounds down, so a refusal never shows two
// equal figures: 1048577 bytes needed gives "2", 1048576 free gives "1".
QString megabytes(qint64 bytes) {
  return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

} // namespace

QString prepararPastaDeDownloads() {
  const QString pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                            .filePath(QStringLiteral("lumora/atualizacoes"));
  // mkpath also succeeds on a folder that already exists, so its owner and permissions still have
  // to be checked.
  if (!QDir().mkpath(pasta))
    throw pastaRecusada(pasta, QStringLiteral("ela não pôde ser criada"));
  // Another user's folder, or a link to one, would let them swap the installer before it runs.
  const QFileInfo info(pasta);
  if (info.isSymLink() || !info.isDir() || info.ownerId() != ::geteuid())
    throw pastaRecusada(pasta, QStringLiteral("ela não é uma pasta do seu usuário"));
  if (!QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    throw pastaRecusada(pasta, QStringLiteral("as permissões dela não puderam ser restringidas"));
  // One download at a time: what an earlier one left (an install that failed) goes.
  for (const QFileInfo& antigo :
       QDir(pasta).entryInfoList({QStringLiteral("lumora_atualizacao_*")},
                                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    // A link to a folder is removed as a link; recursing into it would empty its target.
    if (antigo.isDir() && !antigo.isSymLink())
      QDir(antigo.filePath()).removeRecursively();
    else
      QFile::remove(antigo.filePath());
  }
  return pasta;
}

QString pastaDaInstalacao() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void conferirEspaco(const QString& pasta, qint64 bytes, const QString& para) {
  // The folder may not exist yet: its nearest existing ancestor is on the same file system.
  QFileInfo existente(pasta);
  // With ~/.cache present but ~/.cache/lumora missing, the walk stops at ~/.cache; isRoot ends it
  // at the top.
  while (!existente.exists() && !existente.isRoot())
    existente = QFileInfo(existente.absolutePath());
  const QStorageInfo volume(existente.absoluteFilePath());
  if (!volume.isValid() || !volume.isReady())
    return;
  const qint64 livres = volume.bytesAvailable();
  // A negative figure means the free space is unknown, and passes.
  if (livres >= 0 && livres < bytes)
    throw FalhaAtualizacao(
        QStringLiteral(
            "Espaço insuficiente em %1 para %2 a atualização: são precisos %3 MB e há %4 MB livres.")
            .arg(QDir::toNativeSeparators(pasta), para, megabytes(bytes),
                 QString::number(livres / (1024 * 1024))));
}

std::optional<qint64> tamanhoInstalado(const QString& instalador) {
  QFile arquivo(instalador);
  if (!arquivo.open(QIODevice::ReadOnly))
    return std::nullopt;
  // Fifteen digits at most fit a qint64, even after the caller multiplies the KiB by 1024.
  static const QRegularExpression linha(QStringLiteral("^INSTALADO_KB=(\\d{1,15})$"),
                                        QRegularExpression::MultilineOption);
  const auto achado = linha.match(QString::fromLatin1(arquivo.read(tamanhoCabecalho)));
  if (!achado.hasMatch())
    return std::nullopt;
  return achado.captured(1).toLongLong();
}
