/*
 * Passes clicks and keys of a button through the shared focus rules, then on to QAbstractButton.
 */
#include "ui/componentes/controle.h"

#include "ui/componentes/foco.h"

#include <QEvent>

Controle::Controle(std::function<void()> acao, QWidget* pai) : QAbstractButton(pai) {
  foco::soPorTeclado(*this);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // Calling an empty std::function throws, so a control without an action does nothing on a click.
  connect(this, &QAbstractButton::clicked, this, [acao = std::move(acao)] {
    if (acao)
      acao();
  });
}

void Controle::keyPressEvent(QKeyEvent* e) {
  if (!foco::clicarComEnter(*this, *e))
    QAbstractButton::keyPressEvent(e);
}

void Controle::mousePressEvent(QMouseEvent* e) {
  // The focus is handed back before the base class handles the press.
  foco::aoPressionar(*this);
  QAbstractButton::mousePressEvent(e);
}

bool Controle::event(QEvent* e) {
  if (e->type() == QEvent::PaletteChange)
    update();
  return QAbstractButton::event(e);
}
