#pragma once

#include <QColor>
#include <QString>

class QPushButton;
struct Paleta;

// The two button looks of the update notice and the version footer.

// A flat button whose label is in the accent colour, muted while disabled.
void estilizarBotaoTexto(QPushButton& botao, const Paleta& p);
// A filled button in `fundo` with its label (and icon) in `texto`.
void estilizarBotaoCheio(QPushButton& botao, const QColor& fundo, const QColor& texto);
