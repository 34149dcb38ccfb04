#pragma once

#include <QString>

// The two addresses of the game world. Nothing is sent over the network: the battle simulator
// answers both, so the user's code must use exactly these texts.
inline const QString urlCarta = QStringLiteral("https://correio.reino-de-lumora.example/carta");
inline const QString urlRelatorio = QStringLiteral("https://castelo.reino-de-lumora.example/relatorio");

// Replaces every __URL_CARTA__ and __URL_RELATORIO__ by the address it stands for.
QString comEnderecos(QString texto);
