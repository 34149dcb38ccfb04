/*
 * Switches between two stacked views, the waiting page with the cartridge and the printed boot
 * log, according to the session's phase and whether the line timer is running. Enter, Space or the
 * button starts the activity and that timer; each tick adds a script line, and after the last one
 * a short delay hands the session back to the controller. A second timer blinks the cursor in both
 * views. Every change goes through one display method, which picks the view again from the current
 * state.
 */
#include "ui/boot/tela_boot.h"

#include "state/treino_controller.h"
#include "ui/boot/botao_iniciar.h"
#include "ui/boot/cartucho.h"
#include "ui/boot/estilo_boot.h"
#include "ui/boot/roteiro_boot.h"
#include "ui/boot/varredura.h"
#include "ui/boot/visao_boot.h"
#include "ui/componentes/foco.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr auto passoDoCursor = std::chrono::milliseconds(530);
constexpr auto passoDaLinha = std::chrono::milliseconds(140);
constexpr auto atrasoDaEntrega = std::chrono::milliseconds(350);
const QString textoPressione = QStringLiteral("PRESSIONE ENTER");

} // namespace

TelaBoot::TelaBoot(TreinoController& controlador, std::shared_ptr<const Sessao> sessao, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _sessao(std::move(sessao)) {
  setObjectName(QStringLiteral("telaBoot"));
  setFocusPolicy(Qt::StrongFocus);
  foco::marcarLugar(*this);
  setAttribute(Qt::WA_NoSystemBackground);

  _vistas = new QStackedLayout(this);
  _espera = _montarEspera();
  _log = new VisaoBoot(this);
  _vistas->addWidget(_espera);
  _vistas->addWidget(_log);
  _varredura = new Varredura(this);
  // The scan overlay is a sibling of the stacked views, so it has to be raised to be drawn over
  // them.
  _varredura->raise();

  _pisca = new QTimer(this);
  _pisca->setInterval(passoDoCursor);
  connect(_pisca, &QTimer::timeout, this, &TelaBoot::_piscar);
  _pisca->start();
  _linha = new QTimer(this);
  _linha->setInterval(passoDaLinha);
  connect(_linha, &QTimer::timeout, this, &TelaBoot::_imprimir);

  // Rebuilt in the middle of a boot: carry on printing.
  if (_sessao->fase == FaseSessao::iniciando)
    _rodar();
  connect(&_controlador, &TreinoController::mudou, this, &TelaBoot::_mostrar);
  // The views and both timers must exist by now, because the display method reads them.
  _mostrar();
}

TelaBoot::~TelaBoot() = default;

QWidget* TelaBoot::_montarEspera() {
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("esperaBoot"));
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);

  auto* conteudo = new QWidget(area);
  auto* coluna = new QVBoxLayout(conteudo);
  // Short margins above and below: with the deck open on a small screen the area is barely taller
  // than its content, which the stretches centre wherever there is room.
  coluna->setContentsMargins(24, 12, 24, 12);
  coluna->setSpacing(0);
  coluna->addStretch();
  coluna->addWidget(estiloBoot::texto(QStringLiteral("LUMORA"), 30, estiloBoot::fosforo, conteudo, 700, 10),
                    0, Qt::AlignHCenter);
  coluna->addSpacing(24);
  coluna->addWidget(new Cartucho(_controlador, _sessao, conteudo), 0, Qt::AlignHCenter);
  coluna->addSpacing(28);
  // The button and the keyboard share one entry point, so the phase check there covers both.
  coluna->addWidget(new BotaoIniciar([this] { _iniciar(); }, conteudo), 0, Qt::AlignHCenter);
  coluna->addSpacing(18);
  _pressione = estiloBoot::texto(textoPressione, 12.5, estiloBoot::fosforo, conteudo, 400, 3);
  _pressione->setObjectName(QStringLiteral("pressione"));
  // Blinking must not move anything: keep the line's height while it is empty.
  _pressione->setMinimumHeight(_pressione->fontMetrics().height());
  coluna->addWidget(_pressione, 0, Qt::AlignHCenter);
  coluna->addStretch();
  area->setWidget(conteudo);
  // The scroll area makes its content paint the page background; the terminal must show through.
  conteudo->setAutoFillBackground(false);
  return area;
}

