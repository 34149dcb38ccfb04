/*
 * Shows the controller's visible concepts as a strip of cards that scrolls sideways and folds down
 * to its heading. A refresh rebuilds the cards only when the list of ids has changed; otherwise it
 * just hands new data to the existing ones. Arrows, wheel and dragging all act on the value of the
 * hidden horizontal scroll bar. The arrows animate it, while the wheel and a drag first stop the
 * animation so that the two do not pull against each other.
 */
#include "ui/treino/baralho.h"

#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/carta_baralho.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

Baralho::Baralho(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador),
      _esquerda(
          new Seta(QStringLiteral("chevron_left"), [this] { _rolarAte(rolagem()->value() - passoSetas); })),
      _direita(
          new Seta(QStringLiteral("chevron_right"), [this] { _rolarAte(rolagem()->value() + passoSetas); })),
      _alternar(new Seta(QStringLiteral("expand_more"),
                         [this] {
                           // Flips whatever is showing at the moment of the click.
                           _escolha = !aberto();
                           _mostrarAbertura();
                         })),
      _faixa(new QScrollArea(this)), _tira(new QWidget), _linhaCartas(new QHBoxLayout(_tira)),
      _animacao(new QVariantAnimation(this)) {
  _esquerda->setObjectName(QStringLiteral("esquerda"));
  _direita->setObjectName(QStringLiteral("direita"));
  _alternar->setObjectName(QStringLiteral("alternar"));
  auto* titulo = new Rotulo(QStringLiteral("Baralho"), fonteInterface(15, 700), &Paleta::texto);
  auto* ajuda =
      new Rotulo(QStringLiteral("Curto prazo: estabilidade abaixo de 1 dia. Médio: até 3 semanas. Longo: "
                                "acima disso. Arraste para ver mais; clique para praticar."),
                 fonteInterface(12.5), &Paleta::textoSuave);
  ajuda->setElidir(true);
  // With its width ignored and its text elided, the long help line cannot force a minimum width on
  // the deck; it takes what the title and arrows leave.
  ajuda->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* cabeca = new QHBoxLayout;
  cabeca->setSpacing(12);
  cabeca->addWidget(titulo);
  cabeca->addWidget(ajuda, 1);
  cabeca->addWidget(_alternar);
  cabeca->addWidget(_esquerda);
  cabeca->addWidget(_direita);

  _linhaCartas->setContentsMargins(0, 0, 0, 0);
  _linhaCartas->setSpacing(10);
  // This stretch stays the last item and keeps a few cards packed to the left instead of spread
  // over the strip.
  _linhaCartas->addStretch(1);
  _tira->setAutoFillBackground(false);
  _faixa->setWidget(_tira);
  // Lets the strip grow and shrink with its cards, which is what gives the scroll bar its range.
  _faixa->setWidgetResizable(true);
  _faixa->setFrameShape(QFrame::NoFrame);
  // Hidden bars still keep their range and value, and rolagem relies on both.
  _faixa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _faixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _faixa->viewport()->setAutoFillBackground(false);
  _faixa->setFixedHeight(CartaBaralho::altura);
  // Covers the gaps between the cards; each card gets the same filter when it is created.
  _faixa->viewport()->installEventFilter(this);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(6);
  // The heading's widgets were created without a parent and get this widget as theirs here.
  coluna->addLayout(cabeca);
  coluna->addWidget(_faixa);
  coluna->addStretch(1);

  _animacao->setDuration(duracaoMs);
  _animacao->setEasingCurve(QEasingCurve::OutCubic);
  connect(_animacao, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { rolagem()->setValue(v.toInt()); });
  _mostrarAbertura();
  atualizar();
}

// An unchanged default returns early, so abertoMudou is not emitted for nothing.
void Baralho::setAberturaPadrao(bool aberto) {
  if (aberto == _padrao)
    return;
  _padrao = aberto;
  _mostrarAbertura();
}

void Baralho::_mostrarAbertura() {
  const bool abrir = aberto();
  _faixa->setVisible(abrir);
  _esquerda->setVisible(abrir);
  _direita->setVisible(abrir);
  _alternar->setIcone(abrir ? QStringLiteral("expand_more") : QStringLiteral("expand_less"));
  _alternar->setToolTip(abrir ? QStringLiteral("Esconder as cartas") : QStringLiteral("Mostrar as cartas"));
  // Its least height is always the heading's, so the page's least height (and the window's) is the
  // one of a short screen, where the deck folds.
  const int cabeca = _alternar->sizeHint().height();
  setMinimumHeight(cabeca);
  setMaximumHeight(abrir ? altura : cabeca);
  updateGeometry();
  Q_EMIT abertoMudou();
}

// The height hint is the maximum set by _mostrarAbertura: the full deck when open, the heading
// alone when folded.
QSize Baralho::sizeHint() const {
  return QSize(QWidget::sizeHint().width(), maximumHeight());
}

QScrollBar* Baralho::rolagem() const {
  return _faixa->horizontalScrollBar();
}

bool Baralho::animando() const {
  return _animacao->state() == QAbstractAnimation::Running;
}

