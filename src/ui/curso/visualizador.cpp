#include "ui/curso/visualizador.h"

#include "ui/componentes/caixa.h"
#include "ui/componentes/moldura.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/narracao.h"
#include "ui/curso/rolagem.h"
#include "ui/curso/vista_codigo.h"
#include "ui/curso/vista_paineis.h"
#include "ui/tema/paleta.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr qreal raio = 12;
// The code view takes 6 parts of the middle row and the panels 5.
constexpr int partesCodigo = 6;
constexpr int partesPaineis = 5;

} // namespace

Visualizador::Visualizador(EstadoVisualizador::Gerador gerador, std::function<void()> aoPassar,
                           std::function<void()> aoTerminar, QWidget* pai)
    : QWidget(pai), _estado(std::move(gerador), std::move(aoPassar), std::move(aoTerminar)),
      _narracao(new Narracao(this)), _areaCodigo(new QScrollArea(this)), _codigo(new VistaCodigo),
      _areaPaineis(new QScrollArea(this)), _paineis(new VistaPaineis),
      _controles(new ControlesVisualizador(_estado, this)) {
  setObjectName(QStringLiteral("visualizador"));
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(altura);
  montarRolagem(*_areaCodigo, _codigo, true);
  _areaCodigo->viewport()->installEventFilter(_codigo);
  montarRolagem(*_areaPaineis, _paineis);
  for (QScrollArea* area : {_areaCodigo, _areaPaineis})
    area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

  auto* divisor = new Caixa(this);
  divisor->setFixedWidth(1);
  divisor->setFundo(Tinta(&Paleta::borda));
  auto* meio = new QHBoxLayout;
  meio->setContentsMargins(0, 0, 0, 0);
  meio->setSpacing(0);
  meio->addWidget(_areaCodigo, partesCodigo);
  meio->addWidget(divisor);
  meio->addWidget(_areaPaineis, partesPaineis);

  auto* coluna = new QVBoxLayout(this);
  // Inside the 1-pixel border.
  coluna->setContentsMargins(1, 1, 1, 1);
  coluna->setSpacing(0);
  coluna->addWidget(_narracao);
  coluna->addLayout(meio, 1);
  coluna->addWidget(_controles);

  connect(&_estado, &EstadoVisualizador::mudou, this, &Visualizador::_mostrar);
  _mostrar();
}

void Visualizador::_mostrar() {
  const std::pair<int, int> identidade{_estado.semente(), _estado.passoAtual()};
  const Passo& passo = _estado.passo();
  _narracao->mostrar(passo, _estado.passoAtual(), _estado.totalPassos(), identidade);
  _codigo->mostrar(_estado.roteiro(), passo, identidade);
  _paineis->mostrar(passo, identidade);
  _controles->atualizar();
  reajustarRolagem(*_codigo);
  const QRect linhas = _codigo->retanguloLinha(passo.linha).united(_codigo->retanguloLinha(passo.ate));
  _areaCodigo->ensureVisible(0, linhas.center().y(), 0, linhas.height() / 2 + 24);
  // What was just printed is worth seeing, even below a long memory panel.
  if (passo.console.size() != _linhasImpressas) {
    _linhasImpressas = passo.console.size();
    const QRect console = _paineis->retanguloConsole();
    _areaPaineis->ensureVisible(console.center().x(), console.bottom(), 0, 8);
  }
}

bool Visualizador::_teclas(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  switch (e.key()) {
  case Qt::Key_Space: _estado.alternar(); return true;
  case Qt::Key_Right: _estado.passoManual(1); return true;
  case Qt::Key_Left: _estado.passoManual(-1); return true;
  default: return false;
  }
}

void Visualizador::keyPressEvent(QKeyEvent* e) {
  if (_teclas(*e))
    e->accept();
  else
    QWidget::keyPressEvent(e);
}

void Visualizador::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Covered by another screen (not a minimised window): nothing plays where no one sees it.
  if (!e->spontaneous())
    _estado.pausar();
}

void Visualizador::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintarMoldura(pintor, *this, raio);
}
