/*
 * Turns the controller's diagnostics into rows of widgets inside a scroll area. A change signal
 * from the controller leads to `_atualizar`, which compares the new list with the copy in
 * `_mostrados` and calls `_reconstruir` only when they differ. `_reconstruir` alone decides
 * between rows, notice and a hidden panel, so a new notice and a palette change go through it as
 * well. A click on a row goes back to the controller with the diagnostic's start offset.
 */
#include "ui/editor/painel_problemas.h"

#include "editor/codigo_controller.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr int alturaMaxima = 118;

// The 8 × 8 marker: a filled circle for an error, a hollow square for a warning.
class Marcador : public QWidget {
public:
  // `altura` is the height of the row's first line; the marker sits centred on it.
  Marcador(bool erro, int altura, QWidget* pai) : QWidget(pai), _erro(erro) { setFixedSize(8, altura); }

protected:
  void paintEvent(QPaintEvent*) override {
    const Paleta& p = Paleta::de(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor cor = _erro ? p.falha : p.aviso;
    painter.setPen(QPen(cor, 1.5));
    // The inset of 0.75 is half the 1.5 pen, so the stroke stays within the 8 pixels. With a
    // height of 18 the marker starts at y = 5.
    const QRectF r = QRectF(0, (height() - 8) / 2.0, 8, 8).adjusted(0.75, 0.75, -0.75, -0.75);
    if (_erro) {
      painter.setBrush(cor);
      painter.drawEllipse(r);
    } else {
      painter.drawRect(r);
    }
  }

private:
  bool _erro;
};

QLabel* rotulo(const QString& texto, const QFont& fonte, const QColor& cor, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setFont(fonte);
  QPalette cores = l->palette();
  // The colour goes into the label's own copy of the palette, under the role QLabel draws plain
  // text with.
  cores.setColor(QPalette::WindowText, cor);
  l->setPalette(cores);
  return l;
}

// One diagnostic: marker, "Ln l, c", the message (wrapping) and the TypeScript code.
class LinhaProblema : public QWidget {
public:
  LinhaProblema(const Diagnostico& d, CodigoController& controlador, QWidget* pai)
      : QWidget(pai), _inicio(d.inicio), _controlador(controlador) {
    const Paleta& p = Paleta::de(pai);
    setCursor(Qt::PointingHandCursor);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(12, 3, 12, 3);
    linha->setSpacing(10);
    // The message is escaped before it enters the HTML wrapper, so a type such as `Array<string>`
    // shows as written instead of being read as a tag.
    QLabel* mensagem =
        rotulo(QStringLiteral("<div style=\"line-height:140%;\">%1</div>").arg(d.mensagem.toHtmlEscaped()),
               fonteInterface(13), p.texto, this);
    mensagem->setTextFormat(Qt::RichText);
    mensagem->setWordWrap(true);
    QLabel* posicao = rotulo(QStringLiteral("Ln %1, %2").arg(d.linha).arg(d.coluna),
                             estiloMono(p.textoSuave, 12).fonte, p.textoSuave, this);
    // A fixed width makes the messages of all rows start at the same x.
    posicao->setFixedWidth(64);
    QLabel* codigo =
        rotulo(QStringLiteral("TS%1").arg(d.codigo), estiloMono(p.textoSuave, 11).fonte, p.textoSuave, this);
    // Everything lines up with the first line of the message, which may wrap.
    const int primeiraLinha = QFontMetrics(mensagem->font()).height();
    // The smaller fonts are pushed down by half the height difference: 18 against 14 gives a top
    // margin of 2. A taller font gets 0, not a negative margin.
    for (QLabel* l : {posicao, codigo})
      l->setContentsMargins(0, std::max(0, (primeiraLinha - QFontMetrics(l->font()).height()) / 2), 0, 0);
    linha->addWidget(new Marcador(d.erro, primeiraLinha, this), 0, Qt::AlignTop);
    linha->addWidget(posicao, 0, Qt::AlignTop);
    linha->addWidget(mensagem, 1, Qt::AlignTop);
    linha->addWidget(codigo, 0, Qt::AlignTop);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The release must fall inside the row, so dragging off it before letting go cancels the
    // click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      _controlador.focarEm(_inicio);
  }

private:
  qint64 _inicio;
  CodigoController& _controlador;
};

} // namespace

