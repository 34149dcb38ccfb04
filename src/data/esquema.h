#pragma once

#include <QStringList>

// The statements that create a new database file, in the order they run, and the user version
// stored after them: the first version's, with their texts exactly as the first files were created
// with, then every migration. A new file and a migrated one end up alike.
QStringList esquemaDoBanco();
inline constexpr int versaoDoEsquema = 2;
// The statements that take a file of schema `versao` (1 or later) to versaoDoEsquema.
QStringList migracoesDesde(int versao);
// The tables those statements create.
QStringList tabelasDoBanco();
