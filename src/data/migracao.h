#pragma once

#include <QDate>
#include <QString>

// Bringing a store file of an older schema up to date, and refusing a newer one.

// Copies the store, before its schema of version `versao` is migrated, to
// "backups/lumora-versao-1-2024-03-01.db" beside it ("-2", "-3"… when that name is taken). The
// daily backups are pruned; this copy is not. Its path; throws ErroBanco when no copy was made.
QString guardarAntesDeMigrar(const QString& arquivoBanco, int versao, QDate hoje);

// Why a file of a schema newer than this program's is not opened.
QString motivoVersaoNova(int versao);