void Baralho::atualizar() {
  const std::vector<const Conceito*> visiveis = _controlador.visiveis();
  QStringList ids;
  for (const Conceito* c : visiveis)
    ids << c->id;
  // The comparison includes the order, so the same concepts in another order also cause a rebuild.
  if (ids != _ids)
    _reconstruir(ids);
  const auto sessao = _controlador.sessao();
  const auto& estados = _controlador.estados();
  // Read once, so that all the cards are measured against the same instant.
  const qint64 agora = _controlador.agora();
  for (CartaBaralho* carta : _cartas) {
    const auto estado = estados.find(carta->conceito().id);
    // A concept with no stored state gets a fresh EstadoMemoria made from its id.
    carta->setDados(estado != estados.end() ? estado->second : EstadoMemoria(carta->conceito().id),
                    sessao && sessao->conceito.id == carta->conceito().id, agora);
  }
}

void Baralho::_reconstruir(const QStringList& ids) {
  _ids = ids;
  // The cards go later: the refresh may come from one of their own clicks.
  for (CartaBaralho* carta : _cartas) {
    // Taken out of the layout at once, because the new cards are inserted by position while the
    // old ones still exist; hidden too, since deletion waits for the event loop.
    _linhaCartas->removeWidget(carta);
    carta->hide();
    carta->deleteLater();
  }
  _cartas.clear();
  for (const Conceito* c : _controlador.visiveis()) {
    // The click handler keeps the pointer c, so the concept must live as long as its card.
    auto* carta = new CartaBaralho(
        *c, [this, c] { _controlador.abrir(c); }, _tira);
    carta->installEventFilter(this);
    // The number of cards so far is the next free position, always just before the closing
    // stretch: the first card goes in at 0 and moves the stretch to 1.
    _linhaCartas->insertWidget(static_cast<int>(_cartas.size()), carta);
    _cartas.push_back(carta);
  }
}

// The target is held within the bar's range, so in a range of 0 to 150 a request for 300 stops at
// 150, and at an end nothing starts. An arrow clicked during a movement counts from the position
// reached, not from the earlier target.
void Baralho::_rolarAte(int alvo) {
  _animacao->stop();
  QScrollBar* barra = rolagem();
  const int destino = std::clamp(alvo, barra->minimum(), barra->maximum());
  if (destino == barra->value())
    return;
  _animacao->setStartValue(barra->value());
  _animacao->setEndValue(destino);
  _animacao->start();
}

bool Baralho::eventFilter(QObject* alvo, QEvent* e) {
  // Filtered on the cards as well as on the strip, so a wheel over a card never depends on
  // propagation.
  if (e->type() == QEvent::Wheel) {
    const auto* roda = static_cast<QWheelEvent*>(e);
    // A trackpad's sideways movement is the scroll area's own business.
    if (roda->angleDelta().x() != 0 || roda->pixelDelta().x() != 0)
      return false;
    // Pixel distances are preferred where the device reports them. A usual mouse notch towards the
    // user gives an angle of -120, which moves the strip 120 pixels to the right.
    const int passo = roda->pixelDelta().y() != 0 ? roda->pixelDelta().y() : roda->angleDelta().y();
    _animacao->stop();
    rolagem()->setValue(rolagem()->value() - passo);
    // The event is consumed even at the ends of the strip, so the page around it does not scroll
    // instead.
    return true;
  }
  return _arrastar(alvo, e);
}

// Tells a click from a drag. Press and release are passed on, so the card still sees them;
// movement is swallowed only once it has become a drag.
bool Baralho::_arrastar(QObject* alvo, QEvent* e) {
  switch (e->type()) {
  case QEvent::MouseButtonPress: {
    const auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton) {
      _pressionado = true;
      _arrastando = false;
      // Global coordinates, because the cards move under the pointer and positions relative to
      // them would shift during the drag.
      _origem = m->globalPosition();
      _valorInicial = rolagem()->value();
    }
    return false;
  }
  case QEvent::MouseMove: {
    const auto* m = static_cast<QMouseEvent*>(e);
    if (!_pressionado || !(m->buttons() & Qt::LeftButton))
      return false;
    const QPointF andado = m->globalPosition() - _origem;
    // manhattanLength adds both axes, so vertical movement counts towards the threshold too. Below
    // it, a slightly shaky click remains a click.
    if (!_arrastando && andado.manhattanLength() >= QApplication::startDragDistance()) {
      _arrastando = true;
      _animacao->stop();
      // The card under the pointer is no longer being clicked.
      if (auto* carta = qobject_cast<CartaBaralho*>(alvo))
        carta->setDown(false);
    }
    // Always worked out from the value at the press, so rounding does not build up: starting at
    // 200, a pointer 30 pixels to the left gives 230.
    if (_arrastando)
      rolagem()->setValue(_valorInicial - qRound(andado.x()));
    return _arrastando;
  }
  case QEvent::MouseButtonRelease:
    _pressionado = false;
    _arrastando = false;
    return false;
  default: return false;
  }
}
