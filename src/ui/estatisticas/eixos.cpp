/*
 * Drawing and geometry helpers for charts: small labels in one shared font, grid lines, and the
 * mapping between a position and one of n equal slices of the plot.
 */
#include "ui/estatisticas/eixos.h"

#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QPainter>

#include <cmath>

namespace {

const TextoExato& fonte() {
  // Built on first use and kept, so measuring and drawing use the same font.
  static const TextoExato f(fonteInterface(11));
  return f;
}

} // namespace

namespace eixos {

void rotulo(QPainter& pintor, const QRectF& area, int alinhamento, const QString& texto, const QColor& cor) {
  pintor.setPen(cor);
  fonte().desenhar(pintor, area, alinhamento | Qt::TextSingleLine, texto);
}

qreal larguraDoRotulo(const QString& texto) {
  return fonte().largura(texto);
}

void linhaDeGrade(QPainter& pintor, const QRectF& plano, qreal y, const QColor& cor, bool tracejada) {
  QPen caneta(cor, 1);
  if (tracejada)
    caneta.setDashPattern({4, 3});
  pintor.setPen(caneta);
  // Half a pixel puts the one-pixel line on a pixel row: 37.8 becomes 37.5.
  const qreal meio = std::floor(y) + 0.5;
  pintor.drawLine(QPointF(plano.left(), meio), QPointF(plano.right(), meio));
}

qreal centro(int i, int n, const QRectF& plano) {
  // With 4 slices over 200 pixels, slice 1 is centred at 75. The lower limit of 1 avoids dividing
  // by zero.
  return plano.left() + (i + 0.5) * plano.width() / std::max(n, 1);
}

int fatiaEm(qreal x, int n, const QRectF& plano) {
  if (n <= 0 || x < plano.left() || x >= plano.right())
    return -1;
  // The minimum catches rounding just short of the right edge, which could otherwise yield n.
  return std::min(n - 1, static_cast<int>((x - plano.left()) * n / plano.width()));
}

} // namespace eixos
