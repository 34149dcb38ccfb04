#pragma once

#include <QString>

// Waiting for the disk: a copy or a rename counts only once it would survive a power cut. Both
// throw ErroBanco saying `acao` when the system refuses.

// The file's contents and size.
void gravarNoDisco(const QString& arquivo, const QString& acao);

// The folder's entries: a file made, renamed or removed in it.
void gravarPastaNoDisco(const QString& pasta, const QString& acao);
