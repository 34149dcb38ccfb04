/*
 * Paints the scan-line overlay straight from the event's dirty rectangle and keeps no state
 * between paints.
 */
#include "ui/boot/varredura.h"

#include "ui/boot/estilo_boot.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

Varredura::Varredura(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("varredura"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void Varredura::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath contorno;
  contorno.addRoundedRect(QRectF(rect()), estiloBoot::raio, estiloBoot::raio);
  p.setClipPath(contorno);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor linha = QColor::fromRgba(0x14000000);
  const QRect area = e->rect();
  // Starts on a multiple of 3 at or above the dirty area (top 10 gives 9), so a partial repaint
  // hits the same rows as a full one.
  for (int y = area.top() - area.top() % 3; y <= area.bottom(); y += 3)
    p.fillRect(QRect(area.left(), y, area.width(), 1), linha);
}
