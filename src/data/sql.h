#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

// Prepares and runs one statement on the connection with the values bound in order, never spliced
// into the text. Throws ErroBanco saying `acao` and SQLite's reason when either step fails.
QSqlQuery executarSql(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {},
                      const QString& acao = {});
