/*
 * Draws a short text on a rounded fill, sized to the text plus fixed padding, with both colours
 * looked up in the palette at each paint.
 */
#include "ui/componentes/pastilha.h"

#include "ui/tema/paleta.h"

#include <QPainter>

namespace {

constexpr int recuoX = 8;
constexpr int recuoY = 3;
constexpr qreal raio = 6;

} // namespace

Pastilha::Pastilha(const QString& texto, const QFont& fonte, Tinta tinta, Tinta fundo, QWidget* pai)
    : QWidget(pai), _texto(texto), _tinta(std::move(tinta)), _fundo(std::move(fundo)) {
  setFont(fonte);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pastilha::setTexto(const QString& texto) {
  if (texto == _texto)
    return;
  _texto = texto;
  // The size hint depends on the text, so the layout has to ask again; `update()` alone would
  // repaint at the old size.
  updateGeometry();
  update();
}

QSize Pastilha::sizeHint() const {
  const QFontMetrics m = fontMetrics();
  // A text 30 pixels wide asks for 30 + 2 * 8 = 46.
  return QSize(m.horizontalAdvance(_texto) + 2 * recuoX, m.height() + 2 * recuoY);
}

void Pastilha::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(_fundo.em(p));
  pintor.drawRoundedRect(rect(), raio, raio);
  pintor.setPen(_tinta.em(p));
  pintor.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _texto);
}
