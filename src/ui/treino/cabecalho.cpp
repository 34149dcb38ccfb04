/*
 * Builds a wrapping row of four groups and copies the controller's state into them. The
 * constructor creates the groups and then calls atualizar, which fills in the counters, level
 * selector, sound switch, clock and reset button. Clicks on the controls go to the controller
 * through semEsperar, and nothing here refreshes the header afterwards, so atualizar has to be
 * called again to show the new state. Each resize picks the full or the compact arrangement.
 */
#include "ui/treino/cabecalho.h"

#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/medidor.h"
#include "ui/componentes/rotulo.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/contadores.h"
#include "ui/treino/seletor_nivel.h"
#include "ui/treino/textos_treino.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>

namespace {

constexpr int espacoGrupos = 22;
constexpr int espacoGruposCompactos = 14;
// Two rows are still accepted in full; a third turns the header compact.
constexpr int linhasMaximas = 2;

QString textoSom(bool ligado) {
  return ligado ? QStringLiteral("♪ Som ligado") : QStringLiteral("♪ Som desligado");
}

QHBoxLayout* linha(QWidget* w, int espaco) {
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(espaco);
  return l;
}

} // namespace

// Groups appear in the order they are added. atualizar comes last because it writes to the
// counters, the selector and the controls without checking that they exist.
Cabecalho::Cabecalho(TreinoController& controlador, QWidget* pai) : QWidget(pai), _controlador(controlador) {
  _fluxo = new Fluxo(this, espacoGrupos, Qt::AlignLeft, 10);
  _fluxo->addWidget(_grupoTitulo = _titulo());
  _contadores = new Contadores(Contadores::Estilo::cabecalho, this);
  _fluxo->addWidget(_contadores);
  _seletor = new SeletorNivel(_controlador, this);
  _fluxo->addWidget(_seletor);
  _fluxo->addWidget(_grupoControles = _controles());
  atualizar();
}

QWidget* Cabecalho::_titulo() {
  auto* grupo = new QWidget(this);
  auto* voltar = new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Início"), [this] {
    if (Navegador* n = Navegador::de(this))
      n->voltar();
  });
  voltar->setObjectName(QStringLiteral("voltar"));
  _nome = new Rotulo(QStringLiteral("Treino"), fonteInterface(24, 700), &Paleta::texto);
  _subtitulo = new Rotulo(
      QStringLiteral("Cada revisão é uma variação nova do mesmo conceito. A nota decide quando ele volta."),
      fonteInterface(13), &Paleta::textoSuave);
  _subtitulo->setWordWrap(true);
  // One grid rather than nested boxes: hiding the subtitle then measures the group afresh.
  auto* grade = new QGridLayout(grupo);
  grade->setContentsMargins(0, 0, 0, 0);
  grade->setHorizontalSpacing(8);
  grade->setVerticalSpacing(2);
  grade->addWidget(voltar, 0, 0, 2, 1, Qt::AlignVCenter);
  grade->addWidget(_nome, 0, 1);
  grade->addWidget(_subtitulo, 1, 1);
  grade->setColumnStretch(1, 1);
  return grupo;
}

Medidor* Cabecalho::pendentes() const {
  return _contadores->pendentes();
}

Medidor* Cabecalho::faixa(int i) const {
  return _contadores->faixa(i);
}

QWidget* Cabecalho::_controles() {
  auto* grupo = new QWidget(this);
  QHBoxLayout* l = linha(grupo, 8);
  // The text is provisional: atualizar puts in the real state before the constructor ends.
  _som = new BotaoFantasma(
      textoSom(true), QStringLiteral("Efeitos sonoros 8-bit"),
      [this] { TreinoController::semEsperar(_controlador.alternarSom()); }, grupo);
  auto* rotuloRelogio =
      new Rotulo(QStringLiteral("Relógio: "), fonteInterface(12.5), &Paleta::textoSuave, grupo);
  _relogio = new Rotulo(QString(), estiloMono(QColor(), 12.5, 600).fonte, &Paleta::texto, grupo);
  _avancar = new BotaoFantasma(
      QStringLiteral("Avançar 1 dia"), QStringLiteral("Simula a passagem do tempo para testar o agendamento"),
      [this] { TreinoController::semEsperar(_controlador.avancarDia()); }, grupo);
  // Starts with no action; atualizar installs the reset, or withholds it while a validation runs.
  _zerar = new BotaoConfirmar(QStringLiteral("Zerar progresso"), QStringLiteral("Clique de novo para zerar"),
                              {}, false, grupo);
  _zerar->setCompacto();
  l->addWidget(_som);
  auto* relogio = new QHBoxLayout;
  relogio->setSpacing(0);
  relogio->addWidget(rotuloRelogio);
  relogio->addWidget(_relogio);
  l->addSpacing(4);
  l->addLayout(relogio);
  l->addSpacing(4);
  l->addWidget(_avancar);
  l->addWidget(_zerar);
  return grupo;
}

// A hidden subtitle no longer counts in the title group's size hint, so in the compact form its
// excess over the name is added back: a subtitle of 500 and a name of 80 add 420.
void Cabecalho::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Decided on the full groups' widths, whichever arrangement is shown now.
  const int titulo =
      _grupoTitulo->sizeHint().width() +
      (_compacto ? std::max(0, _subtitulo->sizeHint().width() - _nome->sizeHint().width()) : 0);
  const QList<int> larguras{titulo, _contadores->larguraCompleta(), _seletor->sizeHint().width(),
                            _grupoControles->sizeHint().width()};
  // The widths and the 22-point gap are those of the full form even while the header is compact.
  // If the compact widths were used, the answer would depend on the current form and the header
  // could flip back and forth at one width.
  _compactar(inicioDasLinhas(larguras, espacoGrupos, e->size().width()).size() > linhasMaximas);
}

// Resizes that keep the same form stop at the first check, so they do not lay the row out again.
void Cabecalho::_compactar(bool compacto) {
  if (compacto == _compacto)
    return;
  _compacto = compacto;
  _contadores->setForma(compacto ? Contadores::Forma::tudoJunto : Contadores::Forma::completa);
  _fluxo->setEspaco(compacto ? espacoGruposCompactos : espacoGrupos);
  _subtitulo->setVisible(!compacto);
  _nome->setToolTip(compacto ? _subtitulo->text() : QString());
  // The row is laid out again on the groups' new widths, not on those the layout last measured.
  _grupoTitulo->updateGeometry();
  _contadores->updateGeometry();
}

void Cabecalho::atualizar() {
  _contadores->atualizar(_controlador);
  _seletor->atualizar();
  _som->setText(textoSom(_controlador.somLigado()));
  _relogio->setText(textoRelogio(_controlador.offsetDias()));
  // A reset would wait for the running validation; the button says so instead of waiting.
  const bool validando = _controlador.validando();
  // An empty function takes the action away. The choice is made when this runs, so it has to run
  // again once a validation starts or ends.
  _zerar->setAcao(validando ? std::function<void()>()
                            : [this] { TreinoController::semEsperar(_controlador.zerarProgresso()); });
  _zerar->setToolTip(validando ? QStringLiteral("Espere a validação terminar para zerar o progresso.")
                               : QString());
}
