#include "ui/componentes/rotulo.h"

#include "ui/tema/paleta.h"

#include <QEvent>
#include <QPainter>

Rotulo::Rotulo(const QString& texto, const QFont& fonte, Tinta tinta, QWidget* pai)
    : QLabel(pai), _tinta(std::move(tinta)) {
  setTextFormat(Qt::PlainText);
  setFont(fonte);
  setText(texto);
  _aplicarCor();
}

void Rotulo::setTinta(Tinta tinta) {
  _tinta = std::move(tinta);
  _aplicarCor();
}

void Rotulo::setElidir(bool elidir) {
  _elidir = elidir;
  setWordWrap(false);
  updateGeometry();
  update();
}

QSize Rotulo::sizeHint() const {
  if (!wordWrap())
    return QLabel::sizeHint();
  const QMargins m = contentsMargins();
  const int largura = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
  return QSize(largura, heightForWidth(largura));
}

QSize Rotulo::minimumSizeHint() const {
  if (!_elidir)
    return QLabel::minimumSizeHint();
  return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void Rotulo::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _aplicarCor();
}

void Rotulo::paintEvent(QPaintEvent* e) {
  if (!_elidir) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  const QRect area = contentsRect();
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
             fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

void Rotulo::_aplicarCor() {
  const QColor cor = _tinta.em(Paleta::de(this));
  if (palette().color(QPalette::WindowText) == cor &&
      palette().isBrushSet(QPalette::Active, QPalette::WindowText))
    return;
  QPalette cores = palette();
  for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    cores.setColor(grupo, QPalette::WindowText, cor);
  setPalette(cores);
}

QFont comEspacamento(QFont fonte, qreal espacamento) {
  fonte.setLetterSpacing(QFont::AbsoluteSpacing, espacamento);
  return fonte;
}
