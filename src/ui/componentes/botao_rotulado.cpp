/*
 * Extends the plain button with colours chosen by the caller and an icon that can give way to a
 * spinning arc. `_ladoIcone` decides how much room the icon or arc gets, and both `sizeHint` and
 * `paintEvent` rely on it, so changes to the icon or the spinning state update geometry and
 * picture. While spinning, an endless animation supplies the angle and triggers the repaints.
 */
#include "ui/componentes/botao_rotulado.h"

#include "ui/icones.h"
#include "ui/tema/paleta.h"
#include "ui/tema/texto_exato.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int espacoIcone = 8;

QColor comAlfa(QColor c, qreal alfa) {
  c.setAlphaF(c.alphaF() * alfa);
  return c;
}

} // namespace

// The icon is kept in this class's own field and not handed to the base, so `Botao::sizeHint` adds
// no room for it and `sizeHint` here does not count it twice.
BotaoRotulado::BotaoRotulado(const QString& texto, std::function<void()> acao, CoresBotao cores,
                             QString icone, LadoIcone lado, QWidget* pai)
    : Botao(texto, std::move(acao), EstiloBotao::contorno, pai), _cores(std::move(cores)),
      _icone(std::move(icone)), _lado(lado), _giro(new QVariantAnimation(this)) {
  _giro->setStartValue(0.0);
  _giro->setEndValue(360.0);
  _giro->setDuration(1000);
  // Repeats until `stop`, at one turn per second.
  _giro->setLoopCount(-1);
  connect(_giro, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BotaoRotulado::setCores(CoresBotao cores) {
  _cores = std::move(cores);
  update();
}

void BotaoRotulado::setIcone(const QString& icone) {
  if (icone == _icone)
    return;
  _icone = icone;
  updateGeometry();
  update();
}

void BotaoRotulado::setGirando(bool girando) {
  if (girando == _girando)
    return;
  _girando = girando;
  if (girando)
    _giro->start();
  else
    _giro->stop();
  updateGeometry();
  update();
}

qreal BotaoRotulado::_ladoIcone() const {
  // A spinning button without an icon still needs room for the arc. The side follows the font: 14
  // pixels give 18.2, rounded to 18.
  return _icone.isEmpty() && !_girando ? 0 : std::round(tamanhoEmPixels(font()) * 1.3);
}

QSize BotaoRotulado::sizeHint() const {
  QSize s = Botao::sizeHint();
  const qreal icone = _ladoIcone();
  if (icone > 0)
    s.rwidth() += qRound(icone) + (text().isEmpty() ? 0 : espacoIcone);
  return s;
}

void BotaoRotulado::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const bool ativo = isEnabled();
  const bool sobre = ativo && underMouse();
  const bool baixo = ativo && isDown();
  const QColor texto = _cores.texto.em(p);

  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const QRectF corpo = _corpo();
  // With a fill of its own the button darkens or lightens it; without one, press and hover show a
  // faint tint of the text colour.
  QColor fundo = _cores.fundo ? _cores.fundo->em(p) : QColor(Qt::transparent);
  if (_cores.fundo)
    fundo = baixo ? fundo.darker(112) : sobre ? fundo.lighter(110) : fundo;
  else if (baixo || sobre)
    fundo = comAlfa(texto, baixo ? 0.14 : 0.08);
  if (!ativo)
    fundo = comAlfa(fundo, 0.55);
  pintor.setPen(_cores.contorno ? QPen(comAlfa(_cores.contorno->em(p), ativo ? 1 : 0.6), 1) : Qt::NoPen);
  pintor.setBrush(fundo);
  pintor.drawRoundedRect(corpo.adjusted(0.5, 0.5, -0.5, -0.5), _raio, _raio);
  _pintarFoco(pintor, p, corpo);

  // A spinning button keeps its full ink even when disabled, so the arc stays clear while work is
  // under way.
  const QColor tinta = ativo || _girando ? texto : comAlfa(texto, 0.5);
  const qreal lado = _ladoIcone();
  const qreal larguraTexto = fontMetrics().horizontalAdvance(text());
  const qreal total = larguraTexto + (lado > 0 ? lado + (text().isEmpty() ? 0 : espacoIcone) : 0);
  qreal x = corpo.center().x() - total / 2;
  QRectF areaIcone;
  // The text starts at the left edge of the centred group and moves right only if the icon goes in
  // front: by 26 for an 18-pixel icon.
  QRectF areaTexto(x, corpo.top(), larguraTexto, corpo.height());
  if (lado > 0) {
    const bool antes = _lado == LadoIcone::antes;
    const qreal xi = antes ? x : x + larguraTexto + espacoIcone;
    areaIcone = QRectF(xi, corpo.center().y() - lado / 2, lado, lado);
    if (antes)
      areaTexto.moveLeft(x + lado + espacoIcone);
  }
  if (_girando) {
    const qreal traco = 2;
    pintor.setPen(QPen(tinta, traco, Qt::SolidLine, Qt::RoundCap));
    pintor.setBrush(Qt::NoBrush);
    // The inset keeps the 2-pixel stroke within the icon's box: 2.7 pixels on a side of 18, where
    // half the stroke needs 1.
    const QRectF arco = areaIcone.adjusted(lado * 0.15, lado * 0.15, -lado * 0.15, -lado * 0.15);
    // Qt counts arcs in sixteenths of a degree, counterclockwise. The minus sign makes the
    // three-quarter ring turn clockwise: at 90 degrees it starts from -1440.
    pintor.drawArc(arco, qRound(-_giro->currentValue().toDouble() * 16), 270 * 16);
  } else if (lado > 0) {
    icones::desenhar(pintor, areaIcone, _icone, tinta);
  }
  pintor.setPen(tinta);
  pintor.drawText(areaTexto, Qt::AlignCenter | Qt::TextSingleLine, text());
}
