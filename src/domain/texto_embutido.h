#pragma once

#include <QString>

// The UTF-8 text of a file embedded with the Qt resource system. Embedded files are part of the
// build, so a missing one is a packaging fault that ends the program.
QString textoEmbutido(const QString& caminho);
