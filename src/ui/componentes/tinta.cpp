/*
 * Turns each way of choosing a colour into a function of the palette, which `em` runs at each
 * call.
 */
#include "ui/componentes/tinta.h"

#include "ui/tema/paleta.h"

Tinta::Tinta(QColor Paleta::*papel) : _cor([papel](const Paleta& p) { return p.*papel; }) {}

Tinta Tinta::fixa(const QColor& cor) {
  return Tinta([cor](const Paleta&) { return cor; });
}

Tinta Tinta::daFaixa(Faixa faixa) {
  return Tinta([faixa](const Paleta& p) { return p.daFaixa(faixa); });
}

Tinta Tinta::comOpacidade(qreal alfa) const {
  // Holds its own copy of the colour function, so it does not depend on this object's lifetime;
  // opacity 0.5 with `alfa` 0.4 gives 0.2.
  return Tinta([cor = _cor, alfa](const Paleta& p) {
    QColor c = cor(p);
    c.setAlphaF(c.alphaF() * alfa);
    return c;
  });
}
