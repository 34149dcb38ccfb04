#pragma once

#include <QString>

#include <optional>

// Folders that belong to the user alone, where the learner's runs live and where the program keeps
// what it later loads and runs (the diagnostics server's snapshot).

// A text, or why there is none.
struct CaminhoOuMotivo {
  QString caminho;
  // In Portuguese, for "Não foi possível preparar a execução: …"; empty when `caminho` holds.
  QString motivo;

  bool ok() const { return motivo.isEmpty(); }
};

// `caminho` as a folder of the user's own, made 0700 (with any missing folder above it) when it does
// not exist: a real folder (no link), owned by the user, writable by no one else. One that is not
// (another owner, others may write to it, a link or a file in its place) was not made by this program
// for itself: it is removed and made again, when the user may do that.
CaminhoOuMotivo pastaPropria(const QString& caminho);

// Why code found through `caminho` (a canonical path) cannot be trusted: the first folder, from the
// root down to `caminho` itself, that does not belong to the user or to root or that someone else
// may write to. A folder of the user's own group, when that group is the user's alone, counts as
// the user's. None when every folder is safe.
std::optional<QString> pastaInsegura(const QString& caminho);

// The reason for the system error `erro` met at `caminho`, in Portuguese.
QString motivoDoErro(int erro, const QString& caminho);
