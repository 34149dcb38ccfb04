#include "runner/pasta_privada.h"

#include "runner/remocao.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user's own group when nobody else is in it: the group of the same name as the user, with no
// other member named (the usual private group of each account).
bool grupoSoDoUsuario(gid_t grupo) {
  if (grupo != ::getgid())
    return false;
  const passwd* usuario = ::getpwuid(::getuid());
  const group* g = ::getgrgid(grupo);
  if (!usuario || !g || std::strcmp(usuario->pw_name, g->gr_name) != 0)
    return false;
  for (char** membro = g->gr_mem; *membro; ++membro)
    if (std::strcmp(*membro, usuario->pw_name) != 0)
      return false;
  return true;
}

bool doUsuario(const struct stat& s) {
  return S_ISDIR(s.st_mode) && s.st_uid == ::getuid() && (s.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes every missing folder of `caminho`, each 0700; the reason when one cannot be had.
std::optional<QString> criarCaminho(const QByteArray& caminho) {
  for (qsizetype i = 1; i <= caminho.size(); ++i) {
    if (i < caminho.size() && caminho[i] != '/')
      continue;
    const QByteArray parte = caminho.left(i);
    if (::mkdir(parte.constData(), S_IRWXU) == 0)
      continue;
    if (errno != EEXIST)
      return motivoDoErro(errno, QFile::decodeName(parte));
    // There already: it must be a folder, or a link to one.
    struct stat s {};
    if (::stat(parte.constData(), &s) != 0 || !S_ISDIR(s.st_mode))
      return motivoDoErro(ENOTDIR, QFile::decodeName(parte));
  }
  return std::nullopt;
}

} // namespace

CaminhoOuMotivo pastaPropria(const QString& caminho) {
  const QString limpo = QDir::cleanPath(QDir(caminho).absolutePath());
  const QByteArray nativo = QFile::encodeName(limpo);
  if (const std::optional<QString> motivo = criarCaminho(nativo))
    return {QString(), *motivo};
  struct stat s {};
  if (::lstat(nativo.constData(), &s) != 0)
    return {QString(), motivoDoErro(errno, limpo)};
  if (!doUsuario(s)) {
    removerPasta(-1, nativo.constData());
    if (::mkdir(nativo.constData(), S_IRWXU) != 0 && errno != EEXIST)
      return {QString(), motivoDoErro(errno, limpo)};
    if (::lstat(nativo.constData(), &s) != 0 || !doUsuario(s))
      return {QString(), QStringLiteral("a pasta %1 é de outro usuário").arg(limpo)};
  }
  // Made by this program, perhaps under a looser umask, and writable by the user alone.
  if ((s.st_mode & 07777) != S_IRWXU)
    ::chmod(nativo.constData(), S_IRWXU);
  return {limpo, QString()};
}

std::optional<QString> pastaInsegura(const QString& caminho) {
  const QByteArray nativo = QFile::encodeName(caminho);
  for (qsizetype i = 1; i <= nativo.size(); ++i) {
    if (i < nativo.size() && nativo[i] != '/')
      continue;
    const QByteArray parte = nativo.left(i);
    struct stat s {};
    const bool seguro = ::lstat(parte.constData(), &s) == 0 && S_ISDIR(s.st_mode) &&
                        (s.st_uid == ::getuid() || s.st_uid == 0) && (s.st_mode & S_IWOTH) == 0 &&
                        ((s.st_mode & S_IWGRP) == 0 || grupoSoDoUsuario(s.st_gid));
    if (!seguro)
      return QFile::decodeName(parte);
  }
  return std::nullopt;
}

QString motivoDoErro(int erro, const QString& caminho) {
  switch (erro) {
  case ENOSPC:
  case EDQUOT:
  case EFBIG: return QStringLiteral("o disco está cheio (%1)").arg(caminho);
  case EROFS: return QStringLiteral("o disco só permite leitura (%1)").arg(caminho);
  case EACCES:
  case EPERM: return QStringLiteral("sem permissão para escrever em %1").arg(caminho);
  case ENOENT: return QStringLiteral("a pasta %1 não existe").arg(caminho);
  case ENOTDIR: return QStringLiteral("%1 não é uma pasta").arg(caminho);
  default: return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(std::strerror(erro)), caminho);
  }
}
