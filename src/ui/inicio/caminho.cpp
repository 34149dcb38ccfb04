/*
 * Draws a clickable card whose hover look depends on one number, `_elevacao`, between 0 and 1.
 * Entering or leaving calls `_definirSobre`, which starts the animation; its steps reach
 * `_elevar`, which shifts the layout margins and asks for a repaint, and `paintEvent` derives
 * body, shadow and border from the same number. The painted body and the child widgets move
 * together only while `_corpo` and `_elevar` use matching offsets.
 */
#include "ui/inicio/caminho.h"

#include "ui/componentes/cores.h"
#include "ui/componentes/foco.h"
#include "ui/componentes/icone.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/icones.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace {

// Room around the body for the shadow below it and the focus ring.
constexpr int margem = 12;
constexpr int recuo = 24;
constexpr qreal raio = 16;
// Number of one-pixel shadow rings. Fully risen, the last one reaches 15.5 pixels below the body,
// whose edge is then 16.5 above the widget's, so a larger value needs a larger `margem`.
constexpr int sombra = 10;

// The card's filled button: its label and a forward arrow centred on the card's colour; a label
// longer than a narrow card wraps onto a second line. It is part of the card, which takes its
// clicks and its keys.
class BotaoDoCaminho : public QWidget {
public:
  BotaoDoCaminho(Tinta cor, QWidget* pai) : QWidget(pai), _cor(std::move(cor)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(fonteInterface(14, 700));
    // The width is whatever the card gives, and the height follows from it through
    // `heightForWidth`.
    QSizePolicy politica(QSizePolicy::Ignored, QSizePolicy::Fixed);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
  }

  const QString& texto() const { return _texto; }
  void setTexto(const QString& texto) {
    if (texto == _texto)
      return;
    _texto = texto;
    // A new label may wrap differently and so need another height.
    updateGeometry();
    update();
  }

  QSize sizeHint() const override { return QSize(160, heightForWidth(width())); }
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasHeightForWidth() const override { return true; }
  // A text 20 pixels high gives 20 + 24 = 44, the minimum; at 40 pixels the button grows to 64.
  int heightForWidth(int largura) const override {
    const QSizeF texto = TextoExato(font()).medir(_texto, quebra, _larguraTexto(largura));
    return std::max(altura, qCeil(texto.height()) + 2 * margemVertical);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Paleta& p = Paleta::de(this);
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QRectF corpo(rect());
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(_cor.em(p));
    pintor.drawRoundedRect(corpo, 10, 10);
    const TextoExato exato(font());
    const QSizeF texto = exato.medir(_texto, quebra, _larguraTexto(width()));
    const qreal largura = texto.width() + espaco + icone;
    // Label, gap and arrow are centred as one group: in a button 200 wide, a label of 100 makes a
    // group of 126 that starts at 37, with the arrow at 145.
    const qreal x = corpo.center().x() - largura / 2;
    pintor.setPen(p.fundo);
    exato.desenhar(pintor, QRectF(x, 0, texto.width() + 1, height()), quebra, _texto);
    icones::desenhar(pintor, QRectF(x + largura - icone, (height() - icone) / 2.0, icone, icone),
                     QStringLiteral("arrow_forward"), p.fundo);
  }

private:
  static constexpr int altura = 44;
  static constexpr int margemVertical = 12;
  static constexpr int quebra = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
  static constexpr int folga = 16;
  static constexpr int icone = 18;
  static constexpr int espaco = 8;

  // What remains for the label beside the arrow: 200 leaves 200 - 32 - 18 - 8 = 142. Measuring and
  // painting must both use it, or the lines would break differently from the height reserved.
  static qreal _larguraTexto(int largura) { return largura - 2 * folga - icone - espaco; }

  Tinta _cor;
  QString _texto;
};

} // namespace

