/*
 * Decides which widget gets the keyboard after a control is used, and draws the focus ring.
 * Working places carry a dynamic property, which lugarPara looks for when devolver or aoPressionar
 * has to move the focus.
 */
#include "ui/componentes/foco.h"

#include "ui/tema/paleta.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char propriedadeLugar[] = "lumoraLugarDeTrabalho";

bool disponivel(const QWidget& w) {
  return foco::ehLugar(w) && w.isVisible() && w.isEnabled();
}

} // namespace

namespace foco {

void soPorTeclado(QWidget& controle) {
  controle.setFocusPolicy(Qt::TabFocus);
}

void marcarLugar(QWidget& lugar) {
  lugar.setProperty(propriedadeLugar, true);
}

bool ehLugar(const QWidget& w) {
  return w.property(propriedadeLugar).toBool();
}

QWidget* lugarPara(const QWidget& de) {
  // Climbs one ancestor at a time, testing it and then its whole subtree, so a place in a nearer
  // branch wins. The search ends at the window and does not reach into a parent window.
  for (QWidget* acima = de.parentWidget(); acima; acima = acima->parentWidget()) {
    if (disponivel(*acima))
      return acima;
    for (QWidget* w : acima->findChildren<QWidget*>())
      if (w != &de && disponivel(*w))
        return w;
    if (acima->isWindow())
      break;
  }
  return nullptr;
}

void devolver(QWidget& de) {
  if (QWidget* lugar = lugarPara(de))
    lugar->setFocus(Qt::OtherFocusReason);
  else
    de.clearFocus();
}

void aoPressionar(QWidget& controle) {
  QWidget* atual = controle.window()->focusWidget();
  // A policy of exactly TabFocus is what identifies a control here; a working place with that
  // policy keeps its focus.
  if (atual && atual->focusPolicy() == Qt::TabFocus && !ehLugar(*atual))
    devolver(*atual);
}

bool clicarComEnter(QAbstractButton& botao, const QKeyEvent& e) {
  const bool enter = e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
  // Ignoring auto-repeat means holding Enter down clicks once. On false the caller passes the key
  // on.
  if (!enter || e.isAutoRepeat() || !botao.isEnabled())
    return false;
  botao.animateClick();
  return true;
}

bool anelVisivel(const QWidget& controle) {
  return controle.hasFocus() && controle.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void pintarAnel(QPainter& pintor, const Paleta& p, const QRectF& corpo, qreal raio) {
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setBrush(Qt::NoBrush);
  pintor.setPen(QPen(p.destaque, 2));
  // A 2-pixel pen centred 1 pixel outside the body covers 0 to 2 pixels beyond its edge.
  pintor.drawRoundedRect(corpo.adjusted(-1, -1, 1, 1), raio + 1, raio + 1);
  pintor.setPen(QPen(p.superficie, 1));
  const qreal dentro = std::max<qreal>(raio - 1.5, 0);
  pintor.drawRoundedRect(corpo.adjusted(1.5, 1.5, -1.5, -1.5), dentro, dentro);
  pintor.restore();
}

} // namespace foco
