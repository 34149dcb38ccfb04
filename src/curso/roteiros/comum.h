#pragma once

#include "curso/gravador.h"

#include <QString>

#include <optional>
#include <vector>

// Pieces shared by the lesson scripts.

// A whole number as the scripts write it.
inline QString num(qint64 x) {
  return QString::number(x);
}

inline QString textoBooleano(bool b) {
  return b ? QStringLiteral("true") : QStringLiteral("false");
}

// A view of an array for the collection panel, its items written with mostrar.
Colecao colecaoDe(const QString& nome, const std::vector<Valor>& itens,
                  std::optional<int> atual = std::nullopt);

// Defines the array variable and shows it in the collection panel; returns the view without a
// current item, for the calls that follow.
Colecao apresentarArray(Gravador& g, const QString& nome, const std::vector<Valor>& itens);

// An array method calling its callback: call j (0-based) of total, with item j current.
void entrarCallback(Gravador& g, const Colecao& vista, int j, int total);
// The method has walked every item: no badge, back to the global frame, no current item, and
// the callback's variables are gone.
void sairCallback(Gravador& g, const Colecao& vista, const QStringList& locais);
