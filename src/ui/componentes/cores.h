#pragma once

#include <QColor>

// Colour arithmetic of the custom-drawn widgets.

// The colour with its opacity multiplied by `alfa` (0 to 1).
inline QColor comAlfa(QColor c, qreal alfa) {
  c.setAlphaF(c.alphaF() * alfa);
  return c;
}

// The colour `t` of the way from `a` to `b` (0 gives a, 1 gives b), opacity included.
inline QColor misturar(const QColor& a, const QColor& b, qreal t) {
  const auto canal = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
  return QColor::fromRgbF(canal(a.redF(), b.redF()), canal(a.greenF(), b.greenF()),
                          canal(a.blueF(), b.blueF()), canal(a.alphaF(), b.alphaF()));
}