Caminho::Caminho(const Dados& dados, QWidget* conteudo, std::function<void()> aoTocar, QWidget* pai)
    : Controle(std::move(aoTocar), pai), _dados(dados), _conteudo(conteudo),
      _botao(new BotaoDoCaminho(dados.cor, this)), _coluna(new QVBoxLayout(this)),
      _animacao(new QVariantAnimation(this)) {
  setText(dados.titulo);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* topo = new QHBoxLayout;
  topo->setSpacing(10);
  topo->addWidget(new Icone(dados.icone, dados.cor, 30, this));
  topo->addWidget(new Rotulo(dados.rotulo, comEspacamento(fonteInterface(12, 700), 1.6), dados.cor, this));
  topo->addStretch(1);
  auto* titulo = new Rotulo(dados.titulo, fonteInterface(28, 800), &Paleta::texto, this);
  auto* descricao = new TextoRico(dados.descricao, 14.5, &Paleta::textoSuave, 1.5, this);
  _conteudo->setParent(this);

  _coluna->setSpacing(12);
  _coluna->addLayout(topo);
  _coluna->addWidget(titulo);
  _coluna->addWidget(descricao);
  _coluna->addSpacing(4);
  _coluna->addWidget(_conteudo);
  // Takes the spare height, which keeps the button at the bottom when the card is stretched.
  _coluna->addStretch(1);
  _coluna->addSpacing(8);
  _coluna->addWidget(_botao);
  // The card takes every click and hover; its parts only draw.
  for (QWidget* parte : findChildren<QWidget*>())
    parte->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Sets the resting margins, which the layout would otherwise take from the style.
  _elevar(0);

  _animacao->setDuration(duracaoMs);
  _animacao->setEasingCurve(QEasingCurve::OutCubic);
  connect(_animacao, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { _elevar(v.toReal()); });
}

// The cast holds because the constructor is the only place that sets `_botao`, always to a
// `BotaoDoCaminho`.
QString Caminho::botao() const {
  return static_cast<BotaoDoCaminho*>(_botao)->texto();
}

void Caminho::setBotao(const QString& texto) {
  static_cast<BotaoDoCaminho*>(_botao)->setTexto(texto);
}

// Moves space from the top margin to the bottom one: 40 and 36 at rest, 36 and 40 when risen. The
// sum stays 76, so the contents move without being resized.
void Caminho::_elevar(qreal valor) {
  _elevacao = valor;
  const int acima = qRound(subida * valor);
  const int m = margem + recuo;
  _coluna->setContentsMargins(m, m + subida - acima, m, m + acima);
  update();
}

void Caminho::_definirSobre(bool sobre) {
  if (sobre == _sobre)
    return;
  _sobre = sobre;
  // Starting a running animation does nothing, so it is stopped first. It then sets out from the
  // current elevation: leaving at 0.6 goes from 0.6 to 0 without a jump.
  _animacao->stop();
  _animacao->setStartValue(_elevacao);
  _animacao->setEndValue(sobre ? 1.0 : 0.0);
  _animacao->start();
}

// The top keeps `subida` extra pixels for the rise, so the body's height never changes. The final
// half pixel puts a one-pixel border on whole pixels.
QRectF Caminho::_corpo() const {
  return QRectF(rect())
      .adjusted(margem, margem + subida, -margem, -margem)
      .translated(0, -subida * _elevacao)
      .adjusted(0.5, 0.5, -0.5, -0.5);
}

void Caminho::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const QColor cor = _dados.cor.em(p);
  const QRectF corpo = _corpo();
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // A soft shadow: rings growing outwards, fainter each step, 18 % at its core.
  if (_elevacao > 0) {
    pintor.setBrush(Qt::NoBrush);
    for (int i = 1; i <= sombra; ++i) {
      // At full elevation the opacity falls from about 0.082 on the first ring to 0.008 on the
      // tenth.
      const qreal alfa = 0.18 * _elevacao * (1.0 - qreal(i - 1) / sombra) / 2.2;
      pintor.setPen(QPen(comAlfa(cor, alfa), 1));
      const QRectF anel = corpo.translated(0, 6 * _elevacao).adjusted(-i + 0.5, -i + 0.5, i - 0.5, i - 0.5);
      pintor.drawRoundedRect(anel, raio + i, raio + i);
    }
  }
  const qreal traco = 1 + _elevacao;
  pintor.setPen(QPen(misturar(p.borda, cor, _elevacao), traco));
  pintor.setBrush(p.superficie);
  // The border grows from 1 to 2 pixels; moving it in by half the growth keeps its outer edge in
  // place.
  const qreal dentro = (traco - 1) / 2;
  pintor.drawRoundedRect(corpo.adjusted(dentro, dentro, -dentro, -dentro), raio, raio);
  if (foco::anelVisivel(*this))
    foco::pintarAnel(pintor, p, corpo.adjusted(-2, -2, 2, 2), raio + 2);
}

void Caminho::enterEvent(QEnterEvent* e) {
  Controle::enterEvent(e);
  _definirSobre(true);
}

void Caminho::leaveEvent(QEvent* e) {
  Controle::leaveEvent(e);
  _definirSobre(false);
}
