/*
 * Draws a sprite frame from a strip kept at the size it lands at. pintar gets the target box from
 * destino, converts it to device pixels and, when the image or that size changes, rebuilds the
 * strip through escalar. _tingir derives the tinted copy from the scaled strip, so it goes stale
 * with it. An object holds one strip and one tint, so alternating images, sizes or tints redoes
 * the work at each switch.
 */
#include "ui/arena/quadro_sprite.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

// SourceAtop keeps the strip's own alpha, so the colour reaches the sprite's pixels and leaves the
// transparent ones around them clear.
void QuadroSprite::_tingir(const QColor& tinta) {
  QImage tingida = _tira.toImage();
  QPainter pintor(&tingida);
  pintor.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  pintor.setOpacity(opacidadeTinta);
  pintor.fillRect(tingida.rect(), tinta);
  pintor.end();
  _tingida = QPixmap::fromImage(std::move(tingida));
  _tinta = tinta.rgba();
}

QRectF QuadroSprite::destino(const QRectF& caixa, const QSizeF& q) {
  if (q.isEmpty())
    return QRectF();
  // The smaller ratio fits both sides: a 50×40 frame in a 100×100 box gets s = 2, becomes 100×80
  // and starts 20 below the box's top.
  const qreal s = std::min(caixa.width() / q.width(), caixa.height() / q.height());
  const QSizeF tamanho = q * s;
  return QRectF(caixa.center().x() - tamanho.width() / 2, caixa.bottom() - tamanho.height(), tamanho.width(),
                tamanho.height());
}

QImage QuadroSprite::escalar(const QImage& tira, QSize tamanho) {
  QImage fonte = tira;
  // For 1200×200 down to 240×40 this halves to 600×100 and 300×50, then stops because 150 < 240;
  // the painter does the rest.
  while (fonte.width() / 2 >= tamanho.width() && fonte.height() / 2 >= tamanho.height())
    fonte =
        fonte.scaled(fonte.width() / 2, fonte.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage escalada(tamanho, QImage::Format_ARGB32_Premultiplied);
  escalada.fill(Qt::transparent);
  QPainter pintor(&escalada);
  pintor.setRenderHint(QPainter::SmoothPixmapTransform);
  pintor.drawImage(QRectF(QPointF(), QSizeF(tamanho)), fonte);
  return escalada;
}

void QuadroSprite::pintar(QPainter& p, const QRectF& caixa, const QImage& imagem, int quadro,
                          std::optional<QColor> tinta) {
  const int w = imagem.width() / quadros;
  const int h = imagem.height();
  if (w < 1 || h < 1)
    return;
  const QRectF alvo = destino(caixa, QSizeF(w, h));
  // Device pixels per logical pixel where the frame lands: the screen's scale and the painter's.
  const QTransform& t = p.worldTransform();
  const qreal escala = (p.device() ? p.device()->devicePixelRatioF() : 1.0) * std::hypot(t.m11(), t.m12());
  const QSize pixels = (alvo.size() * escala).toSize();
  if (pixels.isEmpty())
    return;
  if (_imagem != imagem.cacheKey() || _quadro != pixels) {
    _tira = QPixmap::fromImage(escalar(imagem, QSize(pixels.width() * quadros, pixels.height())));
    // A null copy makes the check below tint again even when the colour has not changed.
    _tingida = QPixmap();
    _imagem = imagem.cacheKey();
    _quadro = pixels;
    ++_preparos;
    if (_prevista)
      _tingir(*_prevista);
  }
  if (tinta && (_tingida.isNull() || _tinta != tinta->rgba()))
    _tingir(*tinta);
  const QPixmap& tira = tinta ? _tingida : _tira;
  p.save();
  // The strip already has the size it lands at: a plain copy, without filtering.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawPixmap(alvo, tira, QRectF(quadro * pixels.width(), 0, pixels.width(), pixels.height()));
  p.restore();
}
