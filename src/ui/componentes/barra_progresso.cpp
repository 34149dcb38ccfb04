/*
 * Draws a rounded track and, over it, a fill whose width follows the stored fraction.
 */
#include "ui/componentes/barra_progresso.h"

#include <QPainter>

#include <algorithm>

BarraProgresso::BarraProgresso(Tinta barra, Tinta trilho, int altura, QWidget* pai)
    : QWidget(pai), _barra(std::move(barra)), _trilho(std::move(trilho)) {
  setFixedHeight(altura);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarraProgresso::setValor(double valor) {
  valor = std::clamp(valor, 0.0, 1.0);
  // Compared after limiting, so 1.2 on a full bar repaints nothing.
  if (valor == _valor)
    return;
  _valor = valor;
  update();
}

void BarraProgresso::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  const qreal raio = height() / 2.0;
  pintor.setBrush(_trilho.em(p));
  pintor.drawRoundedRect(rect(), raio, raio);
  if (_valor <= 0)
    return;
  pintor.setBrush(_barra.em(p));
  // The fill is at least as wide as it is high, which keeps its ends round: 2 % of 100 pixels at
  // height 6 is drawn 6 wide, not 2.
  pintor.drawRoundedRect(QRectF(0, 0, std::max(width() * _valor, 2 * raio), height()), raio, raio);
}
