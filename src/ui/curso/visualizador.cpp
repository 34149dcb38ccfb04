#include "ui/curso/visualizador.h"

#include "ui/componentes/caixa.h"
#include "ui/componentes/moldura.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/narracao.h"
#include "ui/curso/rolagem.h"
#include "ui/curso/vista_codigo.h"
#include "ui/curso/vista_console.h"
#include "ui/curso/vista_paineis.h"
#include "ui/tema/paleta.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal raio = 12;
// Where there is room, the code view takes 6 parts of the middle row and the panels 5.
constexpr int partesCodigo = 6;
constexpr int partesPaineis = 5;
// The console takes at most this share of the panels' column; beyond it, it scrolls.
constexpr double parteConsole = 0.45;

} // namespace

Visualizador::Visualizador(EstadoVisualizador::Fonte fonte, std::function<void()> aoPassar,
                           std::function<void()> aoTerminar, QWidget* pai)
    : QWidget(pai), _estado(std::move(fonte), std::move(aoPassar), std::move(aoTerminar)),
      _narracao(new Narracao(this)), _areaCodigo(new QScrollArea(this)), _codigo(new VistaCodigo),
      _areaPaineis(new QScrollArea(this)), _paineis(new VistaPaineis), _areaConsole(new QScrollArea(this)),
      _console(new VistaConsole), _controles(new ControlesVisualizador(_estado, this)) {
  setObjectName(QStringLiteral("visualizador"));
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(altura);
  montarRolagem(*_areaCodigo, _codigo, true);
  _areaCodigo->viewport()->installEventFilter(_codigo);
  montarRolagem(*_areaPaineis, _paineis);
  montarRolagem(*_areaConsole, _console);
  _areaCodigo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  _areaPaineis->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  _areaConsole->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // New output lands at the bottom: the console follows it.
  connect(_areaConsole->verticalScrollBar(), &QScrollBar::rangeChanged, this,
          [this](int, int maximo) { _areaConsole->verticalScrollBar()->setValue(maximo); });

  auto* divisor = new Caixa(this);
  divisor->setFixedWidth(1);
  divisor->setFundo(Tinta(&Paleta::borda));
  _direita = new QVBoxLayout;
  _direita->setContentsMargins(0, 0, 0, 0);
  _direita->setSpacing(0);
  _direita->addWidget(_areaPaineis, 1);
  _direita->addWidget(_areaConsole);
  _meio = new QHBoxLayout;
  _meio->setContentsMargins(0, 0, 0, 0);
  _meio->setSpacing(0);
  _meio->addWidget(_areaCodigo, partesCodigo);
  _meio->addWidget(divisor);
  _meio->addLayout(_direita, partesPaineis);

  auto* coluna = new QVBoxLayout(this);
  // Inside the 1-pixel border.
  coluna->setContentsMargins(1, 1, 1, 1);
  coluna->setSpacing(0);
  coluna->addWidget(_narracao);
  coluna->addLayout(_meio, 1);
  coluna->addWidget(_controles);

  // Its keys act wherever the focus is inside it: a focused button or the slider would otherwise
  // take Space as a press and the arrows as moves of the focus.
  for (QWidget* filho : findChildren<QWidget*>())
    if (filho->focusPolicy() != Qt::NoFocus)
      filho->installEventFilter(this);

  connect(&_estado, &EstadoVisualizador::mudou, this, &Visualizador::_mostrar);
  _mostrar();
}

void Visualizador::ajustarAltura(int disponivel) {
  setFixedHeight(std::clamp(disponivel, alturaMinima, altura));
}

void Visualizador::_mostrar() {
  const std::pair<int, int> identidade{_estado.semente(), _estado.passoAtual()};
  const Passo& passo = _estado.passo();
  _narracao->mostrar(passo, _estado.passoAtual(), _estado.totalPassos(), identidade);
  _codigo->mostrar(_estado.roteiro(), passo, identidade);
  _paineis->mostrar(passo, identidade);
  _console->mostrar(passo.console);
  _controles->atualizar();
  _dividir();
  reajustarRolagem(*_codigo);
  const QRect linhas = _codigo->retanguloLinha(passo.linha).united(_codigo->retanguloLinha(passo.ate));
  // The step's lines from their start: a line wider than the view is read from its left.
  _areaCodigo->horizontalScrollBar()->setValue(0);
  _areaCodigo->ensureVisible(0, linhas.center().y(), 0, linhas.height() / 2 + 24);
}

// The code first gets the width that shows its widest line whole (a lit line grows only as far as
// the view allows), as long as the panels keep their minimum; where the row is wider, the usual
// shares.
void Visualizador::_dividir() {
  // Inside the border, less the divider.
  const int linha = width() - 3;
  const bool barra = _codigo->sizeHint().height() > _areaCodigo->height();
  const int natural =
      _codigo->sizeHint().width() + (barra ? _areaCodigo->verticalScrollBar()->sizeHint().width() : 0);
  const int codigo = std::max(linha * partesCodigo / (partesCodigo + partesPaineis),
                              std::min(natural, linha - larguraMinimaPaineis));
  // Both sides ignore their size hints: the stretch factors share the row out exactly.
  _meio->setStretchFactor(_areaCodigo, std::max(codigo, 1));
  _meio->setStretchFactor(_direita, std::max(linha - codigo, 1));

  const int coluna = height() - 2 - _narracao->sizeHint().height() - _controles->sizeHint().height();
  const int console = _console->heightForWidth(std::max(linha - codigo, 1));
  const int teto = std::max(_console->alturaMinima(), static_cast<int>(coluna * parteConsole));
  _areaConsole->setFixedHeight(std::clamp(console, _console->alturaMinima(), teto));
}

bool Visualizador::_teclas(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  switch (e.key()) {
  case Qt::Key_Space: _estado.alternar(); return true;
  case Qt::Key_Right: _estado.passoManual(1); return true;
  case Qt::Key_Left: _estado.passoManual(-1); return true;
  case Qt::Key_Home: _estado.recomecar(); return true;
  case Qt::Key_End: _estado.irAoFim(); return true;
  default: return false;
  }
}

void Visualizador::keyPressEvent(QKeyEvent* e) {
  if (_teclas(*e))
    e->accept();
  else
    QWidget::keyPressEvent(e);
}

void Visualizador::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  Q_EMIT focoRecebido();
}

bool Visualizador::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress && _teclas(static_cast<const QKeyEvent&>(*e)))
    return true;
  if (e->type() == QEvent::FocusIn)
    Q_EMIT focoRecebido();
  return QWidget::eventFilter(alvo, e);
}

void Visualizador::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Covered by another screen (not a minimised window): nothing plays where no one sees it.
  if (!e->spontaneous())
    _estado.pausar();
}

void Visualizador::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _dividir();
}

void Visualizador::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintarMoldura(pintor, *this, raio);
}
