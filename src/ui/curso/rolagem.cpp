/*
 * Puts content inside a themed, frameless scroll area and, when that content changes size, has the
 * area lay it out again at once.
 */
#include "ui/curso/rolagem.h"

#include "ui/componentes/barra_rolagem.h"
#include "ui/tema/paleta.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>

void montarRolagem(QScrollArea& area, QWidget* conteudo, bool horizontal) {
  area.setFrameShape(QFrame::NoFrame);
  area.setFocusPolicy(Qt::NoFocus);
  area.setWidgetResizable(true);
  area.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  area.viewport()->setAutoFillBackground(false);
  BarraRolagem::aplicar(area, &Paleta::textoSuave);
  area.setWidget(conteudo);
  // Has to follow setWidget(), which turns the content's own background filling on.
  conteudo->setAutoFillBackground(false);
}

void reajustarRolagem(QWidget& conteudo) {
  conteudo.updateGeometry();
  // The content's layout request goes to the viewport, which does not pass it on to the area.
  QWidget* viewport = conteudo.parentWidget();
  auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
  if (!area || area->widget() != &conteudo)
    return;
  // Sent rather than posted, so the area has handled it before this function returns.
  QEvent pedido(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(area, &pedido);
}
