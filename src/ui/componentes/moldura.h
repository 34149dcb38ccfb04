#pragma once

#include <QtGlobal>

class QPainter;
class QWidget;

// The frame of the screens' boxes (panels, the visualiser, the practice block): the widget's whole
// rectangle on `superficie` with a 1-pixel `borda` outline and rounded corners.
void pintarMoldura(QPainter& pintor, const QWidget& caixa, qreal raio);
