/*
 * Draws the family of buttons and runs their actions. While painting, `aparencia` turns style,
 * state and palette into colours, which `pintarCorpo` and the icon and text drawing then use. A
 * click arrives through the `clicked` signal at `_aoClicar`, which by default goes on to
 * `_executar`; the confirming button overrides that step to ask twice. Subclasses set the shared
 * height, padding and radius in their constructors, after the base has put its own values in
 * place.
 */
#include "ui/componentes/botao.h"

#include "ui/componentes/foco.h"
#include "ui/icones.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {

// Scales the alpha the colour already has, so one at 0.5 scaled by 0.6 ends at 0.3 and a clear one
// stays clear.
QColor comAlfa(QColor c, qreal alfa) {
  c.setAlphaF(c.alphaF() * alfa);
  return c;
}

// What a paint needs, worked out once per paint.
struct Aparencia {
  QRectF corpo;
  QColor fundo;
  QColor contorno;
  QColor texto;
};

// An icon beside a text: its size and the gap between them.
constexpr int tamanhoIconeTexto = 18;
constexpr int espacoIconeTexto = 6;

// Hover and press count only while the button is enabled, and press is tested first, so a pressed
// button under the mouse gets the pressed colour.
Aparencia aparencia(const Botao& b, const Paleta& p, QRectF corpo) {
  const bool ativo = b.isEnabled();
  const bool sobre = ativo && b.underMouse();
  const bool baixo = ativo && b.isDown();
  Aparencia a{corpo, Qt::transparent, p.borda, p.texto};
  switch (b.estilo()) {
  case EstiloBotao::primario:
    a.fundo = !ativo  ? comAlfa(p.texto, 0.12)
              : baixo ? p.destaque.darker(112)
              : sobre ? p.destaque.lighter(110)
                      : p.destaque;
    a.contorno = Qt::transparent;
    a.texto = ativo ? p.sobreDestaque : comAlfa(p.texto, 0.38);
    break;
  case EstiloBotao::contorno:
  case EstiloBotao::perigo: {
    // The two outlined styles differ in this ink alone, which also tints their hover and pressed
    // fill.
    const QColor tinta = b.estilo() == EstiloBotao::perigo ? p.falha : p.texto;
    a.fundo = baixo ? comAlfa(tinta, 0.12) : sobre ? comAlfa(tinta, 0.06) : QColor(Qt::transparent);
    a.contorno = ativo ? p.borda : comAlfa(p.borda, 0.6);
    a.texto = ativo ? tinta : comAlfa(p.texto, 0.38);
    break;
  }
  }
  return a;
}

// A 1-pixel pen is centred on its path, so the half-pixel inset lands the outline on whole pixels
// inside the body: one from 2 to 36 is traced from 2.5 to 35.5.
void pintarCorpo(QPainter& pintor, const Aparencia& a, qreal raio) {
  pintor.setPen(a.contorno.alpha() ? QPen(a.contorno, 1) : Qt::NoPen);
  pintor.setBrush(a.fundo);
  pintor.drawRoundedRect(a.corpo.adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
}

} // namespace

Botao::Botao(const QString& texto, std::function<void()> acao, EstiloBotao estilo, QWidget* pai)
    : QAbstractButton(pai), _estilo(estilo) {
  setText(texto);
  setFont(fonteInterface(13.5, 600));
  foco::soPorTeclado(*this);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] { _aoClicar(); });
  setAcao(std::move(acao));
}

// The focus has to be given back before `setEnabled`, while the button still holds it.
void Botao::setAcao(std::function<void()> acao) {
  _acao = std::move(acao);
  // Disabled with the focus, a widget passes it to the next control in the Tab chain, which a
  // following Enter would then press; the working place takes it instead.
  if (!_acao && window()->focusWidget() == this)
    foco::devolver(*this);
  setEnabled(static_cast<bool>(_acao));
}

