/*
 * Records a program in the background and swaps between a notice page and a replay page as the
 * result comes in. Each attempt starts in _gravar, which resets the screen and launches
 * _gravarAgora; that coroutine instruments the program, runs it, and ends in _mostrar or _falhar.
 * A new attempt can start while an older one is still waiting, so each carries a number, and a
 * reply whose number is no longer current is dropped without touching the screen.
 */
#include "ui/passos/tela_passos.h"

#include "passos/gravacao.h"
#include "passos/narracao_passos.h"
#include "passos/roteiro_passos.h"
#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/foco.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/visualizador.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>

namespace {

// The limit button's text: the limit in force.
QString rotuloDoLimite(int limite) {
  return QStringLiteral("Limite: %1 passos").arg(comMilhares(limite));
}

// Names the limit a click would switch to, not the one in force, so its test must match the one in
// _trocarLimite.
QString dicaDoLimite(int limite) {
  return limite == limiteLongoDePassos
             ? QStringLiteral("Gravar de novo com até %1 passos").arg(comMilhares(limitePadraoDePassos))
             : QStringLiteral("Gravar de novo com até %1 passos").arg(comMilhares(limiteLongoDePassos));
}

} // namespace

TelaPassos::TelaPassos(ServicoDiagnosticos& servico, PedidoGravacao pedido, QString titulo, QWidget* pai)
    : QWidget(pai), _servico(servico), _pedido(std::move(pedido)),
      _titulo(new Rotulo(std::move(titulo), fonteInterface(20, 700), &Paleta::texto)),
      _limite(new Botao(
          QString(), [this] { _trocarLimite(); }, EstiloBotao::contorno)),
      _girador(new Girador(22, 2.5)),
      _situacao(new Rotulo(QString(), fonteInterface(15), &Paleta::textoSuave)),
      _tentar(new Botao(
          QStringLiteral("Tentar de novo"), [this] { _gravar(); }, EstiloBotao::primario)),
      _lugarVisualizador(new QVBoxLayout) {
  setObjectName(QStringLiteral("telaPassos"));
  auto* voltar = new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Voltar (Esc)"), [this] {
    if (Navegador* n = Navegador::de(this))
      n->voltar();
  });
  voltar->setObjectName(QStringLiteral("voltar"));
  _limite->setCompacto();
  _titulo->setWordWrap(true);
  auto* topo = new QHBoxLayout;
  topo->setSpacing(12);
  topo->addWidget(voltar);
  topo->addWidget(_titulo, 1);
  topo->addWidget(_limite);

  auto* aviso = new QWidget;
  auto* centro = new QVBoxLayout(aviso);
  centro->setSpacing(14);
  centro->addStretch(1);
  centro->addWidget(_girador, 0, Qt::AlignHCenter);
  _situacao->setWordWrap(true);
  _situacao->setAlignment(Qt::AlignHCenter);
  _situacao->setTextInteractionFlags(Qt::TextSelectableByMouse);
  centro->addWidget(_situacao);
  centro->addWidget(_tentar, 0, Qt::AlignHCenter);
  centro->addStretch(2);

  auto* lugar = new QWidget;
  _lugarVisualizador->setContentsMargins(0, 0, 0, 0);
  lugar->setLayout(_lugarVisualizador);

  // The page order matters: _gravar and _falhar select index 0, the notice, and _mostrar selects
  // index 1, the visualiser.
  _estados = new QStackedLayout;
  _estados->addWidget(aviso);
  _estados->addWidget(lugar);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(24, 16, 24, 20);
  coluna->setSpacing(14);
  coluna->addLayout(topo);
  coluna->addLayout(_estados, 1);
  // Comes last because it uses the labels, buttons and pages set up above.
  _gravar();
}

TelaPassos::~TelaPassos() = default;

void TelaPassos::_trocarLimite() {
  _pedido.limite = _pedido.limite == limiteLongoDePassos ? limitePadraoDePassos : limiteLongoDePassos;
  _gravar();
}

