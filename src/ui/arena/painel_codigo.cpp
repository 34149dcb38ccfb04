/*
 * Builds the arena's code side as two stacks that switch together: the body shows the editing page
 * or the live view, and the footer shows the editing bar or the battle bar. The widgets are built
 * once, in the constructor, and atualizar() then copies the arena's state onto them. Buttons and
 * editor requests leave the widgets alone and call EstadoArena, so their outcome shows at the next
 * atualizar(). An event filter on the editing page divides its height between editor and problems.
 */
#include "ui/arena/painel_codigo.h"

#include "editor/codigo_controller.h"
#include "runner/servico_diagnosticos.h"
#include "state/treino_controller.h"
#include "ui/arena/codigo_ao_vivo.h"
#include "ui/arena/estado_arena.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/botao_rotulado.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/rotulo.h"
#include "ui/editor/code_editor.h"
#include "ui/editor/painel_problemas.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int alturaCabecalho = 40;
// The problems list never gets less than one row.
constexpr int alturaMinimaProblemas = 44;

QHBoxLayout* linhaDe(QWidget* w, int esquerda, int direita) {
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(esquerda, 8, direita, 8);
  l->setSpacing(8);
  return l;
}

Caixa* barra(QWidget* pai, Qt::Edges bordas) {
  auto* b = new Caixa(pai);
  b->setBordas(bordas);
  return b;
}

} // namespace

// The order matters at the end: atualizar() uses the labels, both stacks and the buttons without
// null checks, so the header and the bars have to exist before it runs.
PainelCodigo::PainelCodigo(EstadoArena& estado, QWidget* pai) : QWidget(pai), _estado(estado) {
  _edicao = new QWidget(this);
  _editor = new CodeEditor(_estado.codigo(), _edicao);
  _problemas = new PainelProblemas(_estado.codigo(), QString(), _edicao);
  auto* edicao = new QVBoxLayout(_edicao);
  edicao->setContentsMargins(0, 0, 0, 0);
  edicao->setSpacing(0);
  edicao->addWidget(_editor, 1);
  edicao->addWidget(_problemas);
  // Watches the page rather than the panel, because the limit on the problems depends on a height
  // without header and footer.
  _edicao->installEventFilter(this);
  _aoVivo = new CodigoAoVivo(this);
  // Made without a parent because addLayout() below takes it over; the same goes for _rodape.
  _corpo = new QStackedLayout;
  _corpo->addWidget(_edicao);
  _corpo->addWidget(_aoVivo);

  // In the arena, validating and running both mean starting the fight, as the button does.
  const auto lutar = [this] { TreinoController::semEsperar(_estado.lutar()); };
  connect(_editor, &CodeEditor::validarPedido, this, lutar);
  connect(_editor, &CodeEditor::executarPedido, this, lutar);

  _rodapeEdicao = _barraEdicao();
  _rodapeBatalha = _barraBatalha();
  _rodape = new QStackedLayout;
  _rodape->addWidget(_rodapeEdicao);
  _rodape->addWidget(_rodapeBatalha);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);
  coluna->addWidget(_cabecalho());
  coluna->addLayout(_corpo, 1);
  coluna->addLayout(_rodape);
  atualizar();
}

QWidget* PainelCodigo::_cabecalho() {
  Caixa* c = barra(this, Qt::BottomEdge);
  c->setFixedHeight(alturaCabecalho);
  _titulo = new Rotulo(QString(), comEspacamento(fonteInterface(11, 600), 1.1), &Paleta::textoSuave, c);
  _linha = new Rotulo(QString(), estiloMono(QColor(), 12).fonte, &Paleta::destaque, c);
  QHBoxLayout* l = linhaDe(c, 16, 14);
  l->addWidget(_titulo);
  l->addStretch(1);
  l->addWidget(_linha);
  return c;
}

QWidget* PainelCodigo::_barraEdicao() {
  Caixa* b = barra(this, Qt::TopEdge);
  _lutar = new BotaoRotulado(
      QStringLiteral("Lutar!"), [this] { TreinoController::semEsperar(_estado.lutar()); },
      CoresBotao{Tinta(&Paleta::destaque), Tinta(&Paleta::sobreDestaque), std::nullopt},
      QStringLiteral("sports_martial_arts"), BotaoRotulado::LadoIcone::antes, b);
  _restaurar = new BotaoRotulado(
      QStringLiteral("Restaurar código"), [this] { _estado.restaurarCodigo(); },
      CoresBotao{std::nullopt, Tinta(&Paleta::textoSuave), std::nullopt}, QString(),
      BotaoRotulado::LadoIcone::antes, b);
  auto* atalho = new Rotulo(QStringLiteral("Ctrl + Enter luta"), estiloMono(QColor(), 11.5).fonte,
                            &Paleta::textoSuave, b);
  QHBoxLayout* l = linhaDe(b, 12, 14);
  l->addWidget(_lutar);
  l->addWidget(_restaurar);
  l->addStretch(1);
  l->addWidget(atalho);
  return b;
}

