#pragma once

#include <QString>

#include <optional>

// Room the updater leaves free beyond what a download or an installation takes.
inline constexpr qint64 folga = 10 * 1024 * 1024;

// The folder the updater downloads into: lumora/atualizacoes in the user's cache folder, readable by
// this user alone, emptied of earlier downloads. Fails with FalhaAtualizacao when it cannot be made
// private.
QString prepararPastaDeDownloads();

// Where the installer puts the program: the user's data folder.
QString pastaDaInstalacao();

// Fails with FalhaAtualizacao, naming `pasta` and the figures, when its file system has less than
// `bytes` free; `para` says what the room is for ("baixar", "instalar"). A file system whose free
// space cannot be read passes.
void conferirEspaco(const QString& pasta, qint64 bytes, const QString& para);

// The installed size in KiB an installer announces in its header (INSTALADO_KB=…).
std::optional<qint64> tamanhoInstalado(const QString& instalador);
