/*
 * Builds the card's labels once and afterwards keeps them current through a single refresh that
 * rewrites texts, colours and visibility. Typing ticks, the controller's change signal, palette
 * changes and the arrival of the grades end in that refresh, so it has to be repeatable with
 * whatever is known so far. The frame is positioned by hand instead of by a layout, which lets the
 * entrance slide it without changing the card's size hint. The grades come from a coroutine that
 * can outlive the widget.
 */
#include "ui/boot/cartucho.h"

#include "domain/agendador.h"
#include "state/treino_controller.h"
#include "ui/boot/estilo_boot.h"
#include "ui/boot/roteiro_boot.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <array>

namespace {

constexpr int larguraDoFato = 230;
constexpr int colunaDoRotulo = 116;
constexpr auto atrasoDaDigitacao = std::chrono::milliseconds(220);
constexpr auto passoDaDigitacao = std::chrono::milliseconds(34);
constexpr int duracaoDaEntrada = 320;

// The order here is the order of the values in `_atualizar`, which are matched to these labels by
// index alone. Adding or moving a fact means changing both lists.
const std::array rotulosDosFatos{QStringLiteral("faixa"),       QStringLiteral("volta"),
                                 QStringLiteral("revisões"),    QStringLiteral("lapsos"),
                                 QStringLiteral("última nota"), QStringLiteral("estabilidade"),
                                 QStringLiteral("dificuldade")};

// The cartridge's outline.
class Moldura : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(estiloBoot::apagado, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
  }
};

// The limits belong to the better band: 64 is a failure, 65 to 89 a warning, and 90 already counts
// as good.
QColor corDaNota(const Paleta& p, qint64 nota) {
  if (nota < 65)
    return p.falha;
  if (nota < 90)
    return p.aviso;
  return p.ok;
}

} // namespace

Cartucho::Cartucho(TreinoController& controlador, std::shared_ptr<const Sessao> sessao, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _sessao(std::move(sessao)) {
  setObjectName(QStringLiteral("cartucho"));
  setFixedWidth(largura);
  // The widgets must exist before the first refresh, which writes to them, and before the opacity
  // effect, which is attached to the frame.
  _montar();
  _atualizar();

  _opacidade = new QGraphicsOpacityEffect(_moldura);
  _opacidade->setOpacity(0);
  _moldura->setGraphicsEffect(_opacidade);
  _entrada = new QVariantAnimation(this);
  _entrada->setStartValue(0.0);
  _entrada->setEndValue(1.0);
  _entrada->setDuration(duracaoDaEntrada);
  _entrada->setEasingCurve(QEasingCurve::OutCubic);
  connect(_entrada, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const qreal t = v.toReal();
    _opacidade->setOpacity(t);
    // The frame starts 24 pixels low and rises as it fades in: at a progress of 0.5 it is half
    // opaque and 12 pixels down.
    _deslocamento = 24 * (1 - t);
    _posicionar();
  });
  // Drawn directly once in place: the effect would keep rendering through an offscreen pixmap.
  connect(_entrada, &QVariantAnimation::finished, this, [this] {
    _moldura->setGraphicsEffect(nullptr);
    // Removing the effect from the frame deletes it, so the pointer is cleared with it.
    _opacidade = nullptr;
  });
  _entrada->start();

  _controlador.somCartucho();
  _digitacao = new QTimer(this);
  _digitacao->setInterval(passoDaDigitacao);
  connect(_digitacao, &QTimer::timeout, this, &Cartucho::_digitar);
  // A single-shot wait starts the repeating timer, so the first character appears about 254 ms
  // after creation: 220 of delay plus one 34 ms step.
  _espera = new QTimer(this);
  _espera->setSingleShot(true);
  connect(_espera, &QTimer::timeout, _digitacao, qOverload<>(&QTimer::start));
  _espera->start(atrasoDaDigitacao);

  connect(&_controlador, &TreinoController::mudou, this, &Cartucho::_atualizar);
  // Comes last because the coroutine runs at once up to its first suspension, and a result that is
  // ready immediately would refresh the card from inside this constructor.
  _pedirNotas();
}

