/*
 * Wraps one SQLite connection registered with Qt under a name built from the object's address, so
 * live objects never share a registration. The constructor only configures it; abrir must succeed
 * before the queries or nativa are used.
 */
#include "data/conexao.h"

#include "data/erro_banco.h"
#include "data/sql.h"

#include <QSqlDriver>
#include <QSqlError>

Conexao::Conexao(const QString& arquivo, const QString& opcoes)
    : _nome(QStringLiteral("lumora-conexao-") + QString::number(reinterpret_cast<quintptr>(this), 16)) {
  _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _nome);
  _db.setDatabaseName(arquivo);
  _db.setConnectOptions(opcoes);
}

Conexao::~Conexao() {
  _db.close();
  // Qt wants no QSqlDatabase still referring to a name when it is removed, so the member is
  // emptied first.
  _db = QSqlDatabase();
  QSqlDatabase::removeDatabase(_nome);
}

void Conexao::abrir(const QString& acao) {
  if (!_db.isValid())
    throw ErroBanco(acao, QStringLiteral("o driver SQLite do Qt (QSQLITE) não está instalado"),
                    CausaErroBanco::outra);
  if (!_db.open())
    throw falhaSql(acao, _db.lastError());
}

QSqlQuery Conexao::executar(const QString& sql, const QVariantList& valores, const QString& acao) {
  return executarSql(_db, sql, valores, acao);
}

QStringList Conexao::coluna(const QString& sql, const QString& acao) {
  QSqlQuery consulta = executar(sql, {}, acao);
  QStringList valores;
  while (consulta.next())
    valores << consulta.value(0).toString();
  // next() returns false at the end and on a failed read alike; without this check a cut-off list
  // would pass as complete.
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
  return valores;
}

sqlite3* Conexao::nativa(const QString& acao) const {
  const QVariant handle = _db.driver()->handle();
  // constData() is untyped, so the type name is compared before the cast.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !_db.isOpen())
    throw ErroBanco(acao, QStringLiteral("a conexão não é do SQLite"), CausaErroBanco::outra);
  return *static_cast<sqlite3* const*>(handle.constData());
}
