/*
 * Wraps the theme's monospace style and the shared label type so that boot widgets keep fixed
 * colours.
 */
#include "ui/boot/estilo_boot.h"

#include "ui/componentes/rotulo.h"
#include "ui/tema/tema.h"

namespace estiloBoot {

QFont fonte(qreal tamanho, int peso, qreal espacamento) {
  // Only the font is kept; the colour passed in has no effect on the result.
  QFont f = estiloMono(fosforo, tamanho, peso).fonte;
  if (espacamento > 0)
    f.setLetterSpacing(QFont::AbsoluteSpacing, espacamento);
  return f;
}

Rotulo* texto(const QString& conteudo, qreal tamanho, const QColor& cor, QWidget* pai, int peso,
              qreal espacamento) {
  return new Rotulo(conteudo, fonte(tamanho, peso, espacamento), Tinta::fixa(cor), pai);
}

void colorir(Rotulo& rotulo, const QColor& cor) {
  rotulo.setTinta(Tinta::fixa(cor));
}

} // namespace estiloBoot
