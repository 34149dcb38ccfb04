#pragma once

#include <QString>

#include <optional>

// Beginner advice for an error of the arena: from the error message and the text of the line it
// points at. None when no rule applies.
std::optional<QString> explicarErroArena(const QString& mensagem, const QString& textoDaLinha);
