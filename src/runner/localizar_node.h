#pragma once

#include <QString>

// The Node.js program that runs user code, the diagnostics server and battles: the runtime shipped
// beside the program (node/bin/node in its folder) when there is one, otherwise "node" from PATH.
// An older node on PATH must not win over the one an installation brings.
QString localizarNode();
QString localizarNode(const QString& pastaDoPrograma);
