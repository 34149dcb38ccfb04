/*
 * Fills and outlines a widget's box in palette colours, leaving the painter's state as it was.
 */
#include "ui/componentes/moldura.h"

#include "ui/tema/paleta.h"

#include <QPainter>
#include <QWidget>

void pintarMoldura(QPainter& pintor, const QWidget& caixa, qreal raio) {
  const Paleta& p = Paleta::de(&caixa);
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(p.borda, 1));
  pintor.setBrush(p.superficie);
  // The half-pixel inset centres the 1-pixel pen on whole pixels: a 100-wide box is stroked from
  // 0.5 to 99.5.
  pintor.drawRoundedRect(QRectF(caixa.rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
  pintor.restore();
}
