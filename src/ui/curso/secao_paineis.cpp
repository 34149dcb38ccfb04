/*
 * Holds the title font that the side sections share and paints a title with it.
 */
#include "ui/curso/secao_paineis.h"

#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QPainter>

namespace secao {

const QFont& fonteTitulo() {
  static const QFont f = comEspacamento(fonteInterface(11, 600), 1.2);
  return f;
}

void pintarTitulo(QPainter& p, const Paleta& c, const QString& texto, qreal y, qreal largura) {
  // This font and pen stay set on the caller's painter afterwards.
  p.setFont(fonteTitulo());
  p.setPen(c.textoSuave);
  p.drawText(QRectF(margemX, y, largura - 2 * margemX, alturaTitulo), Qt::AlignLeft | Qt::AlignVCenter,
             texto);
}

} // namespace secao
