#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

// Text drawn at the exact size of its font. Qt draws a font only at whole pixel sizes and turns
// 12.5 into 13; a size with a half or a quarter is drawn from the font at two or four times that
// size, which is whole, through a painter scaled back down as much. Whole sizes are drawn as Qt
// draws them. Measures are in the widget's pixels.
class TextoExato {
public:
  explicit TextoExato(const QFont& fonte);

  // The font at a whole pixel size, `fator` times the size asked for.
  const QFont& fonte() const { return _fonte; }
  int fator() const { return _fator; }

  qreal largura(const QString& texto) const;
  // Height of one line.
  qreal altura() const;
  // `texto` cut with an ellipsis to fit `largura`.
  QString cortado(const QString& texto, qreal largura, Qt::TextElideMode modo = Qt::ElideRight) const;
  // The room `texto` takes with QPainter::drawText's `flags`, wrapping at `largura` when asked.
  QSizeF medir(const QString& texto, int flags, qreal largura) const;
  // Draws `texto` in `area` with the painter's pen.
  void desenhar(QPainter& pintor, const QRectF& area, int flags, const QString& texto) const;

private:
  QFont _fonte;
  int _fator = 1;
};

// The size in pixels a font was asked for, fraction included.
qreal tamanhoEmPixels(const QFont& fonte);
// The smallest of 1, 2 and 4 that makes a size in pixels whole (4 when none does).
int fatorExato(qreal tamanho);
