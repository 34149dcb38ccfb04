#include "ui/boot/estilo_boot.h"

#include "ui/tema/tema.h"

#include <QLabel>

namespace estiloBoot {

QFont fonte(qreal tamanho, int peso, qreal espacamento) {
  QFont f = estiloMono(fosforo, tamanho, peso).fonte;
  if (espacamento > 0)
    f.setLetterSpacing(QFont::AbsoluteSpacing, espacamento);
  return f;
}

QLabel* texto(const QString& conteudo, qreal tamanho, const QColor& cor, QWidget* pai, int peso,
              qreal espacamento) {
  auto* r = new QLabel(conteudo, pai);
  r->setTextFormat(Qt::PlainText);
  r->setFont(fonte(tamanho, peso, espacamento));
  colorir(*r, cor);
  return r;
}

void colorir(QLabel& rotulo, const QColor& cor) {
  QPalette p = rotulo.palette();
  p.setColor(QPalette::WindowText, cor);
  rotulo.setPalette(p);
}

} // namespace estiloBoot
