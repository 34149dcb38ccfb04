/*
 * Single path for running a statement, so each failure carries the caller's action.
 */
#include "data/sql.h"

#include "data/erro_banco.h"

#include <QSqlDatabase>
#include <QSqlError>

QSqlQuery executarSql(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
                      const QString& acao) {
  QSqlQuery consulta(db);
  // Rows are not cached, so callers can only walk them once with next().
  consulta.setForwardOnly(true);
  if (!consulta.prepare(sql))
    throw falhaSql(acao, consulta.lastError());
  for (const QVariant& valor : valores)
    consulta.addBindValue(valor);
  if (!consulta.exec())
    throw falhaSql(acao, consulta.lastError());
  return consulta;
}