QWidget* PainelCodigo::_barraBatalha() {
  Caixa* b = barra(this, Qt::TopEdge);
  // Pause and continue are two buttons over the same toggle; atualizar() shows at most one of
  // them, chosen by whether the battle is paused.
  _pausar = new BotaoIcone(
      QStringLiteral("pause"), QStringLiteral("Pausar"), [this] { _estado.alternarPausa(); }, b);
  _continuar = new BotaoIcone(
      QStringLiteral("play_arrow"), QStringLiteral("Continuar"), [this] { _estado.alternarPausa(); }, b);
  _pular = new BotaoIcone(
      QStringLiteral("skip_next"), QStringLiteral("Pular para o fim"), [this] { _estado.pularParaFim(); }, b);
  _velocidade = new BotaoRotulado(
      QStringLiteral("1x"), [this] { _estado.alternarRapido(); },
      CoresBotao{std::nullopt, Tinta(&Paleta::texto), std::nullopt}, QString(),
      BotaoRotulado::LadoIcone::antes, b);
  _velocidade->setFont(estiloMono(QColor(), 13, 600).fonte);
  _editar = new BotaoRotulado(
      QStringLiteral("Editar código"), [this] { _estado.editar(); },
      CoresBotao{std::nullopt, Tinta(&Paleta::texto), Tinta(&Paleta::borda)}, QStringLiteral("edit"),
      BotaoRotulado::LadoIcone::antes, b);
  QHBoxLayout* l = linhaDe(b, 12, 14);
  l->addWidget(_pausar);
  l->addWidget(_continuar);
  l->addWidget(_pular);
  l->addWidget(_velocidade);
  l->addStretch(1);
  l->addWidget(_editar);
  return b;
}

void PainelCodigo::atualizar() {
  const Modo modo = _estado.modo();
  const bool editando = modo == Modo::editando;
  const EventoArena* atual = _estado.eventoAtual();
  _titulo->setText(editando ? QStringLiteral("SEU CÓDIGO") : QStringLiteral("EXECUTANDO"));
  _titulo->setTinta(editando ? Tinta(&Paleta::textoSuave) : Tinta(&Paleta::destaque));
  const qint64 linha = atual ? atual->linha : 0;
  _linha->setVisible(!editando && linha > 0);
  _linha->setText(QStringLiteral("linha %1").arg(linha));

  _corpo->setCurrentWidget(editando ? _edicao : static_cast<QWidget*>(_aoVivo));
  // Back from a battle, the keys go to the code again.
  if (editando && !_editando && isVisible())
    _editor->setFocus(Qt::OtherFocusReason);
  // Updated only after the focus test, which needs the previous mode. It starts true, so the
  // constructor's call doesn't take the focus, and neither do later calls while editing goes on.
  _editando = editando;
  if (!editando)
    _aoVivo->definir(_estado.codigoDaBatalha(), linha, atual && atual->t == u"erro");
  _problemas->setIndisponivel(_estado.diagnosticos().indisponivel().value_or(QString()));

  _rodape->setCurrentWidget(editando ? _rodapeEdicao : _rodapeBatalha);
  _lutar->setGirando(_estado.verificando());
  // While the check runs the button holds an empty action, so a click on it can't start a second
  // fight; the first call after the check puts the action back.
  _lutar->setAcao(_estado.verificando() ? std::function<void()>()
                                        : [this] { TreinoController::semEsperar(_estado.lutar()); });
  // A mode that is neither editing nor running hides the three playback buttons and leaves speed
  // and edit in the battle bar.
  const bool rodando = modo == Modo::rodando;
  _pausar->setVisible(rodando && !_estado.pausado());
  _continuar->setVisible(rodando && _estado.pausado());
  _pular->setVisible(rodando);
  _velocidade->setText(_estado.rapido() ? QStringLiteral("2,5x") : QStringLiteral("1x"));
  // The two texts differ in width, so the layout has to ask for the size again.
  _velocidade->updateGeometry();
}

bool PainelCodigo::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == _edicao && e->type() == QEvent::Resize) {
    // Up to almost half the body, as long as the editor keeps its lines.
    const int altura = _edicao->height();
    const int livre = altura - linhasMinimas * CodeEditor::alturaLinha - 2 * _editor->frameWidth() - 8;
    // The upper bound is 9/20 of the page: at 600 pixels it is 270, so 350 spare pixels give 270
    // and 20 give the minimum of 44. Below 98 pixels that share falls under 44, and the inner max
    // lifts it back, because std::clamp needs a low bound not above the high one.
    _problemas->setMaximumHeight(
        std::clamp(livre, alturaMinimaProblemas, std::max(alturaMinimaProblemas, altura * 9 / 20)));
  }
  return QWidget::eventFilter(alvo, e);
}

void PainelCodigo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Paleta::de(this).superficie);
}
