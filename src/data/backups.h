#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// Daily copies of the store in the folder "backups" beside it, one file per day named by its date
// ("lumora-2024-03-01.db" for "lumora.db"). Every copy is made by SQLite itself, so it is
// consistent even while the program writes to the store, and is on the disk before it takes its
// name. Which copies are the newest is told by when they were made (the file's modification time,
// each copy made later than the ones before it even when the clock went back), never by the date
// in their names, which only says what the clock said. Each function opens connections of its
// own, so it may run on any thread. Failures throw ErroBanco.

struct Backup {
  QString caminho;
  // The day in its name.
  QDate data;
  // When it was made.
  QDateTime feito;

  friend bool operator==(const Backup&, const Backup&) = default;
};

inline constexpr int backupsMantidos = 7;

// "backups" beside the store file.
QString pastaDeBackups(const QString& arquivoBanco);

// The store's backups, the last made first. Other files in the folder are not backups.
std::vector<Backup> listarBackups(const QString& arquivoBanco);

// Makes the backup of `hoje` unless there is one already, then deletes all but the `manter` made
// last. True when a copy was made.
bool fazerBackupDoDia(const QString& arquivoBanco, QDate hoje, int manter = backupsMantidos);

// A consistent copy of the database `origem` in the new file `destino`, made with VACUUM INTO
// through a read-only connection. Nothing is left at `destino` when it fails.
void copiarBanco(const QString& origem, const QString& destino);

// Why the file cannot serve as the store: it does not open read-only, fails SQLite's integrity
// check, or lacks the store's tables. None when it can.
std::optional<QString> problemaDoBanco(const QString& arquivo);
