#pragma once

#include "domain/modelo.h"

#include <QColor>

#include <functional>

struct Paleta;

// A colour named by its role in the palette (or fixed), looked up again whenever the theme
// changes, so widgets that keep one follow a switch between light and dark.
class Tinta {
public:
  // A role of the palette: Tinta(&Paleta::textoSuave).
  Tinta(QColor Paleta::*papel);
  static Tinta fixa(const QColor& cor);
  // The colour of a memory band.
  static Tinta daFaixa(Faixa faixa);

  // The same colour with its opacity multiplied by `alfa` (0 to 1).
  Tinta comOpacidade(qreal alfa) const;

  QColor em(const Paleta& p) const { return _cor(p); }

private:
  explicit Tinta(std::function<QColor(const Paleta&)> cor) : _cor(std::move(cor)) {}

  std::function<QColor(const Paleta&)> _cor;
};
