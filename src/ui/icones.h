#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// Material Design icons drawn by ligature name ("download", "system_update", "star", …) with the
// icon font of Debian's fonts-material-design-icons-iconfont. Without the font nothing is drawn.
namespace icones {

// The icon font's family, loaded on first use; empty when the font is not installed.
QString familia();
// Draws the icon centred in `area`, as large as its shorter side. False when nothing was drawn.
bool desenhar(QPainter& p, const QRectF& area, const QString& nome, const QColor& cor);
// The icon on a transparent square of `tamanho` logical pixels for a screen of the given scale.
QPixmap pixmap(const QString& nome, const QColor& cor, int tamanho, qreal escala = 1.0);
// The icon for buttons and labels, drawn afresh at whatever size and scale they ask for; it fades
// when its widget is disabled.
QIcon icone(const QString& nome, const QColor& cor);

} // namespace icones
