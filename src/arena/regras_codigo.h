#pragma once

#include "arena/fase.h"

#include <QString>
#include <QStringList>

#include <optional>

// The code without block and line comments. It does not know about string literals: a "//"
// inside a text also starts a comment here.
QString semComentarios(const QString& codigo);

// The message of the first restriction of the phase that the code (without comments) breaks.
std::optional<QString> violacao(const Fase& fase, const QString& codigo);

// The names the battle preamble installs as globals for the user's code: the commands and the
// views of the field.
const QStringList& nomesDoJogo();