// `_lista` starts without a parent and becomes the scroll area's property in `setWidget`.
// `_linhas` is built on `_lista`, so `_lista` must stay declared before it in the class.
PainelProblemas::PainelProblemas(CodigoController& controlador, const QString& indisponivel, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _indisponivel(indisponivel),
      _aviso(new Rotulo(QString(), fonteInterface(12.5), &Paleta::textoSuave, this)),
      _rolagem(new QScrollArea(this)), _lista(new QWidget), _linhas(new QVBoxLayout(_lista)) {
  setMaximumHeight(alturaMaxima);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 1, 0, 0);
  coluna->setSpacing(0);
  _aviso->setWordWrap(true);
  // The 8 pixels above and the 8 below are the 16 added to the minimum height.
  _aviso->setContentsMargins(12, 8, 12, 8);
  // Wrapped at its narrowest, the notice would ask for many lines; one is all it may keep from the
  // editor above it.
  _aviso->setMinimumHeight(_aviso->fontMetrics().height() + 16);
  coluna->addWidget(_aviso);
  _linhas->setContentsMargins(0, 4, 0, 4);
  _linhas->setSpacing(0);
  // This stretch keeps a short list at the top. It stays the layout's last item for good, and
  // `_reconstruir` counts on it.
  _linhas->addStretch(1);
  _rolagem->setWidget(_lista);
  _rolagem->setWidgetResizable(true);
  _rolagem->setFrameShape(QFrame::NoFrame);
  _rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _rolagem->viewport()->setAutoFillBackground(false);
  _lista->setAutoFillBackground(false);
  coluna->addWidget(_rolagem);
  connect(&_controlador, &CodigoController::mudou, this, &PainelProblemas::_atualizar);
  // Sets the first state directly, since no signal has arrived yet.
  _reconstruir();
}

void PainelProblemas::setIndisponivel(const QString& indisponivel) {
  if (indisponivel == _indisponivel)
    return;
  _indisponivel = indisponivel;
  _reconstruir();
}

// When the diagnostics are equal the existing rows stay, and with them the scroll position.
void PainelProblemas::_atualizar() {
  if (_controlador.diagnosticos() != _mostrados)
    _reconstruir();
}

void PainelProblemas::_reconstruir() {
  _mostrados = _controlador.diagnosticos();
  // Stops at one item, the trailing stretch. `takeAt` hands over the layout item, and deleting
  // that does not delete its widget, so both are deleted here.
  while (_linhas->count() > 1) {
    QLayoutItem* item = _linhas->takeAt(0);
    delete item->widget();
    delete item;
  }
  if (_mostrados.isEmpty() && _indisponivel.isEmpty()) {
    hide();
    return;
  }
  _aviso->setVisible(_mostrados.isEmpty());
  _rolagem->setVisible(!_mostrados.isEmpty());
  if (_mostrados.isEmpty()) {
    _aviso->setText(_indisponivel);
  }
  // Index i lies before the stretch, so the rows keep the order of the list.
  for (qsizetype i = 0; i < _mostrados.size(); ++i)
    _linhas->insertWidget(static_cast<int>(i), new LinhaProblema(_mostrados[i], _controlador, _lista));
  show();
}

void PainelProblemas::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter painter(this);
  painter.fillRect(rect(), p.superficie);
  // The layout's top margin of 1 leaves this row of pixels free for the border.
  painter.fillRect(QRect(0, 0, width(), 1), p.borda);
}

// Rows copy their colours from the palette when they are built, so a visible panel has to build
// them again.
void PainelProblemas::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::PaletteChange && isVisible())
    _reconstruir();
}
