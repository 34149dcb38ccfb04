#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// Daily copies of the store in the folder "backups" beside it, one file per day named by its date
// ("lumora-2024-03-01.db" for "lumora.db"). Every copy is made by SQLite itself, so it is
// consistent even while the program writes to the store. Each function opens connections of its
// own, so it may run on any thread. Failures throw ErroBanco.

struct Backup {
  QString caminho;
  QDate data;

  friend bool operator==(const Backup&, const Backup&) = default;
};

inline constexpr int backupsMantidos = 7;

// "backups" beside the store file.
QString pastaDeBackups(const QString& arquivoBanco);

// The store's backups, newest first. Other files in the folder are not backups.
std::vector<Backup> listarBackups(const QString& arquivoBanco);

// Makes the backup of `hoje` unless there is one already, then deletes all but the newest
// `manter`. True when a copy was made.
bool fazerBackupDoDia(const QString& arquivoBanco, QDate hoje, int manter = backupsMantidos);

// A consistent copy of the database `origem` in the new file `destino`, made with VACUUM INTO
// through a read-only connection. Nothing is left at `destino` when it fails.
void copiarBanco(const QString& origem, const QString& destino);

// Why the file cannot serve as the store: it does not open read-only, fails SQLite's integrity
// check, or lacks the store's tables. None when it can.
std::optional<QString> problemaDoBanco(const QString& arquivo);
