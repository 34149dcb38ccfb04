/*
 * Shows plain text in a palette colour, either through QLabel's own measuring and drawing or
 * through TextoExato. `_exato()` makes that choice for the size hints, `heightForWidth` and
 * `paintEvent` alike, so the space asked for matches what is drawn. The colour is stored in the
 * widget's own palette and looked up again when that palette changes.
 */
#include "ui/componentes/rotulo.h"

#include "ui/tema/paleta.h"
#include "ui/tema/texto_exato.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

Rotulo::Rotulo(const QString& texto, const QFont& fonte, Tinta tinta, QWidget* pai)
    : QLabel(pai), _tinta(std::move(tinta)) {
  // Inside a button a label would otherwise draw in the button's text colour, not its own.
  setForegroundRole(QPalette::WindowText);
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
  // Wrapping goes off whichever way eliding is switched, so a caller that turns eliding off and
  // wants wrapping must ask for it again.
  setWordWrap(false);
  updateGeometry();
  update();
}

bool Rotulo::_exato() const {
  const bool selecionavel =
      textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return _elidir || (!selecionavel && TextoExato(font()).fator() > 1);
}

int Rotulo::_flags() const {
  // Eliding wins over wrapping, which counts only when the text is not cut to one line.
  return static_cast<int>(alignment()) | (_elidir ? Qt::TextSingleLine : wordWrap() ? Qt::TextWordWrap : 0);
}

QMargins Rotulo::_recuo() const {
  return contentsMargins() + QMargins(margin(), margin(), margin(), margin());
}

QSize Rotulo::sizeHint() const {
  if (!_exato()) {
    if (!wordWrap())
      return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    // The one-line width plus a spare pixel: a 100-pixel text without margins asks for 101, and
    // the height is then taken at that width.
    const int largura = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    return QSize(largura, heightForWidth(largura));
  }
  // On one line, or as many as its line breaks make; wrapped only when given less.
  const TextoExato t(font());
  const QSizeF s = t.medir(text(), _flags() & ~Qt::TextWordWrap, 1e6);
  const QMargins m = _recuo();
  return QSize(qCeil(s.width()) + m.left() + m.right(),
               qCeil(std::max(s.height(), t.altura())) + m.top() + m.bottom());
}

QSize Rotulo::minimumSizeHint() const {
  if (_elidir) {
    const TextoExato t(font());
    const QMargins m = _recuo();
    // An elided label may shrink to the ellipsis alone but keeps its full height.
    return QSize(qCeil(t.largura(QStringLiteral("…"))) + m.left() + m.right(), sizeHint().height());
  }
  if (!_exato())
    return QLabel::minimumSizeHint();
  if (!wordWrap())
    return sizeHint();
  // The widest word.
  const QMargins m = _recuo();
  // A width of 1 forces a break wherever wrapping allows one, which leaves the widest word as the
  // measured width.
  const int largura = qCeil(TextoExato(font()).medir(text(), _flags(), 1).width()) + m.left() + m.right();
  return QSize(largura, heightForWidth(largura));
}

int Rotulo::heightForWidth(int largura) const {
  if (!_exato() || !wordWrap())
    return QLabel::heightForWidth(largura);
  const TextoExato t(font());
  const QMargins m = _recuo();
  // Margins come off the width before wrapping and go back on the height: 200 pixels with 5 on
  // each side wrap at 190.
  const QSizeF s = t.medir(text(), _flags(), largura - m.left() - m.right());
  return qCeil(std::max(s.height(), t.altura())) + m.top() + m.bottom();
}

void Rotulo::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _aplicarCor();
}

void Rotulo::paintEvent(QPaintEvent* e) {
  if (!_exato()) {
    QLabel::paintEvent(e);
    return;
  }
  const TextoExato t(font());
  const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  t.desenhar(p, area, _flags(), _elidir ? t.cortado(text(), area.width()) : text());
}

void Rotulo::_aplicarCor() {
  const QColor cor = _tinta.em(Paleta::de(this));
  // `setPalette` raises another PaletteChange, which leads back here through `changeEvent`;
  // returning once the colour is in place ends that loop. An equal colour that was not set
  // explicitly is still written.
  if (palette().color(QPalette::WindowText) == cor &&
      palette().isBrushSet(QPalette::Active, QPalette::WindowText))
    return;
  QPalette cores = palette();
  // The three groups share the colour, so the label keeps it in an inactive window or when
  // disabled.
  for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    cores.setColor(grupo, QPalette::WindowText, cor);
  setPalette(cores);
}

QFont comEspacamento(QFont fonte, qreal espacamento) {
  fonte.setLetterSpacing(QFont::AbsoluteSpacing, espacamento);
  return fonte;
}