void Botao::setEstilo(EstiloBotao estilo) {
  if (estilo == _estilo)
    return;
  _estilo = estilo;
  update();
}

void Botao::setCompacto(bool compacto) {
  if (compacto == _compacto)
    return;
  _compacto = compacto;
  setFont(compacto ? fonteInterface(12.5, 500) : fonteInterface(13.5, 600));
  _alturaCorpo = compacto ? 30 : 34;
  _recuo = compacto ? 12 : 16;
  updateGeometry();
}

void Botao::setIcone(const QString& icone, LadoIcone lado) {
  _icone = icone;
  _ladoIcone = lado;
  updateGeometry();
  update();
}

// A 60-pixel text with an icon at the usual size gives 60 + 32 + 24 + 4 = 120 wide and 34 + 4 = 38
// high.
QSize Botao::sizeHint() const {
  const TextoExato exato(font());
  int largura = qCeil(exato.largura(text())) + 2 * _recuo;
  if (!_icone.isEmpty())
    largura += tamanhoIconeTexto + espacoIconeTexto;
  return QSize(largura + 2 * margemFoco, _alturaCorpo + 2 * margemFoco);
}

void Botao::_aoClicar() {
  _executar();
}

void Botao::_executar() {
  // The action may replace itself (a refresh of the owner); run a copy.
  if (const std::function<void()> acao = _acao)
    acao();
}

QRectF Botao::_corpo() const {
  return QRectF(rect()).adjusted(margemFoco, margemFoco, -margemFoco, -margemFoco);
}

void Botao::_pintarFoco(QPainter& pintor, const Paleta& p, const QRectF& corpo) const {
  if (foco::anelVisivel(*this))
    foco::pintarAnel(pintor, p, corpo, _raio);
}

