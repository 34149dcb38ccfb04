/*
 * Ties a row of playback controls to an EstadoVisualizador. Clicks and slider moves go to the
 * state, and `atualizar` copies the state back into the controls. The bar does not watch the state
 * itself, so its owner must call `atualizar` after a change, including one that began with a click
 * here.
 */
#include "ui/curso/controles_visualizador.h"

#include "ui/componentes/botao.h"
#include "ui/curso/deslizador.h"
#include "ui/curso/estado_visualizador.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>

// The callbacks reach the state through this widget's reference, so the state must outlive the
// bar.
ControlesVisualizador::ControlesVisualizador(EstadoVisualizador& estado, QWidget* pai)
    : QWidget(pai), _estado(estado),
      _recomecar(new BotaoIcone(
          QStringLiteral("replay"), QStringLiteral("Recomeçar"), [this] { _estado.recomecar(); }, this)),
      _anterior(new BotaoIcone(
          QStringLiteral("chevron_left"), QStringLiteral("Passo anterior (←)"),
          [this] { _estado.passoManual(-1); }, this)),
      _tocar(new BotaoIcone(
          QStringLiteral("play_arrow"), QStringLiteral("Executar (espaço)"), [this] { _estado.alternar(); },
          this)),
      _proximo(new BotaoIcone(
          QStringLiteral("chevron_right"), QStringLiteral("Próximo passo (→)"),
          [this] { _estado.passoManual(1); }, this)),
      _deslizador(new Deslizador(this)),
      _velocidade(new Botao(
          QString(), [this] { _estado.trocarVelocidade(); }, EstiloBotao::contorno, this)),
      _novosDados(new Botao(
          QStringLiteral("🎲 Novos dados"), [this] { _estado.sortear(); }, EstiloBotao::contorno, this)) {
  _tocar->setEstilo(EstiloBotao::primario);
  // The font has to be in place before the fixed width is measured from its metrics.
  _velocidade->setFont(estiloMono(QColor(), 13, 700).fonte);
  // As wide as its widest label, so the bar does not move when the speed changes.
  _velocidade->setFixedWidth(_velocidade->fontMetrics().horizontalAdvance(QStringLiteral("0,5x")) + 36);
  // TabFocus keeps the buttons within reach of the keyboard while a click leaves the focus where
  // it was. The casts give the braced list the single element type it needs.
  for (Botao* b : {static_cast<Botao*>(_recomecar), static_cast<Botao*>(_anterior),
                   static_cast<Botao*>(_tocar), static_cast<Botao*>(_proximo), _velocidade, _novosDados})
    b->setFocusPolicy(Qt::TabFocus);
  // A fixed run of steps has no other data to draw.
  _novosDados->setVisible(_estado.sorteavel());
  connect(_deslizador, &Deslizador::movido, this, [this](int v) { _estado.deslizar(v); });

  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(12, 9, 14, 8);
  linha->setSpacing(4);
  linha->addWidget(_recomecar);
  linha->addWidget(_anterior);
  linha->addWidget(_tocar);
  linha->addWidget(_proximo);
  linha->addSpacing(8);
  linha->addWidget(_deslizador, 1);
  linha->addSpacing(8);
  linha->addWidget(_velocidade);
  linha->addSpacing(4);
  linha->addWidget(_novosDados);
  // The speed button was created without text; this first call fills it in and sets the slider's
  // range and the enabled buttons.
  atualizar();
}

void ControlesVisualizador::atualizar() {
  _anterior->setEnabled(!_estado.noInicio());
  _proximo->setEnabled(!_estado.noFim());
  const bool tocando = _estado.tocando();
  _tocar->setIcone(tocando ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
  _tocar->setToolTip(tocando ? QStringLiteral("Pausar (espaço)") : QStringLiteral("Executar (espaço)"));
  {
    // Signals are blocked so that values copied from the state cannot return through `movido` to
    // `deslizar` as if the user had moved the slider.
    const QSignalBlocker bloqueio(_deslizador);
    // Steps count from 0: 12 steps give a range of 0 to 11, and no steps give 0 to 0. The range
    // goes first so the value is set against the new limits.
    _deslizador->setRange(0, std::max(_estado.totalPassos() - 1, 0));
    _deslizador->setValue(_estado.passoAtual());
  }
  _deslizador->update();
  // The state's speed is an index into `velocidades()`; `at` throws if it falls outside.
  _velocidade->setText(
      EstadoVisualizador::velocidades().at(static_cast<size_t>(_estado.velocidade())).rotulo);
}

void ControlesVisualizador::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The line lies within the layout's 9-pixel top margin, clear of the controls.
  p.fillRect(QRect(0, 0, width(), 1), Paleta::de(this).borda);
}
