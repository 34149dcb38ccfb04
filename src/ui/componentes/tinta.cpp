#include "ui/componentes/tinta.h"

#include "ui/tema/paleta.h"

Tinta::Tinta(QColor Paleta::*papel) : _cor([papel](const Paleta& p) { return p.*papel; }) {}

Tinta Tinta::fixa(const QColor& cor) {
  return Tinta([cor](const Paleta&) { return cor; });
}

Tinta Tinta::daFaixa(Faixa faixa) {
  return Tinta([faixa](const Paleta& p) { return p.daFaixa(faixa); });
}
