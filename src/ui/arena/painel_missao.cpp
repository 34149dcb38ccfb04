/*
 * Stacks a scrolling mission over the battle log and shares the panel's height between them. The
 * constructor builds the fixed widgets, and atualizar() fills them from the arena's state,
 * rewriting the mission texts only when the phase changes but the hint and the log at each call.
 * The command rows are the one part that is torn down and rebuilt, on a new phase or when the
 * panel crosses the width limit. Both atualizar() and resizeEvent() finish their changes to the
 * mission with _ajustarAltura(), since its height depends on text and width.
 */
#include "ui/arena/painel_missao.h"

#include "ui/arena/estado_arena.h"
#include "ui/arena/registro_batalha.h"
#include "ui/componentes/barra_rolagem.h"
#include "ui/componentes/botao_rotulado.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/chip.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Stretch factors, not pixels: with 900 pixels to share and no other limit in the way, the mission
// gets 500 and the log 400.
constexpr int partesMissao = 5;
constexpr int partesRegistro = 4;
constexpr int colunaComando = 150;

Rotulo* cabecalho(const QString& texto, Tinta tinta, QWidget* pai) {
  return new Rotulo(texto, comEspacamento(fonteInterface(10.5, 600), 1.2), std::move(tinta), pai);
}

} // namespace

// _montarMissao() has to run before the hint's footer is filled, because it creates _verDica.
// Adding the button to that footer moves it there, outside the scrolling content.
PainelMissao::PainelMissao(EstadoArena& estado, QWidget* pai) : QWidget(pai), _estado(estado) {
  _coluna = new QVBoxLayout(this);
  _coluna->setContentsMargins(0, 0, 0, 0);
  _coluna->setSpacing(0);
  _coluna->addWidget(_montarMissao(), partesMissao);
  _rodapeDica = new QWidget(this);
  auto* rodape = new QHBoxLayout(_rodapeDica);
  rodape->setContentsMargins(10, 2, 18, 8);
  rodape->addWidget(_verDica, 0, Qt::AlignLeft);
  _coluna->addWidget(_rodapeDica);
  // What the mission and an empty log leave, so the hint stays right under the mission.
  _coluna->addStretch(0);
  auto* divisoria = new Caixa(this);
  divisoria->setFixedHeight(1);
  divisoria->setFundo(Tinta(&Paleta::borda));
  _coluna->addWidget(divisoria);
  _caixaRegistro = _montarRegistro();
  _coluna->addWidget(_caixaRegistro, partesRegistro);
  atualizar();
}

