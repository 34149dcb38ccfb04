/*
 * Shows the narration of the current step and cross-fades its text when the step changes. Narracao
 * updates the counter and the badge on each call, but passes the text on only when the step's
 * identity differs. TextoEsmaecido keeps two documents and an index: a fading change flips the
 * index, so the old text stays laid out while the new one is built in the other document. Painting
 * blends both by the transition's value.
 */
#include "ui/curso/narracao.h"

#include "curso/roteiro.h"
#include "ui/componentes/marcacao.h"
#include "ui/componentes/pastilha.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr qreal tamanhoTexto = 14;

} // namespace

TextoEsmaecido::TextoEsmaecido(qreal tamanho, QWidget* pai)
    : QWidget(pai), _tamanho(tamanho), _animador([this] { update(); }, this) {
  QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
  politica.setHeightForWidth(true);
  setSizePolicy(politica);
  for (QTextDocument& doc : _documentos) {
    // Without the default margin the text starts at the widget's edge and the document's height is
    // the text's alone.
    doc.setDocumentMargin(0);
    doc.setUndoRedoEnabled(false);
  }
}

// The palette's colours are written into the HTML, so a document must be built again when the
// palette changes.
void TextoEsmaecido::_montar(QTextDocument& doc, const QString& texto) const {
  const Paleta& p = Paleta::de(this);
  doc.setHtml(htmlMarcado(texto, EstiloMarcado{_tamanho, p.texto, p.superficieAlt, 1.55}));
  doc.setTextWidth(std::max(width(), 1));
}

void TextoEsmaecido::setTexto(const QString& texto, bool esmaecer) {
  if (esmaecer) {
    // The old text is kept as a string too, since changeEvent may have to rebuild the leaving
    // document. A change in the middle of a fade reuses the document that was leaving and starts
    // again from 0.
    _anterior = _texto;
    _indice = 1 - _indice;
    _troca.fixar(0);
    _troca.ir(1, Animador::agora());
    _animador.ate(_troca.fim());
  } else {
    _anterior.clear();
    _saindo().clear();
    _troca.fixar(1);
  }
  _texto = texto;
  _montar(_atual(), _texto);
  updateGeometry();
  update();
}

int TextoEsmaecido::heightForWidth(int largura) const {
  // At the present width the shown document is already wrapped and can answer directly. Another
  // width is measured in a temporary document, so the one being painted is left alone.
  if (largura == width())
    return static_cast<int>(std::ceil(_atual().size().height()));
  QTextDocument doc;
  doc.setDocumentMargin(0);
  _montar(doc, _texto);
  doc.setTextWidth(std::max(largura, 1));
  return static_cast<int>(std::ceil(doc.size().height()));
}

QSize TextoEsmaecido::sizeHint() const {
  const int largura = std::max(width(), 200);
  return QSize(largura, heightForWidth(largura));
}

QSize TextoEsmaecido::minimumSizeHint() const {
  return QSize(100, QFontMetrics(fonteInterface(_tamanho)).height());
}

void TextoEsmaecido::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Both documents are wrapped again, because the leaving one may still be on screen.
  for (QTextDocument& doc : _documentos)
    doc.setTextWidth(std::max(width(), 1));
}

void TextoEsmaecido::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::PaletteChange)
    return;
  _montar(_atual(), _texto);
  _montar(_saindo(), _anterior);
  update();
}

void TextoEsmaecido::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double t = _troca.valor(Animador::agora());
  // At t = 0.25 the old text is drawn at 0.75 opacity and the new one at 0.25; from t = 1 the old
  // one is skipped.
  if (t < 1) {
    p.setOpacity(1 - t);
    _saindo().drawContents(&p, rect());
  }
  p.setOpacity(t);
  _atual().drawContents(&p, rect());
}

Narracao::Narracao(QWidget* pai)
    : QWidget(pai), _contador(new Pastilha(QString(), estiloMono(QColor(), 12).fonte, &Paleta::textoSuave,
                                           &Paleta::superficieAlt, this)),
      _volta(new Pastilha(QString(), estiloMono(QColor(), 12, 700).fonte, &Paleta::aviso,
                          Tinta(&Paleta::aviso).comOpacidade(0.18), this)),
      _texto(new TextoEsmaecido(tamanhoTexto, this)) {
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(16, 11, 16, 12);
  linha->setSpacing(10);
  linha->addWidget(_contador, 0, Qt::AlignTop);
  linha->addWidget(_volta, 0, Qt::AlignTop);
  linha->addWidget(_texto, 1);
  _volta->hide();
}

void Narracao::mostrar(const Passo& passo, int indice, int total, std::pair<int, int> identidade) {
  _contador->setTexto(QStringLiteral("%1/%2").arg(indice + 1).arg(total));
  _volta->setVisible(passo.volta.has_value());
  if (passo.volta)
    _volta->setTexto(QStringLiteral("↻ ") + *passo.volta);
  // Repeated calls for the same step must not restart the fade. Going from seed 1 to seed 2 at the
  // same index does count as a new step.
  if (identidade == _identidade)
    return;
  // The initial identity of -1 marks that nothing was shown yet, so the first text appears without
  // fading from an empty one.
  const bool primeira = _identidade.first < 0;
  _identidade = identidade;
  _texto->setTexto(passo.texto, !primeira);
}

void Narracao::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(QRect(0, height() - 1, width(), 1), Paleta::de(this).borda);
}
