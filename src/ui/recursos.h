#pragma once

#include <QString>

// Folder of the application's assets (icon, sprite strips): "assets" beside the loaded library.
QString pastaDosRecursos();