void Cartucho::_montar() {
  using estiloBoot::texto;
  _moldura = new Moldura(this);
  _moldura->setFixedWidth(largura);
  auto* coluna = new QVBoxLayout(_moldura);
  coluna->setContentsMargins(22, 16, 22, 18);
  coluna->setSpacing(8);

  const Conceito& c = _sessao->conceito;
  auto* topo = new QHBoxLayout;
  topo->addWidget(texto(QStringLiteral("CARTUCHO"), 11, estiloBoot::apagado, _moldura, 400, 3));
  topo->addStretch();
  topo->addWidget(
      texto(barras(c.nivel) + u' ' + rotulo(c.nivel).toUpper(), 11, estiloBoot::fosforo, _moldura));
  coluna->addLayout(topo);

  // Created empty: the refresh fills in as much of the title as has been typed.
  _titulo = texto(QString(), 22, estiloBoot::branco, _moldura, 700);
  _titulo->setWordWrap(true);
  _titulo->setObjectName(QStringLiteral("titulo"));
  coluna->addWidget(_titulo);

  coluna->addWidget(
      texto(rotulo(c.linguagem) + QStringLiteral(" · ") + c.categoria, 12.5, estiloBoot::apagado, _moldura));
  coluna->addSpacing(4);

  _nuncaJogado =
      texto(QStringLiteral("> nunca jogado. Primeira partida!"), 13, estiloBoot::fosforo, _moldura);
  coluna->addWidget(_nuncaJogado);

  // Two pairs a row: the wrap of 230-pixel pairs in the cartridge's inner width.
  _fatos = new QWidget(_moldura);
  auto* grade = new QGridLayout(_fatos);
  grade->setContentsMargins(0, 0, 0, 0);
  grade->setHorizontalSpacing(0);
  grade->setVerticalSpacing(4);
  // Index `i` goes to row i / 2 and column i % 2, so the seventh fact sits alone in row 3. Two
  // pairs take 460 of the 476 pixels left between the side margins.
  for (size_t i = 0; i < rotulosDosFatos.size(); ++i) {
    auto* par = new QWidget(_fatos);
    par->setFixedWidth(larguraDoFato);
    auto* linha = new QHBoxLayout(par);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto* nome = texto(rotulosDosFatos[i], 12.5, estiloBoot::apagado, par);
    nome->setFixedWidth(colunaDoRotulo);
    auto* valor = texto(QString(), 12.5, estiloBoot::fosforo, par);
    valor->setObjectName(QStringLiteral("valor:") + rotulosDosFatos[i]);
    valor->setFixedWidth(larguraDoFato - colunaDoRotulo);
    // The value column is fixed at 114 pixels, so a longer text is cut short; the refresh puts the
    // full text in the tooltip.
    valor->setElidir(true);
    linha->addWidget(nome);
    linha->addWidget(valor);
    grade->addWidget(par, static_cast<int>(i / 2), static_cast<int>(i % 2), Qt::AlignLeft);
    _valores.push_back(valor);
  }
  // An empty third column takes the leftover width and keeps the pairs packed to the left.
  grade->setColumnStretch(2, 1);
  coluna->addWidget(_fatos);

  _historico = new QWidget(_moldura);
  auto* historico = new QHBoxLayout(_historico);
  historico->setContentsMargins(0, 4, 0, 0);
  historico->setSpacing(0);
  auto* rotuloHistorico = texto(QStringLiteral("histórico"), 12.5, estiloBoot::apagado, _historico);
  rotuloHistorico->setFixedWidth(colunaDoRotulo);
  _sparkline = new QLabel(_historico);
  _sparkline->setTextFormat(Qt::RichText);
  _sparkline->setFont(estiloBoot::fonte(16));
  _sparkline->setObjectName(QStringLiteral("sparkline"));
  _quantas = texto(QString(), 11, estiloBoot::apagado, _historico);
  historico->addWidget(rotuloHistorico);
  historico->addWidget(_sparkline);
  historico->addSpacing(12);
  historico->addWidget(_quantas);
  historico->addStretch();
  // Stays hidden until grades arrive; a request that fails or brings none leaves it that way.
  _historico->hide();
  coluna->addWidget(_historico);
  _posicionar();
}

// Adds one character per tick and stops on the same tick that completes the title. An empty title
// adds nothing and stops the timer on the first tick.
void Cartucho::_digitar() {
  const QString& titulo = _sessao->conceito.titulo;
  if (_digitados < titulo.size()) {
    ++_digitados;
    // Every second character clicks, beginning with the first: a five-letter title sounds at 1, 3
    // and 5.
    if (_digitados % 2 == 1)
      _controlador.somTecla();
  }
  if (_digitados >= titulo.size())
    _digitacao->stop();
  _atualizar();
}

