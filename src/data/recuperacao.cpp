/*
 * Puts an unusable store aside and brings a backup back, using renames within the store's folder
 * so that each switch is a single step. oferecerRecuperacao only looks and proposes;
 * guardarDanificado and restaurarBackup do the moving. The proposed name is worked out again when
 * the move happens, so it can differ from the one offered if something took it meanwhile.
 */
#include "data/recuperacao.h"

#include "data/disco.h"
#include "data/erro_banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <vector>

namespace {

// The files SQLite keeps beside a database. A journal left beside a new store would be rolled
// into it, so they always move with their database.
constexpr std::array diarios{"-journal", "-wal", "-shm"};

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

// A leftover journal alone makes a name taken: with "x.db" gone but "x.db-wal" present, a database
// moved there would be paired with a foreign journal.
bool ocupado(const QString& caminho) {
  if (QFileInfo::exists(caminho))
    return true;
  for (const char* d : diarios)
    if (QFileInfo::exists(caminho + QLatin1String(d)))
      return true;
  return false;
}

// Moves the database and its journal files; on any failure puts back what was moved.
bool mover(const QString& de, const QString& para) {
  if (!QFile::rename(de, para))
    return false;
  std::vector<QString> movidos;
  for (const char* d : diarios) {
    const QString diario = de + QLatin1String(d);
    if (!QFileInfo::exists(diario))
      continue;
    if (!QFile::rename(diario, para + QLatin1String(d))) {
      // If "-shm" fails after "-wal" moved, "-wal" goes back first and the database last, and the
      // caller sees the original layout.
      for (const QString& m : movidos)
        QFile::rename(para + m, de + m);
      QFile::rename(para, de);
      return false;
    }
    movidos.emplace_back(QLatin1String(d));
  }
  return true;
}

} // namespace

Recuperacao oferecerRecuperacao(const QString& arquivoBanco, QDate hoje) {
  Recuperacao r{arquivoBanco, std::nullopt, std::nullopt};
  if (QFileInfo::exists(arquivoBanco))
    r.destino = destinoDanificado(arquivoBanco, hoje);
  // Stops at the first backup without a problem, so the list's order decides which one is offered
  // and the rest are not checked.
  for (const Backup& b : listarBackups(arquivoBanco)) {
    if (!problemaDoBanco(b.caminho)) {
      r.backup = b;
      break;
    }
  }
  return r;
}

std::optional<Recuperacao> recuperacaoDeAusente(const QString& arquivoBanco, QDate hoje) {
  // A missing store with no backups is a normal first start, not a loss, hence no offer.
  if (QFileInfo::exists(arquivoBanco) || listarBackups(arquivoBanco).empty())
    return std::nullopt;
  return oferecerRecuperacao(arquivoBanco, hoje);
}

QString destinoDanificado(const QString& arquivoBanco, QDate hoje) {
  const QFileInfo banco(arquivoBanco);
  const QString base =
      banco.absoluteDir().filePath(banco.completeBaseName() + QStringLiteral("-danificado-") +
                                   hoje.toString(QStringLiteral("yyyy-MM-dd")));
  const QString sufixo = banco.suffix().isEmpty() ? QString() : u'.' + banco.suffix();
  QString destino = base + sufixo;
  for (int n = 2; ocupado(destino); ++n)
    destino = base + u'-' + QString::number(n) + sufixo;
  return destino;
}

QString guardarDanificado(const QString& arquivoBanco, QDate hoje) {
  const QString acao = QStringLiteral("não foi possível guardar o arquivo danificado");
  const QString destino = destinoDanificado(arquivoBanco, hoje);
  if (!mover(arquivoBanco, destino))
    throw ErroBanco(acao,
                    QStringLiteral("não foi possível renomear ") + nativo(arquivoBanco) +
                        QStringLiteral(" para ") + nativo(destino),
                    CausaErroBanco::outra);
  // Source and destination share this folder, so one flush covers both the old and the new
  // entries.
  gravarPastaNoDisco(QFileInfo(arquivoBanco).absolutePath(), acao);
  return destino;
}

std::optional<QString> restaurarBackup(const QString& arquivoBanco, const Backup& backup, QDate hoje) {
  const QString acao = QStringLiteral("não foi possível restaurar o backup de ") +
                       backup.data.toString(QStringLiteral("dd/MM/yyyy"));
  if (const std::optional<QString> problema = problemaDoBanco(backup.caminho))
    throw ErroBanco(acao, *problema, CausaErroBanco::outra);
  // The copy is made, and on the disk, before anything is moved, so that a failed copy leaves
  // everything in place and a power cut never leaves a half copy in the store's place.
  const QString temporario = arquivoBanco + QStringLiteral(".restaurando");
  // A copy left by an interrupted restore would otherwise stand in the way of this one.
  QFile::remove(temporario);
  copiarBanco(backup.caminho, temporario);
  std::optional<QString> guardado;
  try {
    gravarNoDisco(temporario, acao);
    // The store is moved only after the copy is flushed; if the move fails, mover has already
    // undone it and just the temporary file needs removing.
    if (QFileInfo::exists(arquivoBanco))
      guardado = guardarDanificado(arquivoBanco, hoje);
  } catch (const ErroBanco&) {
    QFile::remove(temporario);
    throw;
  }
  if (!QFile::rename(temporario, arquivoBanco)) {
    QFile::remove(temporario);
    // The store was already aside, so it returns with its journals before the error is thrown.
    if (guardado)
      mover(*guardado, arquivoBanco);
    throw ErroBanco(acao, QStringLiteral("não foi possível criar ") + nativo(arquivoBanco),
                    CausaErroBanco::outra);
  }
  gravarPastaNoDisco(QFileInfo(arquivoBanco).absolutePath(), acao);
  return guardado;
}
