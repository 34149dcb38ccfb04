/*
 * Keeps dated copies of a SQLite file in a sibling folder, lists them, and checks whether a given
 * file can serve as the store. A day's copy goes through a fixed order: SQLite writes it under a
 * temporary name, it is dated after the newest earlier copy, flushed, and renamed to its final
 * name. Pruning follows, whether or not a copy was made. Both the dating and the pruning rely on
 * the listing being sorted with the last made first. Each copy or check opens its own short-lived
 * read-only connection, and nothing is remembered between calls.
 */
#include "data/backups.h"

#include "data/disco.h"
#include "data/erro_banco.h"
#include "data/esquema.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString formatoData = QStringLiteral("yyyy-MM-dd");

// A connection of its own to one file, closed and unregistered when it goes.
class Conexao {
public:
  // Qt keeps connections in one process-wide registry keyed by name, and adding a name twice
  // replaces the first connection. The object's address in hexadecimal keeps the names of objects
  // alive at the same time distinct.
  Conexao(const QString& arquivo, const QString& opcoes)
      : _nome(QStringLiteral("lumora-copia-") + QString::number(reinterpret_cast<quintptr>(this), 16)) {
    _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _nome);
    _db.setDatabaseName(arquivo);
    _db.setConnectOptions(opcoes);
  }
  ~Conexao() {
    _db.close();
    // The handle must let go of the connection before removeDatabase, which otherwise warns that
    // the connection is still in use.
    _db = QSqlDatabase();
    QSqlDatabase::removeDatabase(_nome);
  }
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  // Opens the file; throws what SQLite said when it cannot.
  void abrir(const QString& acao) {
    if (!_db.isValid())
      throw ErroBanco(acao, QStringLiteral("o driver SQLite do Qt (QSQLITE) não está instalado"),
                      CausaErroBanco::outra);
    if (!_db.open())
      throw falhaSql(acao, _db.lastError());
  }

  // The returned query uses this connection, so it must be gone before the Conexao is destroyed.
  QSqlQuery executar(const QString& sql, const QVariantList& valores, const QString& acao) {
    return executarSql(_db, sql, valores, acao);
  }

  // Every value of the first column.
  QStringList coluna(const QString& sql, const QString& acao) {
    QSqlQuery consulta = executar(sql, {}, acao);
    QStringList valores;
    // next() returns false both at the end of the rows and on a read error; only lastError tells a
    // complete list from a cut one.
    while (consulta.next())
      valores << consulta.value(0).toString();
    if (consulta.lastError().isValid())
      throw falhaSql(acao, consulta.lastError());
    return valores;
  }

private:
  QString _nome;
  QSqlDatabase _db;
};

const QString somenteLeitura = QStringLiteral("QSQLITE_OPEN_READONLY");

// "lumora-2024-03-01.db" for "lumora.db" and that day.
QString nomeDoBackup(const QFileInfo& banco, QDate data) {
  // Only the last extension counts as the suffix: "a.b.db" gives "a.b-2024-03-01.db", and a name
  // without an extension gets no trailing dot.
  const QString sufixo = banco.suffix();
  return banco.completeBaseName() + u'-' + data.toString(formatoData) +
         (sufixo.isEmpty() ? QString() : u'.' + sufixo);
}

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

// A copy made after the clock was set back would pass for older than the copies made while it was
// ahead: it is dated just after the last of them instead.
void datarDepoisDe(const QString& arquivo, const std::vector<Backup>& anteriores, const QString& acao) {
  // The front of `anteriores` is the newest copy, as listarBackups sorts them. An equal time is
  // not enough: if the newest was made at 1000 ms and this one reads 900 or 1000, it is set to
  // 1001.
  if (anteriores.empty() || QFileInfo(arquivo).lastModified() > anteriores.front().feito)
    return;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadWrite) ||
      !f.setFileTime(anteriores.front().feito.addMSecs(1), QFileDevice::FileModificationTime))
    throw ErroBanco(acao, QStringLiteral("não foi possível datar a cópia ") + nativo(arquivo),
                    CausaErroBanco::outra);
}

} // namespace

QString pastaDeBackups(const QString& arquivoBanco) {
  return QFileInfo(arquivoBanco).absoluteDir().filePath(QStringLiteral("backups"));
}

