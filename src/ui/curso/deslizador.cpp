/*
 * Draws a horizontal slider and turns mouse positions into its integer values. One track
 * rectangle, worked out from the widget's current size, serves both directions: value to point
 * when painting, x to value when dragging. The mouse handlers bracket a drag with the base class's
 * slider-down flag, which also tells a real drag from a stray move or release. Moves made through
 * the base class's own actions, such as keys, end in the same signal as a drag.
 */
#include "ui/curso/deslizador.h"

#include "ui/componentes/cores.h"
#include "ui/tema/paleta.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal raioPuxador = 8;
constexpr qreal alturaTrilho = 4;
// Below this distance between two divisions their marks would only blur the track.
constexpr qreal espacoMinimoMarcas = 6;

} // namespace

Deslizador::Deslizador(QWidget* pai) : QAbstractSlider(pai) {
  setOrientation(Qt::Horizontal);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // When this signal fires, Qt has already adjusted sliderPosition() but not yet value(), so
  // value() would report the old step. A plain setValue() by the owner does not pass through here.
  connect(this, &QAbstractSlider::actionTriggered, this, [this] { Q_EMIT movido(sliderPosition()); });
}

QSize Deslizador::sizeHint() const {
  return QSize(240, 36);
}

QSize Deslizador::minimumSizeHint() const {
  return QSize(80, 36);
}

QRectF Deslizador::_trilho() const {
  // The margin of 12 px fits the focus ring at either end: radius 11 plus half of its 2 px pen.
  // The width is held at 1 or more because _valorEm divides by it.
  const qreal margem = raioPuxador + 4;
  return QRectF(margem, height() / 2.0 - alturaTrilho / 2, std::max<qreal>(width() - 2 * margem, 1),
                alturaTrilho);
}

QPoint Deslizador::posicaoDe(int valor) const {
  const QRectF t = _trilho();
  const int vao = maximum() - minimum();
  // With a width of 240 the track starts at 12 and is 216 wide, so value 1 of 0 to 4 gives f =
  // 0.25 and x = 66. An empty range puts the handle at the left end.
  const qreal f = vao > 0 ? static_cast<qreal>(valor - minimum()) / vao : 0;
  return QPointF(t.left() + f * t.width(), t.center().y()).toPoint();
}

int Deslizador::_valorEm(qreal x) const {
  const QRectF t = _trilho();
  // Clamping lets a drag run past the ends of the track. With the 216 px track and a range of 0 to
  // 4, x = 100 gives 0.407, then 1.63, which rounds to 2.
  const qreal f = std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
  return minimum() + static_cast<int>(std::lround(f * (maximum() - minimum())));
}

void Deslizador::_arrastar(qreal x) {
  const int v = _valorEm(x);
  if (v == value())
    return;
  // The value is set before the signal, so a listener that reads value() sees the new one.
  setValue(v);
  Q_EMIT movido(v);
}

void Deslizador::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || maximum() <= minimum()) {
    e->ignore();
    return;
  }
  setSliderDown(true);
  _arrastar(e->position().x());
  update();
}

void Deslizador::mouseMoveEvent(QMouseEvent* e) {
  if (!isSliderDown()) {
    e->ignore();
    return;
  }
  _arrastar(e->position().x());
}

void Deslizador::mouseReleaseEvent(QMouseEvent* e) {
  if (!isSliderDown()) {
    e->ignore();
    return;
  }
  setSliderDown(false);
  update();
}

void Deslizador::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const QRectF t = _trilho();
  const QPointF puxador = posicaoDe(value());
  const qreal raio = alturaTrilho / 2;
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(comAlfa(p.destaque, 0.24));
  pintor.drawRoundedRect(t, raio, raio);
  pintor.setBrush(p.destaque);
  pintor.drawRoundedRect(QRectF(t.topLeft(), QPointF(puxador.x(), t.bottom())), raio, raio);

  const int divisoes = std::max(maximum() - minimum(), 1);
  // A 216 px track shows marks up to 36 divisions, exactly 6 px apart; with 37 they are left out.
  if (t.width() / divisoes >= espacoMinimoMarcas) {
    for (int i = 0; i <= divisoes; ++i) {
      const qreal x = t.left() + t.width() * i / divisoes;
      pintor.setBrush(x <= puxador.x() ? comAlfa(p.sobreDestaque, 0.54) : comAlfa(p.destaque, 0.54));
      pintor.drawEllipse(QPointF(x, t.center().y()), 1, 1);
    }
  }

  if (isEnabled() && (underMouse() || isSliderDown())) {
    pintor.setBrush(comAlfa(p.destaque, isSliderDown() ? 0.2 : 0.12));
    pintor.drawEllipse(puxador, raioPuxador * 2, raioPuxador * 2);
  }
  if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    pintor.setPen(QPen(p.destaque, 2));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawEllipse(puxador, raioPuxador + 3, raioPuxador + 3);
    pintor.setPen(Qt::NoPen);
  }
  pintor.setBrush(isEnabled() ? p.destaque : p.borda);
  pintor.drawEllipse(puxador, raioPuxador, raioPuxador);
}
