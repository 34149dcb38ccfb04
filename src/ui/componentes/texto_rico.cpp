/*
 * Keeps one marked text in two forms: the label's rich text at its own sizes, and a QTextDocument
 * enlarged by `_fator`, which is the one measured and drawn. `_montar` rebuilds both when the text
 * or the palette changes. The size hints and `paintEvent` share that document and alter its layout
 * width, so each sets the width it needs before reading a size.
 */
#include "ui/componentes/texto_rico.h"

#include "ui/componentes/marcacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/texto_exato.h"

#include <QEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

#include <cmath>

namespace {

// Room for about eighty characters, as a label gives a paragraph it may wrap.
constexpr int caracteresPorLinha = 80;

} // namespace

// `_fator` is the greater of the factors for two sizes, `tamanho` and 1.5 below it. The document
// is a child of the label and is deleted with it.
TextoRico::TextoRico(const QString& texto, qreal tamanho, Tinta tinta, qreal alturaLinha, QWidget* pai)
    : QLabel(pai), _texto(texto), _tamanho(tamanho), _tinta(std::move(tinta)), _alturaLinha(alturaLinha),
      _fator(std::max(fatorExato(tamanho), fatorExato(tamanho - 1.5))), _documento(new QTextDocument(this)) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // The document's default margin would otherwise be added to each measured size.
  _documento->setDocumentMargin(0);
  _montar();
}

void TextoRico::setTexto(const QString& texto) {
  if (texto == _texto)
    return;
  _texto = texto;
  _montar();
}

void TextoRico::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _montar();
  else if (e->type() == QEvent::FontChange)
    _documento->setDefaultFont(font());
}

void TextoRico::_montar() {
  const Paleta& p = Paleta::de(this);
  const EstiloMarcado estilo{_tamanho, _tinta.em(p), p.superficieAlt, _alturaLinha, p.texto};
  // The label keeps the text at its own sizes for whoever reads it; the drawing comes from the
  // document.
  setText(htmlMarcado(_texto, estilo));
  _documento->setDefaultFont(font());
  _documento->setHtml(htmlMarcado(_texto, estilo, _fator));
  updateGeometry();
  update();
}

qreal TextoRico::_dispor(qreal largura) const {
  QTextOption opcao = _documento->defaultTextOption();
  // Only the horizontal alignment goes to the document; `paintEvent` works out the vertical one.
  opcao.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
  opcao.setWrapMode(QTextOption::WordWrap);
  _documento->setDefaultTextOption(opcao);
  // Widths are multiplied by the factor and heights divided by it: at factor 2, 300 pixels are
  // laid out as 600, and a height of 90 comes back as 45.
  _documento->setTextWidth(largura * _fator);
  return _documento->size().height() / _fator;
}

int TextoRico::heightForWidth(int largura) const {
  const QMargins m = contentsMargins();
  return qCeil(_dispor(largura - m.left() - m.right())) + m.top() + m.bottom();
}

QSize TextoRico::sizeHint() const {
  // A width of -1 sets no wrapping limit, so the ideal width is that of the longest unwrapped
  // line.
  _documento->setTextWidth(-1);
  const qreal ideal = _documento->idealWidth() / _fator;
  const QMargins m = contentsMargins();
  // With characters averaging 7 pixels, a 900-pixel line is capped at 560 plus margins, and the
  // height follows from that width.
  const int largura = qCeil(std::min<qreal>(ideal, fontMetrics().averageCharWidth() * caracteresPorLinha)) +
                      m.left() + m.right();
  return QSize(largura, heightForWidth(largura));
}

QSize TextoRico::minimumSizeHint() const {
  // The widest word sets the least width.
  _documento->setTextWidth(0);
  const QMargins m = contentsMargins();
  const int largura = qCeil(_documento->idealWidth() / _fator) + m.left() + m.right();
  return QSize(largura, heightForWidth(largura));
}

void TextoRico::paintEvent(QPaintEvent*) {
  const QRect area = contentsRect();
  // Laid out again because a size hint may have left the document at another width.
  const qreal altura = _dispor(area.width());
  qreal y = area.top();
  if (alignment() & Qt::AlignVCenter)
    y += (area.height() - altura) / 2;
  else if (alignment() & Qt::AlignBottom)
    y += area.height() - altura;
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // Translating before scaling keeps the offset in widget pixels; only the document's own drawing
  // shrinks.
  pintor.translate(area.left(), y);
  pintor.scale(1.0 / _fator, 1.0 / _fator);
  _documento->drawContents(&pintor);
}