void TelaPassos::_gravar() {
  // Raising the number makes any recording still under way stale: if attempt 1 is waiting when
  // this becomes 2, its reply fails the comparison with `_vez`.
  const int vez = ++_vez;
  _gravando = true;
  _limite->setText(rotuloDoLimite(_pedido.limite));
  _limite->setToolTip(dicaDoLimite(_pedido.limite));
  _girador->show();
  _tentar->hide();
  _situacao->setTinta(&Paleta::textoSuave);
  _situacao->setText(QStringLiteral("Preparando o programa…"));
  _estados->setCurrentIndex(0);
  if (_visualizador) {
    _visualizador->hide();
    _visualizador->deleteLater();
    // Deletion waits for the event loop, so the pointer is cleared now to keep visualizador() from
    // returning a dying widget.
    _visualizador = nullptr;
  }
  // Drops only this screen's share; the old visualiser's step function holds its own until it is
  // destroyed.
  _gravacao.reset();
  TreinoController::semEsperar(_gravarAgora(vez));
}

QCoro::Task<> TelaPassos::_gravarAgora(int vez) {
  // The screen may be destroyed during a co_await, so `self` must be tested before any member is
  // used after one.
  const QPointer<TelaPassos> self(this);
  // A copy, because _trocarLimite can change `_pedido` while this attempt is suspended.
  const PedidoGravacao pedido = _pedido;
  std::shared_ptr<Gravacao> gravacao;
  try {
    ProgramaInstrumentado programa = co_await instrumentarPrograma(_servico, pedido);
    if (!self || self->_vez != vez)
      co_return;
    _situacao->setText(QStringLiteral("Executando e gravando cada passo…"));
    // The task and its options are made in statements of their own: GCC 12 may destroy the
    // argument objects of a call written inside a co_await twice (here the path to Node.js).
    const OpcoesGravacao opcoes;
    QCoro::Task<Gravacao> gravando = gravarInstrumentado(std::move(programa), pedido, opcoes);
    gravacao = std::make_shared<Gravacao>(co_await std::move(gravando));
  } catch (const std::exception& e) {
    // An error from a replaced attempt, or for a screen already gone, is dropped like a late
    // result.
    if (self && self->_vez == vez)
      self->_falhar(QStringLiteral("Não deu para gravar a execução: %1.").arg(QString::fromUtf8(e.what())));
    co_return;
  }
  if (!self || self->_vez != vez)
    co_return;
  // A recording that reports no failure but has no steps also counts as failed, with a general
  // message in place of a reason.
  if (gravacao->falha || gravacao->passos.empty())
    _falhar(gravacao->falha.value_or(QStringLiteral("A gravação não trouxe nenhum passo.")));
  else
    _mostrar(std::move(gravacao));
}

void TelaPassos::_falhar(const QString& motivo) {
  _gravando = false;
  _girador->hide();
  _situacao->setTinta(&Paleta::falha);
  _situacao->setText(motivo);
  _tentar->show();
  _estados->setCurrentIndex(0);
  Q_EMIT gravada();
}

void TelaPassos::_mostrar(std::shared_ptr<const Gravacao> gravacao) {
  _gravando = false;
  _gravacao = gravacao;
  // The step function shares ownership of the recording, so the steps stay valid for as long as
  // the visualiser can ask for them. Each step is built when requested, from its index.
  EstadoVisualizador::Sequencia sequencia{
      gravacao->codigo, static_cast<int>(gravacao->passos.size()),
      [gravacao](int k) { return passoDoRoteiro(*gravacao, static_cast<size_t>(k)); }};
  _visualizador = new Visualizador(std::move(sequencia), nullptr, nullptr);
  // Here it takes the whole page below the title, however tall.
  _visualizador->setMinimumHeight(Visualizador::alturaMinima);
  _visualizador->setMaximumHeight(QWIDGETSIZE_MAX);
  // Clicking the screen's buttons leaves the keys with it.
  foco::marcarLugar(*_visualizador);
  _lugarVisualizador->addWidget(_visualizador);
  _estados->setCurrentIndex(1);
  // Done after the page switch, so the visualiser is on the current page when it receives the
  // focus.
  _visualizador->setFocus(Qt::OtherFocusReason);
  Q_EMIT gravada();
}

// Navegador::de starts at the parent, so `lugar` itself is tested first. A null `lugar` gives
// null.
Navegador* pilhaDeTelas(QWidget* lugar) {
  auto* navegador = qobject_cast<Navegador*>(lugar);
  return navegador ? navegador : Navegador::de(lugar);
}

TelaPassos* abrirPassos(QWidget* lugar, ServicoDiagnosticos& servico, PedidoGravacao pedido, QString titulo) {
  Navegador* navegador = pilhaDeTelas(lugar);
  if (!navegador)
    return nullptr;
  auto* tela = new TelaPassos(servico, std::move(pedido), std::move(titulo));
  navegador->empilhar(tela);
  return tela;
}
