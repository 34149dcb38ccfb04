#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class Rotulo;

// The boot screen's phosphor look: fixed colours over the theme's terminal background, and labels
// in the monospace style.
namespace estiloBoot {

inline const QColor fosforo = QColor::fromRgba(0xFF79D29F);
inline const QColor apagado = QColor::fromRgba(0xFF3F6B53);
inline const QColor branco = QColor::fromRgba(0xFFFFFFFF);
// Text on the filled start button.
inline const QColor escuro = QColor::fromRgba(0xFF0B1016);
// Corner radius of the screen's panel.
constexpr qreal raio = 14;

// The monospace font at `tamanho` pixels with `espacamento` pixels between letters.
QFont fonte(qreal tamanho, int peso = 400, qreal espacamento = 0);
// A plain-text label in that font and colour.
Rotulo* texto(const QString& conteudo, qreal tamanho, const QColor& cor, QWidget* pai, int peso = 400,
              qreal espacamento = 0);
void colorir(Rotulo& rotulo, const QColor& cor);

} // namespace estiloBoot
