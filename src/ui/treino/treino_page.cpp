/*
 * Assembles the training screen and keeps it in step with the controller. An outer stack switches
 * between waiting, start-up error and content; an inner one, within the content, switches between
 * the panels and a boot screen. Each `mudou` signal runs _atualizar(), which picks the outer page
 * and then refreshes the children. Layout is separate: _arrumar() runs on resizing and when the
 * deck opens or folds, and depends only on the height and the deck.
 */
#include "ui/treino/treino_page.h"

#include "state/treino_controller.h"
#include "ui/boot/tela_boot.h"
#include "ui/componentes/girador.h"
#include "ui/navegacao.h"
#include "ui/recuperacao/visao_recuperacao.h"
#include "ui/treino/aviso_node.h"
#include "ui/treino/baralho.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The editor panel takes 11 parts of the width and the validator 10.
constexpr int partesEditor = 11;
constexpr int partesValidador = 10;
// What the editor keeps on a short screen whose deck the learner unfolded.
constexpr int linhasComBaralho = 6;

} // namespace

TreinoPage::TreinoPage(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _estados(new QStackedLayout(this)),
      _carregando(new Girador(36, 4)), _recuperacao(new VisaoRecuperacao(controlador)) {
  auto* espera = new QWidget;
  auto* centro = new QVBoxLayout(espera);
  centro->addWidget(_carregando, 0, Qt::AlignCenter);

  // The waiting view must be added first, since _atualizar() selects it by index 0.
  _estados->addWidget(espera);
  _estados->addWidget(_recuperacao);
  _estados->addWidget(_montarConteudo());
  connect(&_controlador, &TreinoController::mudou, this, &TreinoPage::_atualizar);
  // The signal reports only later changes, so the state the controller is already in has to be
  // read here.
  _atualizar();
}

Rotulo* TreinoPage::erro() const {
  return _recuperacao->mensagem();
}

QWidget* TreinoPage::_montarConteudo() {
  _conteudo = new QWidget;
  _cabecalho = new Cabecalho(_controlador, _conteudo);
  _avisoNode = new AvisoNode(_conteudo);

  // Parented at once: a parentless page of a stacked layout would be shown as a window of its own.
  _paineis = new QWidget(_conteudo);
  _editor = new PainelEditor(_controlador, _paineis);
  _validador = new PainelValidador(_controlador, _paineis);
  // With the width hints ignored, the stretch factors alone decide the split, as far as the
  // minimum widths allow: 1050 points to share become 550 for the editor and 500 for the
  // validator.
  for (QWidget* painel : std::initializer_list<QWidget*>{_editor, _validador})
    painel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* lado = new QHBoxLayout(_paineis);
  lado->setContentsMargins(0, 0, 0, 0);
  lado->setSpacing(14);
  lado->addWidget(_editor, partesEditor);
  lado->addWidget(_validador, partesValidador);
  _area = new QStackedLayout;
  _area->addWidget(_paineis);

  _baralho = new Baralho(_controlador, _conteudo);

  _coluna = new QVBoxLayout(_conteudo);
  _coluna->addWidget(_cabecalho);
  _coluna->addWidget(_avisoNode);
  _coluna->addLayout(_area, 1);
  _coluna->addWidget(_baralho);
  connect(_baralho, &Baralho::abertoMudou, this, &TreinoPage::_arrumar);
  // Has to come last: _arrumar() uses _coluna, _baralho and _editor without null checks.
  _arrumar();
  return _conteudo;
}

void TreinoPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _arrumar();
}

void TreinoPage::_arrumar() {
  // A height of 799 is short, 800 is not.
  const bool baixa = height() < alturaConfortavel;
  const int lado = baixa ? 16 : 20;
  const int topo = baixa ? 12 : 16;
  _coluna->setContentsMargins(lado, topo, lado, topo);
  _coluna->setSpacing(baixa ? 10 : 14);
  _baralho->setAberturaPadrao(!baixa);
  // The editor gives up lines only when the page is short and the deck is open. aberto() is read
  // after the deck has received its default for this height.
  _editor->setLinhasMinimas(baixa && _baralho->aberto() ? linhasComBaralho : PainelEditor::linhasMinimas);
}

void TreinoPage::_atualizar() {
  // Loading is tested before the error, and both return early, so the content's children are
  // refreshed only once start-up has succeeded.
  if (_controlador.carregando()) {
    _estados->setCurrentIndex(0);
    return;
  }
  if (_controlador.erro()) {
    _recuperacao->atualizar();
    _estados->setCurrentWidget(_recuperacao);
    _removerBoot();
    return;
  }
  _estados->setCurrentWidget(_conteudo);
  _cabecalho->atualizar();
  _avisoNode->mostrar(_controlador.versaoNode());
  const auto sessao = _controlador.sessao();
  _atualizarArea(sessao);
  _editor->atualizar();
  _validador->atualizar();
  _baralho->atualizar();
}

// A null session counts as not starting and shows the panels. The boot screen is matched by
// session pointer, so it lives on through changes within one exercise.
void TreinoPage::_atualizarArea(const std::shared_ptr<const Sessao>& sessao) {
  const bool iniciando = sessao && sessao->fase != FaseSessao::ativa;
  if (!iniciando) {
    _removerBoot();
    _area->setCurrentWidget(_paineis);
    return;
  }
  // Every exercise gets a boot screen of its own.
  if (_boot && _boot->sessao() != sessao)
    _removerBoot();
  if (!_boot) {
    _boot = new TelaBoot(_controlador, sessao);
    _area->addWidget(_boot);
  }
  _area->setCurrentWidget(_boot);
}

void TreinoPage::_removerBoot() {
  if (!_boot)
    return;
  // Deleted later: the change that removes it may come from inside its own timer.
  _area->removeWidget(_boot);
  // Leaving the layout does not unparent the widget, so it is hidden until the event loop deletes
  // it. Clearing _boot at once lets a new boot screen be made straight away.
  _boot->hide();
  _boot->deleteLater();
  _boot = nullptr;
}

// The stack is looked up before anything else, so when there is none no exercise is opened either.
TreinoPage* abrirTreino(QWidget* lugar, TreinoController& controlador, const Conceito* conceito) {
  auto* navegador = qobject_cast<Navegador*>(lugar);
  if (!navegador)
    navegador = Navegador::de(lugar);
  if (!navegador)
    return nullptr;
  // Comes before the page is built, so that the page's first _atualizar() runs after the request.
  if (conceito)
    controlador.abrir(conceito);
  auto* pagina = new TreinoPage(controlador);
  navegador->empilhar(pagina);
  return pagina;
}
