/*
 * Reveals a list of lines in a read-only text box, a few per timer tick, on a background it paints
 * itself. mostrar() stores the list and starts the timer, _tique() works out how far to go, and
 * _revelarAte() appends the text. The count of lines already written, _visiveis, links them:
 * writing resumes from it, so whoever clears the text must also set it to zero.
 */
#include "ui/treino/terminal.h"

#include "state/treino_controller.h"
#include "ui/componentes/barra_rolagem.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int linhasPorVez = 20;

} // namespace

Terminal::Terminal(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _texto(new QTextEdit(this)), _digitacao(new QTimer(this)) {
  setFixedHeight(altura);
  auto* titulo = new Rotulo(QStringLiteral("TERMINAL"), comEspacamento(fonteInterface(10.5, 600), 1.2),
                            Tinta::fixa(QColor::fromRgb(0xFF7F93A6)), this);
  _texto->setReadOnly(true);
  _texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  _texto->setFrameShape(QFrame::NoFrame);
  _texto->setLineWrapMode(QTextEdit::NoWrap);
  _texto->setFont(estiloMono(QColor(), 12.5).fonte);
  // The text box and its viewport leave their background unfilled so that the one drawn in
  // paintEvent shows through.
  _texto->viewport()->setAutoFillBackground(false);
  _texto->setAutoFillBackground(false);
  _texto->document()->setDocumentMargin(0);
  _texto->setCursorWidth(0);
  _texto->installEventFilter(this);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(16, 10, 8, 8);
  coluna->setSpacing(6);
  coluna->addWidget(titulo);
  coluna->addWidget(_texto, 1);
  BarraRolagem::aplicar(*_texto, &Paleta::terminalApagado);
  // Like a real terminal it follows its output, so the summary line at the end is in view.
  QScrollBar* barra = _texto->verticalScrollBar();
  connect(barra, &QScrollBar::rangeChanged, barra, [barra](int, int maximo) { barra->setValue(maximo); });
  _digitacao->setInterval(intervaloMs);
  connect(_digitacao, &QTimer::timeout, this, &Terminal::_tique);
}

void Terminal::mostrar(const std::vector<LinhaTerminal>& linhas, bool novaLista) {
  // An unchanged list leaves the text, the selection and any typing in progress alone.
  if (linhas == _linhas && !novaLista)
    return;
  _linhas = linhas;
  _digitacao->stop();
  _texto->clear();
  _visiveis = 0;
  // isVisible() is also false when a parent is hidden, so a terminal on a page out of view fills
  // at once and starts no timer.
  if (!isVisible()) {
    _revelarAte(static_cast<int>(_linhas.size()));
    return;
  }
  if (!_linhas.empty())
    _digitacao->start();
}

void Terminal::setRaioInferior(qreal raio) {
  _raioInferior = raio;
  update();
}

// The parameter hides the class constant `altura`; values under alturaMinima are raised to it.
void Terminal::setAltura(int altura) {
  setFixedHeight(std::max(altura, alturaMinima));
}

bool Terminal::eventFilter(QObject* alvo, QEvent* e) {
  // Selectable by the keyboard, the text shows its caret only while the keyboard is there. Asked of
  // the focus itself: a Tab passing over the terminal moves the focus on before its FocusIn arrives.
  if (alvo == _texto && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    _texto->setCursorWidth(_texto->hasFocus() ? 1 : 0);
  return QWidget::eventFilter(alvo, e);
}

bool Terminal::digitando() const {
  return _digitacao->isActive();
}

QString Terminal::texto() const {
  return _texto->toPlainText();
}

void Terminal::_tique() {
  const int total = static_cast<int>(_linhas.size());
  // Rounds up, so a list needs at most 20 ticks: 45 lines give (45 + 19) / 20 = 3 per tick and
  // finish in 15 ticks, while 7 lines give 1 per tick and finish in 7.
  const int passo = std::max(1, (total + linhasPorVez - 1) / linhasPorVez);
  // The cap matters on the last tick, when a full step could run past the end of the list.
  _revelarAte(std::min(total, _visiveis + passo));
  _controlador.somBoot();
  if (_visiveis >= total)
    _digitacao->stop();
}

// Appends lines _visiveis to n - 1 and leaves the earlier ones as they are. `n` must not exceed
// the size of _linhas, which is indexed unchecked.
void Terminal::_revelarAte(int n) {
  const Paleta& p = Paleta::de(this);
  QTextCursor cursor(_texto->document());
  cursor.movePosition(QTextCursor::End);
  QTextBlockFormat bloco;
  bloco.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
  for (int i = _visiveis; i < n; ++i) {
    QTextCharFormat letra;
    letra.setForeground(corDaLinha(p, _linhas[i].tipo));
    // A cleared document still holds one empty block. The first line formats and uses it;
    // inserting a block there would leave a blank line on top.
    if (i == 0)
      cursor.setBlockFormat(bloco);
    else
      cursor.insertBlock(bloco);
    cursor.insertText(_linhas[i].texto, letra);
  }
  _visiveis = n;
}

void Terminal::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  QPainterPath caixa;
  const QRectF r = rect();
  // Limits the radius to half the height, so the curves of the right and left sides cannot start
  // above the middle.
  const qreal raio = std::min(_raioInferior, r.height() / 2);
  caixa.moveTo(r.topLeft());
  caixa.lineTo(r.topRight());
  caixa.lineTo(r.right(), r.bottom() - raio);
  // The corner itself is the control point of the curve, which bends the outline towards it
  // without reaching it.
  caixa.quadTo(r.bottomRight(), QPointF(r.right() - raio, r.bottom()));
  caixa.lineTo(r.left() + raio, r.bottom());
  caixa.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - raio));
  caixa.closeSubpath();
  pintor.fillPath(caixa, p.terminalFundo);
}

void Terminal::showEvent(QShowEvent* e) {
  // Hiding does not stop the timer, so a typing still active here simply goes on.
  QWidget::showEvent(e);
  // A terminal that comes into view shows its lines at once.
  if (!_digitacao->isActive() && _visiveis < static_cast<int>(_linhas.size()))
    _revelarAte(static_cast<int>(_linhas.size()));
}

void Terminal::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) {
    // The colours of the lines come from the palette: write them again.
    const int n = _visiveis;
    // The count is saved before the reset and written back in full, so a typing in progress
    // continues from the same line.
    _texto->clear();
    _visiveis = 0;
    _revelarAte(n);
  }
}