// Built on first use and then kept, so the queue size, the seed and the other values cannot change
// between one printed line and the next, and the bar's total stays fixed.
const QStringList& TelaBoot::roteiro() {
  if (!_roteiro)
    _roteiro =
        roteiroBoot(DadosBoot{_controlador.versaoNode(), static_cast<qint64>(_controlador.pendentes().size()),
                              _sessao->semente, static_cast<qint64>(_sessao->testes.size())});
  return *_roteiro;
}

QString TelaBoot::barra() {
  return barraDeProgresso(_linhas.size(), roteiro().size());
}

bool TelaBoot::rodando() const {
  return _vistas->currentWidget() == _log;
}

void TelaBoot::_iniciar() {
  // Ignores a click or key press that arrives once the session has left the waiting phase.
  if (_sessao->fase != FaseSessao::aguardando)
    return;
  _controlador.iniciarAtividade();
  _rodar();
}

void TelaBoot::_rodar() {
  // Fixes the script's values before the first line is due.
  roteiro();
  // start() also restarts a running timer.
  _linha->start();
  _mostrar();
}

// Prints one line per tick and needs one further tick to notice the end. With eleven lines at 140
// ms the last appears at about 1540 ms, the timer stops at 1680, and the hand-over follows 350 ms
// later, at around 2030.
void TelaBoot::_imprimir() {
  const QStringList& script = roteiro();
  if (_linhas.size() < script.size()) {
    const QString& proxima = script.at(_linhas.size());
    _linhas.append(proxima);
    _mostrar();
    // The script's blank line is printed on its own tick but without a sound.
    if (!proxima.isEmpty())
      _controlador.somBoot();
    return;
  }
  _linha->stop();
  // Tied to this screen: removed before it fires, the hand-over never happens.
  QTimer::singleShot(atrasoDaEntrega, this, [this] { _controlador.concluirBoot(_sessao); });
}

void TelaBoot::_piscar() {
  _cursor = !_cursor;
  _mostrar();
}

void TelaBoot::_mostrar() {
  // The timer check brings up the log as soon as printing has been started, without relying on the
  // phase having changed yet.
  const bool esperando = _sessao->fase == FaseSessao::aguardando && !_linha->isActive();
  if (esperando) {
    _vistas->setCurrentWidget(_espera);
    // Blinks by emptying the text, not by hiding the label, so the label keeps its reserved
    // height.
    _pressione->setText(_cursor ? textoPressione : QString());
  } else {
    _vistas->setCurrentWidget(_log);
    _log->mostrar(_linhas, roteiro().size(), _cursor);
  }
}

void TelaBoot::keyPressEvent(QKeyEvent* e) {
  const bool inicia = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
  // Shift and the keypad flag are let through, which matters because the keypad's Enter carries
  // that flag.
  const bool semAtalho = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!inicia || !semAtalho)
    return QWidget::keyPressEvent(e);
  // Repeats are accepted as well, so a held key does not travel on to the parent widget.
  e->accept();
  // A held key repeats: only its first press counts.
  if (!e->isAutoRepeat())
    _iniciar();
}

void TelaBoot::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  roteiro();
  // Key presses reach this screen only while it has the focus, and the start button does not take
  // it.
  setFocus(Qt::OtherFocusReason);
}

bool TelaBoot::event(QEvent* e) {
  // Back in the window, Enter and Space start the exercise whatever held the keys before.
  if (e->type() == QEvent::WindowActivate && isVisible())
    setFocus(Qt::ActiveWindowFocusReason);
  return QWidget::event(e);
}

void TelaBoot::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(p.borda, 1));
  pintor.setBrush(p.terminalFundo);
  // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
  // widget.
  pintor.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), estiloBoot::raio, estiloBoot::raio);
}

void TelaBoot::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The overlay is not in the stacked layout, so its size has to follow the screen's by hand.
  _varredura->setGeometry(rect());
  _varredura->raise();
}
