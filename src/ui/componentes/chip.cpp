/*
 * Measures and draws a short text inside an outline with fully rounded ends. The size hint and the
 * painting both read the widget's font, set once in the constructor, so the reserved width matches
 * the drawn text.
 */
#include "ui/componentes/chip.h"

#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int recuo = 9;
constexpr int altura = 22;

} // namespace

Chip::Chip(const QString& texto, std::optional<Tinta> tinta, QWidget* pai)
    : QWidget(pai), _texto(texto), _tinta(std::move(tinta)) {
  setFont(fonteInterface(11.5, 500));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Chip::setTexto(const QString& texto) {
  if (texto == _texto)
    return;
  _texto = texto;
  // A new text changes the size hint, so the parent layout has to ask for it again; a repaint
  // alone would keep the old width.
  updateGeometry();
  update();
}

void Chip::setTinta(std::optional<Tinta> tinta) {
  _tinta = std::move(tinta);
  update();
}

QSize Chip::sizeHint() const {
  // A text 40.2 wide gives 41 + 18 + 2 = 61 pixels.
  return QSize(qCeil(TextoExato(font()).largura(_texto)) + 2 * recuo + 2, altura);
}

void Chip::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const QColor contorno = _tinta ? _tinta->em(p) : p.borda;
  const QColor texto = _tinta ? _tinta->em(p) : p.textoSuave;
  const QRectF corpo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(contorno, 1));
  pintor.setBrush(Qt::NoBrush);
  pintor.drawRoundedRect(corpo, corpo.height() / 2, corpo.height() / 2);
  pintor.setPen(texto);
  TextoExato(font()).desenhar(pintor, corpo, Qt::AlignCenter | Qt::TextSingleLine, _texto);
}
