/*
 * Turns a QSqlError into an exception carrying a Portuguese text and a cause. falhaSql reads the
 * native code twice, once through descrever for the words and once through causaDe to decide
 * whether the file itself is damaged. Both work on the low byte, so extended codes fall in with
 * their primary one.
 */
#include "data/erro_banco.h"

#include <QSqlError>

namespace {

// SQLite result codes (the low byte of an extended code) that tell the user what to fix.
enum CodigoSqlite {
  sqlitePerm = 3,
  sqliteBusy = 5,
  sqliteLocked = 6,
  sqliteReadonly = 8,
  sqliteIoerr = 10,
  sqliteCorrupt = 11,
  sqliteFull = 13,
  sqliteCantopen = 14,
  sqliteConstraint = 19,
  sqliteAuth = 23,
  sqliteNotadb = 26,
  // 8 | (6 << 8) is 1544, whose low byte is still 8: it reaches the sqliteReadonly case and is
  // told apart there by the full code.
  sqliteReadonlyDirectory = sqliteReadonly | (6 << 8),
};

QString motivo(int codigo) {
  switch (codigo & 0xff) {
  case sqlitePerm:
  case sqliteAuth: return QStringLiteral("permissão negada");
  case sqliteBusy:
  case sqliteLocked: return QStringLiteral("o banco de dados está em uso por outro programa");
  case sqliteReadonly:
    return codigo == sqliteReadonlyDirectory ? QStringLiteral("a pasta do arquivo não permite gravação")
                                             : QStringLiteral("o arquivo não permite gravação");
  case sqliteIoerr: return QStringLiteral("erro de leitura ou gravação no disco");
  case sqliteCorrupt: return QStringLiteral("o arquivo do banco de dados está corrompido");
  case sqliteFull: return QStringLiteral("o disco está cheio");
  case sqliteCantopen: return QStringLiteral("não foi possível abrir o arquivo");
  case sqliteConstraint: return QStringLiteral("um valor viola uma restrição do banco de dados");
  case sqliteNotadb: return QStringLiteral("o arquivo não é um banco de dados SQLite");
  default: return QStringLiteral("erro do SQLite");
  }
}

int codigoDe(const QSqlError& erro) {
  bool numerico = false;
  // Qt hands the code over as text; an empty or non-numeric one becomes 0, which ends in the
  // default branch of both switches.
  const int codigo = erro.nativeErrorCode().toInt(&numerico);
  return numerico ? codigo : 0;
}

// What went wrong, in Portuguese, followed by SQLite's own words.
QString descrever(const QSqlError& erro) {
  const QString texto = motivo(codigoDe(erro));
  // The driver's text stands in only when the database gave none; with neither, no empty brackets
  // are added.
  const QString detalhe = erro.databaseText().isEmpty() ? erro.driverText() : erro.databaseText();
  return detalhe.isEmpty() ? texto : texto + QStringLiteral(" (") + detalhe + u')';
}

CausaErroBanco causaDe(const QSqlError& erro) {
  switch (codigoDe(erro) & 0xff) {
  case sqliteCorrupt:
  case sqliteNotadb: return CausaErroBanco::danificado;
  default: return CausaErroBanco::outra;
  }
}

QString junto(const QString& acao, const QString& motivo) {
  return acao.isEmpty() ? motivo : acao + QStringLiteral(": ") + motivo;
}

} // namespace

ErroBanco::ErroBanco(const QString& motivo, CausaErroBanco causa) : ErroBanco(QString(), motivo, causa) {}

// The joined text is stored as UTF-8 in the base class, which texto() decodes again; the bare
// reason is kept apart for motivo().
ErroBanco::ErroBanco(const QString& acao, const QString& motivo, CausaErroBanco causa)
    : std::runtime_error(junto(acao, motivo).toStdString()), _motivo(motivo), _causa(causa) {}

QString ErroBanco::texto() const {
  return QString::fromUtf8(what());
}

ErroBanco falhaSql(const QString& acao, const QSqlError& erro) {
  return ErroBanco(acao, descrever(erro), causaDe(erro));
}
