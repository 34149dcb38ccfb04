#pragma once

#include "data/backups.h"

#include <QDate>
#include <QString>

#include <optional>

// The ways forward when the store cannot be opened because of the file itself (damaged), or when it
// is missing while backups of it are there. The file is never deleted: it is renamed aside, with
// its journal files, under a name holding the day ("lumora-danificado-2024-03-01.db" for
// "lumora.db"; "-2", "-3"… when that name is taken). Every rename and every restored copy is on
// the disk before the operation returns. Failures throw ErroBanco.

// What can be offered for a store that cannot be opened.
struct Recuperacao {
  // The store file.
  QString arquivo;
  // Where it would be kept if put aside today; none when there is no file to put aside.
  std::optional<QString> destino;
  // The last made backup that opens and passes the integrity check; none when no backup does.
  std::optional<Backup> backup;
};

Recuperacao oferecerRecuperacao(const QString& arquivoBanco, QDate hoje);

// The offer for a store file that is not there although backups of it are; none when the file is
// there or there is no backup (a first start simply creates the store).
std::optional<Recuperacao> recuperacaoDeAusente(const QString& arquivoBanco, QDate hoje);

// The free name for the store put aside on `hoje`.
QString destinoDanificado(const QString& arquivoBanco, QDate hoje);

// Renames the store and its journal files aside; the store's new path.
QString guardarDanificado(const QString& arquivoBanco, QDate hoje);

// Puts the store aside (when it is there) and puts a copy of `backup` in its place, after checking
// the backup again. The path the store was kept at; none when there was no store. When anything
// fails, the store is where it was.
std::optional<QString> restaurarBackup(const QString& arquivoBanco, const Backup& backup, QDate hoje);
