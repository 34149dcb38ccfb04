#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>

#include <optional>

class QPainter;

// Draws one frame of a sprite strip (six equal frames side by side) into a box: scaled to fit,
// centred horizontally and resting on the box's bottom, optionally tinted over its own pixels.
// The whole strip is scaled once for the size it is drawn at, at medium quality (halved while the
// size is under half, then sampled bilinearly), and tinted once when a tint is asked for, so a frame
// or a tint that changes costs a copy, not a new scaling.
class QuadroSprite {
public:
  static constexpr int quadros = 6;
  static constexpr qreal opacidadeTinta = 0.55;

  // `tintaPrevista` is tinted together with every new scaling, so its first use costs nothing.
  explicit QuadroSprite(std::optional<QColor> tintaPrevista = std::nullopt) : _prevista(tintaPrevista) {}

  void pintar(QPainter& p, const QRectF& caixa, const QImage& imagem, int quadro,
              std::optional<QColor> tinta);

  // Where a frame of `tamanhoQuadro` lands in `caixa`.
  static QRectF destino(const QRectF& caixa, const QSizeF& tamanhoQuadro);
  // The strip at `tamanho`, at medium quality.
  static QImage escalar(const QImage& tira, QSize tamanho);
  // How many times the strip was scaled anew.
  int preparos() const { return _preparos; }

private:
  void _tingir(const QColor& tinta);

  std::optional<QColor> _prevista;
  qint64 _imagem = 0;
  QSize _quadro;
  QPixmap _tira;
  QPixmap _tingida;
  std::optional<QRgb> _tinta;
  int _preparos = 0;
};
