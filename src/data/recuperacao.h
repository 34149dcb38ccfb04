#pragma once

#include "data/backups.h"

#include <QDate>
#include <QString>

#include <optional>

// The ways forward when the store cannot be opened because of the file itself. The file is never
// deleted: it is renamed aside, with its journal files, under a name holding the day
// ("lumora-danificado-2024-03-01.db" for "lumora.db"; "-2", "-3"… when that name is taken).
// Failures throw ErroBanco.

// What can be offered for a store that cannot be opened.
struct Recuperacao {
  // The store file.
  QString arquivo;
  // Where it would be kept if put aside today.
  QString destino;
  // The newest backup that opens and passes the integrity check; none when no backup does.
  std::optional<Backup> backup;
};

Recuperacao oferecerRecuperacao(const QString& arquivoBanco, QDate hoje);

// The free name for the store put aside on `hoje`.
QString destinoDanificado(const QString& arquivoBanco, QDate hoje);

// Renames the store and its journal files aside; the store's new path.
QString guardarDanificado(const QString& arquivoBanco, QDate hoje);

// Puts the store aside and puts a copy of `backup` in its place, after checking the backup again.
// The path the store was kept at. When anything fails, the store is where it was.
QString restaurarBackup(const QString& arquivoBanco, const Backup& backup, QDate hoje);
