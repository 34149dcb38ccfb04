/*
 * Redraws the widget's rendered pixmap, scaled and faded according to the progress last set.
 */
#include "ui/arena/efeito_entrada.h"

#include <QPainter>

EfeitoEntrada::EfeitoEntrada(qreal inicial, QObject* pai) : QGraphicsEffect(pai), _inicial(inicial) {}

void EfeitoEntrada::setProgresso(qreal t) {
  _progresso = t;
  update();
}

void EfeitoEntrada::draw(QPainter* p) {
  QPoint deslocamento;
  const QPixmap imagem = sourcePixmap(Qt::LogicalCoordinates, &deslocamento);
  const QRectF area = sourceBoundingRect(Qt::LogicalCoordinates);
  // Progress may pass 1: from 0.8, a progress of 1.2 gives 0.8 + 0.2 × 1.2 = 1.04, while opacity
  // stops at 1.
  const qreal escala = _inicial + (1 - _inicial) * _progresso;
  p->save();
  p->setOpacity(p->opacity() * std::clamp(_progresso, 0.0, 1.0));
  p->setRenderHint(QPainter::SmoothPixmapTransform);
  p->translate(area.center());
  p->scale(escala, escala);
  p->translate(-area.center());
  p->drawPixmap(deslocamento, imagem);
  p->restore();
}
