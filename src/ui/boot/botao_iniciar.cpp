/*
 * Paints the button by hand from a single number, the fill level, which drives both the
 * background's opacity and the text colour. Entering and leaving with the mouse start an animation
 * towards 1 or 0, and each of its steps stores the level and asks for a repaint. Clicks are
 * tracked separately as a press followed by a release inside the button.
 */
#include "ui/boot/botao_iniciar.h"

#include "ui/boot/estilo_boot.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

const QString rotuloDoBotao = QStringLiteral("▶ INICIAR ATIVIDADE");
constexpr int duracaoDoPairar = 120;
constexpr qreal moldura = 2;

QFont fonteDoBotao() {
  return estiloBoot::fonte(16, 700, 2);
}

// Blends each channel linearly and leaves the result opaque: `t` of 0 gives `de`, 1 gives `para`,
// and a channel going from 0.4 to 0.8 is 0.6 at 0.5.
QColor misturar(const QColor& de, const QColor& para, qreal t) {
  return QColor::fromRgbF(de.redF() + (para.redF() - de.redF()) * t,
                          de.greenF() + (para.greenF() - de.greenF()) * t,
                          de.blueF() + (para.blueF() - de.blueF()) * t);
}

} // namespace

BotaoIniciar::BotaoIniciar(std::function<void()> aoTocar, QWidget* pai)
    : QWidget(pai), _aoTocar(std::move(aoTocar)), _animacao(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("botaoIniciar"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _animacao->setDuration(duracaoDoPairar);
  connect(_animacao, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _preenchimento = v.toReal();
    update();
  });
}

QSize BotaoIniciar::sizeHint() const {
  const QFontMetrics m(fonteDoBotao());
  return QSize(m.horizontalAdvance(rotuloDoBotao) + 56, m.height() + 26);
}

void BotaoIniciar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pen is centred on the path, so the box is inset by half its width, 1 pixel, to keep the
  // frame from being clipped at the edges.
  const QRectF caixa = QRectF(rect()).adjusted(moldura / 2, moldura / 2, -moldura / 2, -moldura / 2);
  QColor fundo = estiloBoot::fosforo;
  fundo.setAlphaF(_preenchimento);
  p.setPen(QPen(estiloBoot::fosforo, moldura));
  p.setBrush(fundo);
  p.drawRoundedRect(caixa, 4, 4);
  p.setFont(fonteDoBotao());
  p.setPen(misturar(estiloBoot::fosforo, estiloBoot::escuro, _preenchimento));
  // The letter spacing also follows the last letter; shift by half of it to look centred.
  p.drawText(QRectF(rect()).translated(1, 0), Qt::AlignCenter, rotuloDoBotao);
}

void BotaoIniciar::enterEvent(QEnterEvent* e) {
  _pairar(true);
  QWidget::enterEvent(e);
}

void BotaoIniciar::leaveEvent(QEvent* e) {
  _pairar(false);
  QWidget::leaveEvent(e);
}

void BotaoIniciar::_pairar(bool sobre) {
  if (sobre == _sobre)
    return;
  _sobre = sobre;
  _animacao->stop();
  // Starting from the current level avoids a jump when the mouse turns back halfway: leaving at
  // 0.4 fades from 0.4 to 0, still over the full duration.
  _animacao->setStartValue(_preenchimento);
  _animacao->setEndValue(sobre ? 1.0 : 0.0);
  _animacao->start();
}

void BotaoIniciar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton)
    return QWidget::mousePressEvent(e);
  _pressionado = true;
  e->accept();
}

void BotaoIniciar::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton)
    return QWidget::mouseReleaseEvent(e);
  // Qt delivers the release to the widget that was pressed even when the mouse has moved off it,
  // so dragging outside before letting go cancels the click.
  const bool tocou = _pressionado && rect().contains(e->position().toPoint());
  _pressionado = false;
  e->accept();
  if (tocou && _aoTocar)
    _aoTocar();
}
