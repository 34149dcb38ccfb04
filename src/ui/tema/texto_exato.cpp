/*
 * Measures and draws text with an enlarged font so that fractional sizes come out exact. The
 * constructor sets _fonte and _fator as a pair; after that, lengths are multiplied by the factor
 * on the way in and divided by it on the way out.
 */
#include "ui/tema/texto_exato.h"

#include "ui/tema/tema.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// pixelSize is -1 for a font sized in points. Dividing by the points in one pixel undoes the
// conversion: 9.375 / 0.75 = 12.5 at 96 dpi.
qreal tamanhoEmPixels(const QFont& fonte) {
  return fonte.pixelSize() > 0 ? fonte.pixelSize() : fonte.pointSizeF() / pontosDePixels(1);
}

int fatorExato(qreal tamanho) {
  for (const int fator : {1, 2})
    if (std::abs(tamanho * fator - std::round(tamanho * fator)) < 0.01)
      return fator;
  return 4;
}

TextoExato::TextoExato(const QFont& fonte) : _fonte(fonte) {
  const qreal tamanho = tamanhoEmPixels(fonte);
  _fator = fatorExato(tamanho);
  _fonte.setPixelSize(std::max(1, qRound(tamanho * _fator)));
  // Absolute spacing is a length and must grow with the font; percentage spacing already follows
  // it.
  if (fonte.letterSpacingType() == QFont::AbsoluteSpacing)
    _fonte.setLetterSpacing(QFont::AbsoluteSpacing, fonte.letterSpacing() * _fator);
  _fonte.setWordSpacing(fonte.wordSpacing() * _fator);
}

qreal TextoExato::largura(const QString& texto) const {
  return QFontMetricsF(_fonte).horizontalAdvance(texto) / _fator;
}

qreal TextoExato::altura() const {
  return QFontMetricsF(_fonte).height() / _fator;
}

QString TextoExato::cortado(const QString& texto, qreal largura, Qt::TextElideMode modo) const {
  return QFontMetricsF(_fonte).elidedText(texto, modo, largura * _fator);
}

QSizeF TextoExato::medir(const QString& texto, int flags, qreal largura) const {
  // The huge height leaves the width as the only limit on wrapped text.
  const QRectF area(0, 0, largura * _fator, 1e6);
  return QFontMetricsF(_fonte).boundingRect(area, flags, texto).size() / _fator;
}

void TextoExato::desenhar(QPainter& pintor, const QRectF& area, int flags, const QString& texto) const {
  pintor.save();
  pintor.setFont(_fonte);
  // Shrinking the painter means the area must be enlarged by the same factor to land in the same
  // place.
  pintor.scale(1.0 / _fator, 1.0 / _fator);
  pintor.drawText(QRectF(area.topLeft() * _fator, area.size() * _fator), flags, texto);
  pintor.restore();
}
