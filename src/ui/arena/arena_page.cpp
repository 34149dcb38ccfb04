#include "ui/arena/arena_page.h"

#include "arena/fases.h"
#include "state/treino_controller.h"
#include "ui/arena/lista_fases.h"
#include "ui/arena/painel_codigo.h"
#include "ui/arena/painel_missao.h"
#include "ui/arena/palco.h"
#include "ui/componentes/caixa.h"
#include "ui/editor/code_editor.h"
#include "ui/navegacao.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The code panel takes 6 parts of the width under the stage and the mission panel 4; both take the
// height the stage leaves, whatever their contents would like.
constexpr int partesCodigo = 6;
constexpr int partesMissao = 4;

} // namespace

ArenaPage::ArenaPage(TreinoController& controlador, QWidget* pai)
    : ArenaPage(controlador, EstadoArena::Dependencias{}, pai) {}

ArenaPage::ArenaPage(TreinoController& controlador, EstadoArena::Dependencias dependencias, QWidget* pai)
    : QWidget(pai), _estado(new EstadoArena(controlador, std::move(dependencias), this)),
      _lista(new ListaFases(*_estado, this)), _palco(new Palco(this)),
      _codigo(new PainelCodigo(*_estado, this)), _missao(new PainelMissao(*_estado, this)) {
  for (QWidget* painel : std::initializer_list<QWidget*>{_codigo, _missao})
    painel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  auto* divisoria = new Caixa(this);
  divisoria->setFixedWidth(1);
  divisoria->setFundo(Tinta(&Paleta::borda));
  auto* paineis = new QHBoxLayout;
  paineis->setContentsMargins(0, 0, 0, 0);
  paineis->setSpacing(0);
  paineis->addWidget(_codigo, partesCodigo);
  paineis->addWidget(divisoria);
  paineis->addWidget(_missao, partesMissao);
  auto* principal = new QVBoxLayout;
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);
  principal->addWidget(_palco);
  principal->addLayout(paineis, 1);
  auto* tudo = new QHBoxLayout(this);
  tudo->setContentsMargins(0, 0, 0, 0);
  tudo->setSpacing(0);
  tudo->addWidget(_lista);
  tudo->addLayout(principal, 1);

  // The screen opens with the keys in the editor.
  setFocusProxy(_codigo->editor());
  connect(_estado, &EstadoArena::mudou, this, &ArenaPage::_atualizar);
  connect(&controlador, &TreinoController::mudou, this, &ArenaPage::_atualizar);
  connect(_palco, &Palco::editarPedido, _estado, &EstadoArena::editar);
  connect(_palco, &Palco::proximaPedida, this, [this] { _estado->abrirFase(_estado->posicao() + 1); });
  _atualizar();
}

// The panels go before the state: the editor and the problems panel hold its text model.
ArenaPage::~ArenaPage() {
  delete _codigo;
  delete _missao;
  delete _lista;
  delete _palco;
}

void ArenaPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A ceiling, not a fixed height: the page's minimum stays that of the smallest stage.
  _palco->setMaximumHeight(std::clamp(height() * 2 / 5, Palco::alturaMinima, Palco::altura));
  _lista->setCompacta(width() < larguraListaCompacta);
}

void ArenaPage::_atualizar() {
  _lista->atualizar();
  _palco->definir(_estado->palco());
  _codigo->atualizar();
  _missao->atualizar();
}

ArenaPage* abrirArena(QWidget* lugar, TreinoController& controlador) {
  auto* navegador = qobject_cast<Navegador*>(lugar);
  if (!navegador)
    navegador = Navegador::de(lugar);
  if (!navegador)
    return nullptr;
  auto* pagina = new ArenaPage(controlador);
  navegador->empilhar(pagina);
  return pagina;
}
