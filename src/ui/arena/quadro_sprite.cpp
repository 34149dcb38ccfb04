#include "ui/arena/quadro_sprite.h"

#include <QPaintDevice>
#include <QPainter>

QRectF QuadroSprite::destino(const QRectF& caixa, const QSizeF& q) {
  if (q.isEmpty())
    return QRectF();
  const qreal s = std::min(caixa.width() / q.width(), caixa.height() / q.height());
  const QSizeF tamanho = q * s;
  return QRectF(caixa.center().x() - tamanho.width() / 2, caixa.bottom() - tamanho.height(), tamanho.width(),
                tamanho.height());
}

void QuadroSprite::pintar(QPainter& p, const QRectF& caixa, const QImage& imagem, int quadro,
                          std::optional<QColor> tinta) {
  const int w = imagem.width() / quadros;
  const int h = imagem.height();
  if (w < 1 || h < 1)
    return;
  const QRectF alvo = destino(caixa, QSizeF(w, h));
  const qreal escala = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QSize pixels = (alvo.size() * escala).toSize();
  if (pixels.isEmpty())
    return;
  const std::optional<QRgb> rgb = tinta ? std::optional<QRgb>(tinta->rgba()) : std::nullopt;
  if (_imagem != imagem.cacheKey() || _quadro != quadro || _tinta != rgb || _tamanho != pixels) {
    QImage q =
        imagem.copy(quadro * w, 0, w, h).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (tinta) {
      QPainter t(&q);
      t.setCompositionMode(QPainter::CompositionMode_SourceAtop);
      t.setOpacity(opacidadeTinta);
      t.fillRect(q.rect(), *tinta);
    }
    _pronto = QPixmap::fromImage(std::move(q));
    _pronto.setDevicePixelRatio(escala);
    _imagem = imagem.cacheKey();
    _quadro = quadro;
    _tinta = rgb;
    _tamanho = pixels;
    ++_preparos;
  }
  p.drawPixmap(alvo.topLeft(), _pronto);
}