QWidget* PainelMissao::_montarMissao() {
  auto* conteudo = new QWidget;
  auto* coluna = new QVBoxLayout(conteudo);
  _colunaMissao = coluna;
  coluna->setContentsMargins(18, 16, 18, 16);
  coluna->setSpacing(12);

  _nome = new Rotulo(QString(), fonteInterface(19, 700), &Paleta::texto, conteudo);
  _nome->setWordWrap(true);
  _assunto = new Chip(QString(), Tinta(&Paleta::destaque), conteudo);
  _assunto->setFont(estiloMono(QColor(), 11.5).fonte);
  auto* titulo = new QHBoxLayout;
  titulo->setSpacing(10);
  titulo->addWidget(_nome, 1);
  titulo->addWidget(_assunto, 0, Qt::AlignTop);
  coluna->addLayout(titulo);

  _historia = new TextoRico(QString(), 13.5, Tinta(&Paleta::textoSuave), 1.55, conteudo);
  coluna->addWidget(_historia);

  auto* caixa = new Caixa(conteudo);
  caixa->setFundo(Tinta(&Paleta::superficieAlt), 6);
  caixa->setBordas(Qt::LeftEdge, Tinta(&Paleta::aviso), 3);
  _objetivo = new TextoRico(QString(), 13.5, Tinta(&Paleta::texto), 1.55, caixa);
  auto* dentro = new QVBoxLayout(caixa);
  dentro->setContentsMargins(14, 10, 12, 10);
  dentro->addWidget(_objetivo);
  coluna->addWidget(caixa);

  coluna->addSpacing(2);
  coluna->addWidget(cabecalho(QStringLiteral("COMANDOS"), Tinta(&Paleta::textoSuave), conteudo));
  _comandos = new QGridLayout;
  _comandos->setHorizontalSpacing(8);
  _comandos->setVerticalSpacing(6);
  _comandos->setColumnMinimumWidth(0, colunaComando);
  _comandos->setColumnStretch(1, 1);
  coluna->addLayout(_comandos);

  coluna->addSpacing(2);
  _verDica = new BotaoRotulado(
      QStringLiteral("💡 Ver dica"), [this] { _estado.abrirDica(); },
      CoresBotao{std::nullopt, Tinta(&Paleta::aviso), std::nullopt}, QString(),
      BotaoRotulado::LadoIcone::antes, this);
  _verDica->setObjectName(QStringLiteral("verDica"));
  _dica = new TextoRico(QString(), 13, Tinta(&Paleta::aviso), 1.55, conteudo);
  coluna->addWidget(_dica);
  coluna->addStretch(1);

  auto* rolagem = new QScrollArea;
  _rolagem = rolagem;
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidgetResizable(true);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rolagem->setWidget(conteudo);
  // The panel paints its surface; the scroll area would fill the page's background instead.
  rolagem->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget(), which turns this property on for the widget it receives.
  conteudo->setAutoFillBackground(false);
  BarraRolagem::aplicar(*rolagem, Tinta(&Paleta::borda));
  return rolagem;
}

QWidget* PainelMissao::_montarRegistro() {
  auto* caixa = new Caixa(this);
  caixa->setFundo(Tinta(&Paleta::terminalFundo));
  auto* coluna = new QVBoxLayout(caixa);
  coluna->setContentsMargins(16, 12, 8, 10);
  coluna->setSpacing(8);
  coluna->addWidget(
      cabecalho(QStringLiteral("REGISTRO DA BATALHA"), Tinta::fixa(QColor::fromRgba(corApagada)), caixa));
  _registro = new RegistroBatalha(caixa);
  coluna->addWidget(_registro, 1);
  return caixa;
}

