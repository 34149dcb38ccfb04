#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Shared drawing of the charts that put one value per slot along the x axis.
namespace eixos {

// The small text of axes and labels.
void rotulo(QPainter& pintor, const QRectF& area, int alinhamento, const QString& texto, const QColor& cor);
// Width of a label's text.
qreal larguraDoRotulo(const QString& texto);
// A horizontal grid line across `plano` at height `y`; dashed for a reference value.
void linhaDeGrade(QPainter& pintor, const QRectF& plano, qreal y, const QColor& cor, bool tracejada = false);

// The centre of slot `i` of `n` across `plano`, and the slot under `x` (-1 outside).
qreal centro(int i, int n, const QRectF& plano);
int fatiaEm(qreal x, int n, const QRectF& plano);

} // namespace eixos