QCoro::Task<> Cartucho::_pedirNotas() {
  // The card may be destroyed while the request is pending. The guard, the controller reference
  // and the concept's id are therefore locals of the coroutine, and no member is touched after the
  // wait until the guard has been checked.
  QPointer<Cartucho> eu(this);
  TreinoController& controlador = _controlador;
  const QString id = _sessao->conceito.id;
  std::vector<qint64> notas;
  try {
    notas = co_await controlador.notasRecentes(id);
  } catch (...) {
    // The history is decoration: without it the cartridge simply shows none.
    co_return;
  }
  if (!eu)
    co_return;
  _notas = std::move(notas);
  _atualizar();
}

void Cartucho::_atualizar() {
  const Paleta& p = Paleta::de(this);
  const QString& titulo = _sessao->conceito.titulo;
  // While typing, a block cursor follows the part shown, and it goes away with the last character.
  _titulo->setText(_digitados < titulo.size() ? titulo.left(_digitados) + QChar(0x2588) : titulo);

  const auto& estados = _controlador.estados();
  const auto achado = estados.find(_sessao->conceito.id);
  // A concept with no stored state gets a fresh one, so the code below needs no separate case for
  // it. Whether it counts as played depends on its repetitions alone.
  const EstadoMemoria estado = achado != estados.end() ? achado->second : EstadoMemoria(_sessao->conceito.id);
  const bool jogado = estado.repeticoes > 0;
  _nuncaJogado->setVisible(!jogado);
  _fatos->setVisible(jogado);
  if (jogado) {
    // One text and colour per entry of `rotulosDosFatos`, in the same order. The last grade is
    // optional and shows a dash in the neutral colour when absent.
    const std::array<std::pair<QString, QColor>, 7> fatos{{
        {rotulo(faixa(estado)), p.daFaixa(faixa(estado))},
        {quando(estado.proximaRevisao, _controlador.agora()), estiloBoot::fosforo},
        {QString::number(estado.repeticoes), estiloBoot::fosforo},
        {QString::number(estado.lapsos), estado.lapsos == 0 ? estiloBoot::fosforo : p.falha},
        {estado.ultimaNota ? QString::number(*estado.ultimaNota) : QStringLiteral("–"),
         estado.ultimaNota ? corDaNota(p, *estado.ultimaNota) : estiloBoot::fosforo},
        {formatarEstabilidade(estado.estabilidade), estiloBoot::fosforo},
        {textoDificuldade(estado.dificuldade), estiloBoot::fosforo},
    }};
    for (size_t i = 0; i < fatos.size(); ++i) {
      Rotulo& valor = *_valores[i];
      valor.setText(fatos[i].first);
      valor.setToolTip(fatos[i].first);
      estiloBoot::colorir(valor, fatos[i].second);
    }
  }

  // Grades that have not arrived and an empty list are treated alike.
  const bool temNotas = _notas && !_notas->empty();
  _historico->setVisible(temNotas);
  if (temNotas) {
    QString html;
    // Each grade gets its own coloured span, because the bars of one label can differ in colour.
    for (const qint64 nota : *_notas)
      html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                  .arg(corDaNota(p, nota).name(), barraDaNota(nota));
    _sparkline->setText(html);
    _quantas->setText(QStringLiteral("últimas %1").arg(_notas->size()));
  }
}

QSize Cartucho::sizeHint() const {
  // Leaves out the entrance offset, so the surrounding layout does not move while the frame
  // slides.
  return QSize(largura, _moldura->sizeHint().height());
}

bool Cartucho::event(QEvent* e) {
  // The frame's content changed size (title wrapped, history arrived): follow it.
  if (e->type() == QEvent::LayoutRequest) {
    updateGeometry();
    _posicionar();
  }
  return QWidget::event(e);
}

void Cartucho::changeEvent(QEvent* e) {
  // The grade and band colours come from the palette and are written into the labels, so they have
  // to be set again.
  if (e->type() == QEvent::PaletteChange)
    _atualizar();
  QWidget::changeEvent(e);
}

void Cartucho::resizeEvent(QResizeEvent* e) {
  _posicionar();
  QWidget::resizeEvent(e);
}

void Cartucho::_posicionar() {
  // The height comes from the frame's own hint, since no layout of this widget manages the frame.
  _moldura->setGeometry(0, qRound(_deslocamento), largura, _moldura->sizeHint().height());
}
