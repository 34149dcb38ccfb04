#pragma once

#include <QColor>
#include <QFont>

class QApplication;

enum class Brilho { claro, escuro };

// Installs the light or dark theme on the application: palette, default font, tooltips.
void construirTema(QApplication& app, Brilho brilho);

// The monospace style for code, numbers and terminal text.
struct EstiloTexto {
  QFont fonte;
  QColor cor;
  // Line height in pixels (1.5 × the size).
  qreal alturaLinha = 0;
};

// Sizes are in pixels and may be fractional (12.5): fonts carry them as point sizes worked out from
// the screen's resolution, since Qt keeps pixel sizes whole.
EstiloTexto estiloMono(const QColor& cor, qreal tamanho, int peso = 400);
// The user-interface font ("Segoe UI" first, then the system's sans-serif and colour emoji).
QFont fonteInterface(qreal tamanho, int peso = 400);
// The point size that draws text `pixels` high on the screen (for rich text, whose style sheets
// take pixel sizes only as whole numbers).
qreal pontosDePixels(qreal pixels);