std::vector<Backup> listarBackups(const QString& arquivoBanco) {
  const QFileInfo banco(arquivoBanco);
  const QString sufixo = banco.suffix();
  // The base name and suffix are escaped so that their dots match only dots. The anchors shut out
  // longer names, such as an unfinished copy ending in ".parcial".
  const QRegularExpression padrao(QStringLiteral("^") + QRegularExpression::escape(banco.completeBaseName()) +
                                  QStringLiteral("-(\\d{4}-\\d{2}-\\d{2})") +
                                  (sufixo.isEmpty() ? QString() : QRegularExpression::escape(u'.' + sufixo)) +
                                  QStringLiteral("$"));
  const QDir pasta(pastaDeBackups(arquivoBanco));
  std::vector<Backup> backups;
  for (const QString& nome : pasta.entryList(QDir::Files)) {
    const QRegularExpressionMatch m = padrao.match(nome);
    if (!m.hasMatch())
      continue;
    // The pattern checks only digits, so a name dated 2024-13-45 matches it and is dropped here as
    // an invalid date.
    const QDate data = QDate::fromString(m.captured(1), formatoData);
    const QString caminho = pasta.filePath(nome);
    if (data.isValid())
      backups.push_back(Backup{caminho, data, QFileInfo(caminho).lastModified()});
  }
  // Copies carried over without their times (all made at once) keep the order of their names.
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
    return a.feito != b.feito ? a.feito > b.feito : a.data > b.data;
  });
  return backups;
}

bool fazerBackupDoDia(const QString& arquivoBanco, QDate hoje, int manter) {
  const QString acao = QStringLiteral("não foi possível fazer o backup");
  const QString pasta = pastaDeBackups(arquivoBanco);
  if (!QDir().mkpath(pasta))
    throw ErroBanco(acao, QStringLiteral("não foi possível criar a pasta ") + nativo(pasta),
                    CausaErroBanco::outra);
  const QString destino = QDir(pasta).filePath(nomeDoBackup(QFileInfo(arquivoBanco), hoje));
  bool feito = false;
  if (!QFileInfo::exists(destino)) {
    // Copied under another name and flushed first: a copy cut short, by a crash or a power cut,
    // never passes for the day's backup.
    const QString parcial = destino + QStringLiteral(".parcial");
    // A leftover of an interrupted run must go first, because VACUUM INTO refuses a destination
    // that already has content.
    QFile::remove(parcial);
    copiarBanco(arquivoBanco, parcial);
    try {
      // The partial copy does not match the listing's pattern, so it is compared only with
      // finished backups and never with itself.
      datarDepoisDe(parcial, listarBackups(arquivoBanco), acao);
      gravarNoDisco(parcial, acao);
      if (!QFile::rename(parcial, destino))
        throw ErroBanco(acao,
                        QStringLiteral("não foi possível dar o nome ") + nativo(destino) +
                            QStringLiteral(" à cópia"),
                        CausaErroBanco::outra);
    } catch (const ErroBanco&) {
      QFile::remove(parcial);
      throw;
    }
    // The rename changes the folder's entry rather than the file's content, so the folder has its
    // own step, after the rename.
    gravarPastaNoDisco(pasta, acao);
    feito = true;
  }
  const std::vector<Backup> backups = listarBackups(arquivoBanco);
  // The list runs from newest to oldest, so with 9 backups and `manter` 7 the ones at indexes 7
  // and 8 go. The clamp matters because a negative number converted to size_t would be huge and
  // nothing would be deleted; as 0 it deletes them all.
  for (std::size_t i = std::max(manter, 0); i < backups.size(); ++i)
    QFile::remove(backups[i].caminho);
  return feito;
}

void copiarBanco(const QString& origem, const QString& destino) {
  const QString acao = QStringLiteral("não foi possível copiar ") + nativo(origem);
  if (!QFileInfo(origem).isFile())
    throw ErroBanco(acao, QStringLiteral("o arquivo não existe"), CausaErroBanco::outra);
  try {
    // The connection lives inside the try block, so it is already closed when the handler removes
    // the destination. Some systems refuse to delete an open file.
    Conexao conexao(origem, somenteLeitura);
    conexao.abrir(acao);
    // The file name is bound like any value, never spliced into the statement.
    conexao.executar(QStringLiteral("VACUUM INTO ?"), {destino}, acao);
  } catch (const ErroBanco&) {
    QFile::remove(destino);
    throw;
  }
}

std::optional<QString> problemaDoBanco(const QString& arquivo) {
  if (!QFileInfo(arquivo).isFile())
    return QStringLiteral("o arquivo não existe");
  try {
    Conexao conexao(arquivo, somenteLeitura);
    conexao.abrir({});
    // A sound file yields the single row "ok"; otherwise each row describes a problem, and only
    // the first is reported.
    const QStringList integridade = conexao.coluna(QStringLiteral("PRAGMA integrity_check"), {});
    if (integridade != QStringList{QStringLiteral("ok")})
      return QStringLiteral("o arquivo está corrompido (verificação de integridade: ") +
             integridade.value(0) + u')';
    // Starts from all the required tables and strikes out those found, so what remains is missing.
    // Extra tables in the file are ignored.
    QStringList faltam = tabelasDoBanco();
    for (const QString& tabela :
         conexao.coluna(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}))
      faltam.removeAll(tabela);
    if (!faltam.isEmpty())
      return QStringLiteral("faltam as tabelas ") + faltam.join(QStringLiteral(", "));
  } catch (const ErroBanco& erro) {
    return erro.texto();
  }
  return std::nullopt;
}
