#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>

#include <optional>

class QPainter;

// Draws one frame of a sprite strip (six equal frames side by side) into a box: scaled to fit,
// centred horizontally and resting on the box's bottom, optionally tinted over its own pixels.
// The scaled frame is kept until the image, the frame, the tint or the size change.
class QuadroSprite {
public:
  static constexpr int quadros = 6;
  static constexpr qreal opacidadeTinta = 0.55;

  void pintar(QPainter& p, const QRectF& caixa, const QImage& imagem, int quadro,
              std::optional<QColor> tinta);

  // Where a frame of `tamanhoQuadro` lands in `caixa`.
  static QRectF destino(const QRectF& caixa, const QSizeF& tamanhoQuadro);
  // How many times a frame was scaled anew.
  int preparos() const { return _preparos; }

private:
  QPixmap _pronto;
  qint64 _imagem = 0;
  int _quadro = -1;
  std::optional<QRgb> _tinta;
  QSize _tamanho;
  int _preparos = 0;
};
