/*
 * Keeps a background, a corner radius and border settings, and draws them in one paint pass. The
 * setters only store values and ask for a repaint; tints become colours at paint time.
 */
#include "ui/componentes/caixa.h"

#include <QPainter>

Caixa::Caixa(QWidget* pai) : QWidget(pai) {}

void Caixa::setFundo(std::optional<Tinta> fundo, qreal raio) {
  _fundo = std::move(fundo);
  _raio = raio;
  update();
}

void Caixa::setBordas(Qt::Edges lados, Tinta tinta, int espessura) {
  _lados = lados;
  _tintaBorda = std::move(tinta);
  _espessura = espessura;
  update();
}

void Caixa::paintEvent(QPaintEvent*) {
  if (!_fundo && !_lados)
    return;
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  if (_fundo) {
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(_fundo->em(p));
    pintor.drawRoundedRect(rect(), _raio, _raio);
  }
  // Borders go on after the background and so cover its edge. They are straight strips that ignore
  // the radius, and they overlap at shared corners in the same colour.
  const QColor borda = _tintaBorda.em(p);
  const int e = _espessura;
  if (_lados & Qt::TopEdge)
    pintor.fillRect(QRect(0, 0, width(), e), borda);
  if (_lados & Qt::BottomEdge)
    pintor.fillRect(QRect(0, height() - e, width(), e), borda);
  if (_lados & Qt::LeftEdge)
    pintor.fillRect(QRect(0, 0, e, height()), borda);
  if (_lados & Qt::RightEdge)
    pintor.fillRect(QRect(width() - e, 0, e, height()), borda);
}