// Rebuilds the grid from the current phase in the current arrangement. takeAt() only detaches an
// item, so both the label and its layout item are deleted here; otherwise the old labels would
// stay on screen under the new ones.
void PainelMissao::_montarComandos() {
  while (QLayoutItem* item = _comandos->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const auto& comandos = _estado.fase().comandos;
  _comandos->setColumnMinimumWidth(0, _comandosEmPe ? 0 : colunaComando);
  _comandos->setVerticalSpacing(_comandosEmPe ? 2 : 6);
  for (size_t i = 0; i < comandos.size(); ++i) {
    auto* comando = new Rotulo(comandos[i].first, estiloMono(QColor(), 12.5).fonte, &Paleta::sintaxeFuncao);
    comando->setWordWrap(true);
    auto* descricao = new Rotulo(comandos[i].second, fonteInterface(12.5), &Paleta::texto);
    descricao->setWordWrap(true);
    const int linha = static_cast<int>(i);
    // Standing, command 2 takes rows 4 and 5 across both columns; side by side, it takes row 2,
    // columns 0 and 1. The 6 pixels under a standing description, added to the row spacing of 2,
    // set pairs 8 apart while a command stays 2 from its own text.
    if (_comandosEmPe) {
      descricao->setContentsMargins(0, 0, 0, 6);
      _comandos->addWidget(comando, 2 * linha, 0, 1, 2, Qt::AlignTop);
      _comandos->addWidget(descricao, 2 * linha + 1, 0, 1, 2, Qt::AlignTop);
    } else {
      comando->setFixedWidth(colunaComando);
      _comandos->addWidget(comando, linha, 0, Qt::AlignTop);
      _comandos->addWidget(descricao, linha, 1, Qt::AlignTop);
    }
  }
}

// Reads the pairs back from the labels in the order _montarComandos() added them, so the grid may
// hold nothing but labels, added in pairs.
QList<QPair<QString, QString>> PainelMissao::comandos() const {
  QList<QPair<QString, QString>> lista;
  // Each command's label comes just before its description's, in either arrangement.
  for (int i = 0; i + 1 < _comandos->count(); i += 2)
    lista.append({qobject_cast<QLabel*>(_comandos->itemAt(i)->widget())->text(),
                  qobject_cast<QLabel*>(_comandos->itemAt(i + 1)->widget())->text()});
  return lista;
}

void PainelMissao::atualizar() {
  const Fase& fase = _estado.fase();
  // The shown position starts at -1, so the constructor's call fills the texts. Later calls for
  // the same phase skip this and keep the existing labels.
  if (_faseMostrada != _estado.posicao()) {
    _faseMostrada = _estado.posicao();
    _nome->setText(fase.nome);
    _assunto->setTexto(fase.assunto);
    _historia->setTexto(fase.historia);
    _objetivo->setTexto(QStringLiteral("🎯 ") + fase.objetivo);
    _dica->setTexto(QStringLiteral("💡 ") + fase.dica);
    _montarComandos();
  }
  // Compared before _dicaAberta is overwritten: only the call that sees the hint open for the
  // first time scrolls to it, and later updates leave the reader's scroll position alone.
  const bool abriu = _estado.dicaAberta() && !_dicaAberta;
  _dicaAberta = _estado.dicaAberta();
  _rodapeDica->setVisible(!_dicaAberta);
  _dica->setVisible(_dicaAberta);
  _ajustarAltura();
  if (abriu) {
    // The hint has only just become visible; the content is resized first so that the scroll below
    // works with its real place.
    _rolagem->widget()->adjustSize();
    _rolagem->ensureWidgetVisible(_dica, 0, 8);
  }
  _registro->definir(_estado.cena());
  // An empty log keeps only its heading; the mission gets the room.
  const bool vazio = _estado.cena().registro.empty();
  _registro->setVisible(!vazio);
  _coluna->setStretchFactor(_caixaRegistro, vazio ? 0 : partesRegistro);
  // Measured after the log is hidden, since a layout leaves hidden widgets out and the hint then
  // covers just the heading and margins. QWIDGETSIZE_MAX lifts the limit again once there are
  // lines.
  _caixaRegistro->setMaximumHeight(vazio ? _caixaRegistro->minimumSizeHint().height() : QWIDGETSIZE_MAX);
}

void PainelMissao::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const bool emPe = width() < larguraComandosEmPe;
  // Rebuilds only when the limit is crossed: going from 400 to 399 pixels stands the commands up,
  // while going from 399 to 350 changes no row.
  if (emPe != _comandosEmPe) {
    _comandosEmPe = emPe;
    _montarComandos();
  }
  // A small panel spends less on air between the parts.
  const bool apertado = emPe || height() < alturaFolgada;
  _colunaMissao->setContentsMargins(apertado ? 14 : 18, apertado ? 12 : 16, apertado ? 14 : 18, 16);
  _colunaMissao->setSpacing(apertado ? 8 : 12);
  _ajustarAltura();
}

// The scrolling part is never taller than the mission it holds.
void PainelMissao::_ajustarAltura() {
  QWidget& conteudo = *_rolagem->widget();
  // Wrapped text makes the height depend on the viewport's width: if the content needs 260 pixels
  // at that width, the scroll area stops growing at 260 plus its frame. A negative answer, Qt's
  // way of saying there is no such height, counts as 0.
  const int altura = conteudo.hasHeightForWidth() ? conteudo.heightForWidth(_rolagem->viewport()->width())
                                                  : conteudo.sizeHint().height();
  _rolagem->setMaximumHeight(std::max(altura, 0) + 2 * _rolagem->frameWidth());
}

void PainelMissao::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Paleta::de(this).superficie);
}
