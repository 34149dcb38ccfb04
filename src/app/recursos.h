#pragma once

#include <QString>

// Folder of the application's assets (icon, sprite strips): "assets" beside the loaded library.
QString pastaDosRecursos();
// Full path of an asset given relative to that folder, e.g. "icone/lumora-256.png".
QString caminhoDoRecurso(const QString& relativo);
