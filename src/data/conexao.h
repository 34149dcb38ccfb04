#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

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

private:
  QString _nome;
  QSqlDatabase _db;
};

// The connect option that opens a file read-only.
inline const QString somenteLeitura = QStringLiteral("QSQLITE_OPEN_READONLY");
