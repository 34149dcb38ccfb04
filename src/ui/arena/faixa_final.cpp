/*
 * Covers the stage when a battle ends: the widget paints a dark layer itself and keeps labels and
 * buttons in one child, _conteudo. mostrar stores the data, fills the labels from titulo and cor,
 * and starts the entrance if the band was hidden. One animation then drives both the darkening,
 * through progresso, and the EfeitoEntrada on the child. That effect lasts as long as the
 * entrance, and finishing or hiding removes it. The buttons just emit signals, so acting on them
 * is left to whoever connects.
 */
#include "ui/arena/faixa_final.h"

#include "ui/arena/efeito_entrada.h"
#include "ui/componentes/botao_rotulado.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr qreal escurecimento = 0.55;
constexpr qreal escalaInicial = 0.8;

// The band lies over the dark stage in both themes: its colours come from the dark palette.
const Paleta& paletaDaFaixa() {
  return Paleta::escura();
}

} // namespace

// _conteudo is declared before the labels and buttons, so it already exists when they take it as
// their parent.
FaixaFinal::FaixaFinal(QWidget* pai)
    : QWidget(pai), _conteudo(new QWidget(this)),
      _titulo(new Rotulo(QString(), comEspacamento(estiloMono(QColor(), 44, 800).fonte, 6),
                         Tinta::fixa(Qt::white), _conteudo)),
      _texto(new Rotulo(QString(), fonteInterface(15), Tinta::fixa(Qt::white), _conteudo)),
      _editar(new BotaoRotulado(
          QStringLiteral("Editar código"), [this] { Q_EMIT editarPedido(); },
          CoresBotao{std::nullopt, Tinta::fixa(Qt::white), Tinta::fixa(QColor(255, 255, 255, 200))},
          QStringLiteral("edit"), BotaoRotulado::LadoIcone::antes, _conteudo)),
      _proxima(new BotaoRotulado(
          QStringLiteral("Próxima fase"), [this] { Q_EMIT proximaPedida(); },
          CoresBotao{Tinta::fixa(paletaDaFaixa().ok), Tinta::fixa(paletaDaFaixa().fundo), std::nullopt},
          QStringLiteral("arrow_forward"), BotaoRotulado::LadoIcone::depois, _conteudo)),
      _entrada(new QVariantAnimation(this)) {
  _editar->setObjectName(QStringLiteral("editar"));
  _proxima->setObjectName(QStringLiteral("proxima"));
  _titulo->setAlignment(Qt::AlignCenter);
  _texto->setAlignment(Qt::AlignCenter);
  _texto->setWordWrap(true);
  _texto->setMaximumWidth(680);

  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(12);
  botoes->addStretch(1);
  botoes->addWidget(_editar);
  botoes->addWidget(_proxima);
  botoes->addStretch(1);
  auto* coluna = new QVBoxLayout(_conteudo);
  coluna->setContentsMargins(24, 16, 24, 16);
  coluna->setSpacing(10);
  coluna->addStretch(1);
  coluna->addWidget(_titulo, 0, Qt::AlignHCenter);
  coluna->addWidget(_texto, 0, Qt::AlignHCenter);
  coluna->addSpacing(10);
  coluna->addLayout(botoes);
  coluna->addStretch(1);
  auto* tudo = new QVBoxLayout(this);
  tudo->setContentsMargins(0, 0, 0, 0);
  tudo->addWidget(_conteudo);

  _entrada->setDuration(msEntrada);
  _entrada->setStartValue(0.0);
  _entrada->setEndValue(1.0);
  // OutBack runs past 1.0 before settling, which gives the overshoot; code reading the value must
  // accept more than 1.
  _entrada->setEasingCurve(QEasingCurve::OutBack);
  connect(_entrada, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // _efeito is null outside an entrance, and a value arriving then just repaints.
    if (_efeito)
      _efeito->setProgresso(v.toDouble());
    update();
  });
  connect(_entrada, &QVariantAnimation::finished, this, [this] {
    // The content is drawn straight again once it stands still.
    _conteudo->setGraphicsEffect(nullptr);
    // setGraphicsEffect deleted the effect, so the pointer has to be cleared with it.
    _efeito = nullptr;
    update();
  });
  // An explicit hide makes isHidden() true, so the first mostrar counts as a new entrance.
  hide();
}

QString FaixaFinal::titulo() const {
  if (!_dados)
    return QString();
  if (_dados->vitoria())
    return QStringLiteral("VITÓRIA!");
  return _dados->resultado == u"erro" ? QStringLiteral("ERRO NO CÓDIGO") : QStringLiteral("DERROTA");
}

QColor FaixaFinal::cor() const {
  const Paleta& p = paletaDaFaixa();
  if (!_dados)
    return p.falha;
  // Victory is tested first, as in titulo, so title and colour agree; a result other than "erro"
  // counts as defeat.
  if (_dados->vitoria())
    return p.ok;
  return _dados->resultado == u"erro" ? p.aviso : p.falha;
}

bool FaixaFinal::entrando() const {
  return _entrada->state() == QAbstractAnimation::Running;
}

qreal FaixaFinal::progresso() const {
  return entrando() ? _entrada->currentValue().toDouble() : 1.0;
}

void FaixaFinal::mostrar(const DadosFaixa& dados) {
  // Read before show() changes it. A call on a band already shown replaces its contents without a
  // new entrance or a change of focus.
  const bool nova = isHidden();
  _dados = dados;
  _titulo->setText(titulo());
  _titulo->setTinta(Tinta::fixa(cor()));
  _texto->setText(dados.texto);
  _texto->setVisible(!dados.texto.isEmpty());
  _proxima->setVisible(dados.proxima);
  if (nova) {
    show();
    raise();
    _entrar();
    // The keys, when this window has them, go to the band's way on: Enter opens the next phase,
    // or goes back to the code.
    if (const QWidget* atual = QApplication::focusWidget(); atual && atual->window() == window())
      (dados.proxima ? _proxima : _editar)->setFocus(Qt::OtherFocusReason);
  }
}

void FaixaFinal::_entrar() {
  // The effect is in place before start(), so it receives the animation's values from the first
  // one. The widget owns it.
  _efeito = new EfeitoEntrada(escalaInicial);
  _conteudo->setGraphicsEffect(_efeito);
  _entrada->stop();
  _entrada->start();
}

void FaixaFinal::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Stopping midway does not emit finished, so the effect is removed here too.
  _entrada->stop();
  _conteudo->setGraphicsEffect(nullptr);
  _efeito = nullptr;
}

void FaixaFinal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The clamp keeps the overshoot out of the alpha: full darkness is 255 × 0.55, rounded to 140,
  // where a progress of 1.1 would give 154.
  p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * escurecimento * std::clamp(progresso(), 0.0, 1.0))));
}
