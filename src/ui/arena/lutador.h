#pragma once

#include "ui/arena/conteudo_palco.h"
#include "ui/arena/quadro_sprite.h"

#include <QObject>
#include <QPixmap>

#include <memory>

class CacheSprites;
class CargaSprite;
class QPainter;
class QVariantAnimation;

// One fighter on the stage: a column of fixed width, bottom-aligned, holding the charge label, the
// name, the hit-point bar and the sprite box, plus a popup over it. It keeps its own animations:
// the attack (which plays the strip's frames and lunges towards the other side), the hit (a
// shake with a red tint), the bar sliding to the hit points, the fade of a fallen fighter and the
// popup rising. An increase of a counter, a new popup serial or a new hit-point value starts the
// matching animation; `mudou` asks for a repaint on every step.
class Lutador : public QObject {
  Q_OBJECT

public:
  static constexpr int msGolpe = 620;
  static constexpr int msTremor = 320;
  static constexpr int msBarra = 380;
  static constexpr int msQueda = 400;
  static constexpr int msPopup = 1000;
  static constexpr qreal opacidadeCaido = 0.25;
  static constexpr QRgb corTinta = 0xFFFF5A4E;
  static constexpr QRgb corCarga = 0xFFFFC857;
  static constexpr QRgb corEscudo = 0xFF6FB0DE;

  Lutador(const DadosLutador& dados, CacheSprites& cache, QObject* pai = nullptr);
  ~Lutador() override;

  const DadosLutador& dados() const { return _d; }
  void definir(const DadosLutador& dados);

  // The moment's state.
  bool golpeando() const;
  bool tremendo() const;
  // The strip's frame: it follows the attack while that runs, else the rest pose.
  int quadro() const;
  // Horizontal offset of the sprite: the lunge plus the shake.
  qreal deslocamento() const;
  std::optional<QColor> tinta() const;
  qreal opacidadeSprite() const;
  // The bar's fill, animated towards hp ÷ hpMax.
  qreal barra() const;
  // The popup animation's progress while it runs.
  std::optional<qreal> progressoPopup() const;
  // Null until the sprite has loaded, and for good when it could not be.
  const QImage& imagem() const;
  int preparosDoQuadro() const { return _quadro.preparos(); }

  static QColor corDaBarra(qreal fracao);
  // The colour a popup is painted in, whatever the theme: the stage is a dark scene in both.
  static QColor corDoPopup(const Popup& popup);

  // Size of the column: `tamanho` wide, as tall as its parts.
  QSizeF tamanho() const;
  // Paints the column with its bottom-left corner at `base`.
  void pintar(QPainter& p, const QPointF& base);
  // Paints the popup of the column at `base`, over whatever is drawn beside it.
  void pintarPopup(QPainter& p, const QPointF& base) const;

Q_SIGNALS:
  void mudou();

private:
  QVariantAnimation* _animacao(int ms);
  void _carregar();
  qreal _fracaoAlvo() const;
  qreal _opacidadeAlvo() const;

  DadosLutador _d;
  CacheSprites& _cache;
  std::shared_ptr<CargaSprite> _carga;
  QVariantAnimation* _golpe;
  QVariantAnimation* _tremor;
  QVariantAnimation* _barra;
  QVariantAnimation* _queda;
  QVariantAnimation* _popup;
  qreal _fracao;
  qreal _opacidade;
  QuadroSprite _quadro;
  // The popup's text drawn once at its largest, then only scaled and faded while it rises.
  mutable QPixmap _popupPronto;
  mutable QString _chavePopup;
  // The name cut to the column, for the width it was cut for.
  mutable QString _nomeCortado;
  mutable qreal _larguraDoNome = -1;
};