void Botao::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const Aparencia a = aparencia(*this, p, _corpo());
  pintarCorpo(pintor, a, _raio);
  _pintarFoco(pintor, p, a.corpo);
  pintor.setPen(a.texto);
  const TextoExato exato(font());
  if (_icone.isEmpty()) {
    exato.desenhar(pintor, a.corpo, Qt::AlignCenter | Qt::TextSingleLine, text());
    return;
  }
  // Icon and text centred together.
  const qreal larguraTexto = exato.largura(text());
  // With a 60-pixel text the pair takes 84: an icon in front puts the text at x + 24, an icon
  // behind stands at x + 66.
  const qreal largura = larguraTexto + tamanhoIconeTexto + espacoIconeTexto;
  const qreal x = a.corpo.center().x() - largura / 2;
  const bool antes = _ladoIcone == LadoIcone::antes;
  const qreal xIcone = antes ? x : x + larguraTexto + espacoIconeTexto;
  const qreal xTexto = antes ? x + tamanhoIconeTexto + espacoIconeTexto : x;
  icones::desenhar(
      pintor,
      QRectF(xIcone, a.corpo.center().y() - tamanhoIconeTexto / 2.0, tamanhoIconeTexto, tamanhoIconeTexto),
      _icone, a.texto);
  exato.desenhar(pintor, QRectF(xTexto, a.corpo.top(), larguraTexto + 1, a.corpo.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

// Keys that `clicarComEnter` does not take go on to QAbstractButton, which handles Space.
void Botao::keyPressEvent(QKeyEvent* e) {
  if (!foco::clicarComEnter(*this, *e))
    QAbstractButton::keyPressEvent(e);
}

void Botao::mousePressEvent(QMouseEvent* e) {
  foco::aoPressionar(*this);
  QAbstractButton::mousePressEvent(e);
}

bool Botao::event(QEvent* e) {
  // Colours are looked up while painting, so a new palette needs just a repaint.
  if (e->type() == QEvent::PaletteChange)
    update();
  return QAbstractButton::event(e);
}

BotaoFantasma::BotaoFantasma(const QString& texto, const QString& dica, std::function<void()> acao,
                             QWidget* pai)
    : Botao(texto, std::move(acao), EstiloBotao::contorno, pai) {
  setToolTip(dica);
  setCompacto();
}

// The base gets no action because its constructor would run `Botao::setAcao`, not the override.
// The real one is set last, since without an action the override calls `_armar`, which needs
// `_prazo` to exist.
BotaoConfirmar::BotaoConfirmar(const QString& texto, const QString& textoArmado, std::function<void()> acao,
                               bool perigo, QWidget* pai)
    : Botao(texto, nullptr, perigo ? EstiloBotao::perigo : EstiloBotao::contorno, pai), _texto(texto),
      _textoArmado(textoArmado), _perigo(perigo), _prazo(new QTimer(this)) {
  _prazo->setSingleShot(true);
  _prazo->setInterval(prazoMs);
  connect(_prazo, &QTimer::timeout, this, [this] { _armar(false); });
  BotaoConfirmar::setAcao(std::move(acao));
}

void BotaoConfirmar::setAcao(std::function<void()> acao) {
  Botao::setAcao(std::move(acao));
  // Losing the action disarms the button, so an action given later asks for both clicks again.
  // Swapping one action for another keeps it armed, and the second click then runs the new one.
  if (!temAcao())
    _armar(false);
}

QSize BotaoConfirmar::sizeHint() const {
  const TextoExato t(font());
  const qreal texto = std::max(t.largura(_texto), t.largura(_textoArmado));
  return QSize(qCeil(texto) + 2 * _recuo + 2 * margemFoco, Botao::sizeHint().height());
}

void BotaoConfirmar::_aoClicar() {
  if (!_armado) {
    _armar(true);
    return;
  }
  // Disarmed before the action runs, so an action that changes this button finds it at rest.
  _armar(false);
  _executar();
}

// Arming starts the full 4000 ms afresh. A button built with `perigo` is red in both states, so
// there only the label tells that it is armed.
void BotaoConfirmar::_armar(bool armado) {
  _armado = armado;
  if (armado)
    _prazo->start();
  else
    _prazo->stop();
  setText(armado ? _textoArmado : _texto);
  setEstilo(armado || _perigo ? EstiloBotao::perigo : EstiloBotao::contorno);
}

BotaoIcone::BotaoIcone(const QString& icone, const QString& dica, std::function<void()> acao, QWidget* pai)
    : Botao(QString(), std::move(acao), EstiloBotao::contorno, pai) {
  setIcone(icone);
  setToolTip(dica);
  _alturaCorpo = 34;
  // Half the body's height of 34, which makes the square body a circle.
  _raio = 17;
}

QSize BotaoIcone::sizeHint() const {
  return QSize(_alturaCorpo + 2 * margemFoco, _alturaCorpo + 2 * margemFoco);
}

void BotaoIcone::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // Bare, the button keeps the outlined style's faint fill for hover and press and loses just the
  // outline.
  Aparencia a = aparencia(*this, p, _corpo());
  if (_emQuadro)
    a.fundo = isDown() ? p.superficieAlt : underMouse() ? p.fundo : p.superficie;
  else
    a.contorno = Qt::transparent;
  pintarCorpo(pintor, a, _raio);
  _pintarFoco(pintor, p, a.corpo);
  const QSizeF lado(_tamanhoIcone, _tamanhoIcone);
  icones::desenhar(pintor, QRectF(a.corpo.center() - QPointF(lado.width(), lado.height()) / 2, lado), icone(),
                   a.texto);
}

// These values replace what the BotaoIcone constructor has set, so they belong in the body; the
// hint becomes 28 + 4 = 32 pixels square.
Seta::Seta(const QString& icone, std::function<void()> acao, QWidget* pai)
    : BotaoIcone(icone, QString(), std::move(acao), pai) {
  _emQuadro = true;
  _alturaCorpo = 28;
  _raio = 8;
  _tamanhoIcone = 18;
}
