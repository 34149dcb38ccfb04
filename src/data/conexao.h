#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;

// A connection of its own to one database file, for work beside the store's connection (copies,
// checks, reading for statistics), on any thread; it is closed and unregistered when it goes.
// Failures throw ErroBanco.
class Conexao {
public:
  // `opcoes` are the driver's connect options, such as somenteLeitura.
  Conexao(const QString& arquivo, const QString& opcoes);
  ~Conexao();
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  // Opens the file; throws what SQLite said when it cannot, saying `acao`.
  void abrir(const QString& acao);

  QSqlQuery executar(const QString& sql, const QVariantList& valores, const QString& acao);

  // Every value of the first column.
  QStringList coluna(const QString& sql, const QString& acao);

  // SQLite's own handle of the open connection, for reads too many for a row at a time through
  // QSqlQuery; it stays the connection's.
  sqlite3* nativa(const QString& acao) const;

private:
  QString _nome;
  QSqlDatabase _db;
};

// The connect option that opens a file read-only.
inline const QString somenteLeitura = QStringLiteral("QSQLITE_OPEN_READONLY");
