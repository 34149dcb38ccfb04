#pragma once

#include <QStringList>

// The statements that create a new database file, in the order they run, and the user version
// stored after them. Their texts are kept exactly as the first files were created with.
QStringList esquemaDoBanco();
inline constexpr int versaoDoEsquema = 1;
// The tables those statements create.
QStringList tabelasDoBanco();
