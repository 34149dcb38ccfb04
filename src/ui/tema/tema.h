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
// the screen's resolution, since a pixel size is whole. Qt still draws whole pixel sizes only;
// TextoExato (texto_exato.h) draws the fraction.
EstiloTexto estiloMono(const QColor& cor, qreal tamanho, int peso = 400);
// The user-interface font ("Segoe UI" first, then the system's sans-serif and colour emoji).
QFont fonteInterface(qreal tamanho, int peso = 400);
// The point size of text `pixels` high on the screen.
qreal pontosDePixels(qreal pixels);
