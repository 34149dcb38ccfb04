/*
 * Draws a three-quarter arc whose start angle comes from a looping animation. Each new value asks
 * for a repaint, and the show and hide events start and stop the animation, so a hidden widget
 * causes no repaints.
 */
#include "ui/componentes/girador.h"

#include "ui/tema/paleta.h"

#include <QPainter>
#include <QVariantAnimation>

Girador::Girador(int tamanho, qreal traco, QWidget* pai)
    : QWidget(pai), _traco(traco), _giro(new QVariantAnimation(this)) {
  setFixedSize(tamanho, tamanho);
  _giro->setStartValue(0.0);
  _giro->setEndValue(360.0);
  _giro->setDuration(1000);
  // Loops until stopped. 0 and 360 are the same angle, so the restart shows no jump.
  _giro->setLoopCount(-1);
  connect(_giro, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

bool Girador::girando() const {
  return _giro->state() == QAbstractAnimation::Running;
}

void Girador::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const qreal angulo = _giro->currentValue().toDouble();
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(p.destaque, _traco, Qt::SolidLine, Qt::RoundCap));
  // Half the stroke falls outside the arc's path, so the inset keeps it within the widget.
  const QRectF area = QRectF(rect()).adjusted(_traco / 2, _traco / 2, -_traco / 2, -_traco / 2);
  // Qt counts angles counter-clockwise in sixteenths of a degree; the arc turns clockwise.
  pintor.drawArc(area, qRound(-angulo * 16), 270 * 16);
}

void Girador::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  _giro->start();
}

void Girador::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  _giro->stop();
}
