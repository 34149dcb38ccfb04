/*
 * Draws a named icon across a fixed square, resolving its tint against the palette on each paint
 * instead of storing a colour.
 */
#include "ui/componentes/icone.h"

#include "ui/icones.h"
#include "ui/tema/paleta.h"

#include <QPainter>

Icone::Icone(const QString& nome, Tinta tinta, int tamanho, QWidget* pai)
    : QWidget(pai), _nome(nome), _tinta(std::move(tinta)) {
  setFixedSize(tamanho, tamanho);
}

void Icone::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  icones::desenhar(p, rect(), _nome, _tinta.em(Paleta::de(this)));
}
