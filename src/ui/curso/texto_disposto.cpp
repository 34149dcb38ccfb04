/*
 * Breaks a text into positioned lines once, so that callers can measure it and draw it repeatedly.
 */
#include "ui/curso/texto_disposto.h"

#include <QTextOption>

std::unique_ptr<QTextLayout> disporTexto(const QString& texto, const QFont& fonte, qreal largura,
                                         const QList<QTextLayout::FormatRange>& formatos) {
  auto l = std::make_unique<QTextLayout>(texto, fonte);
  QTextOption opcao;
  opcao.setWrapMode(largura > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  l->setTextOption(opcao);
  l->setFormats(formatos);
  l->setCacheEnabled(true);
  l->beginLayout();
  qreal y = 0;
  // createLine() returns an invalid line once the text is used up, which ends the loop.
  for (QTextLine linha = l->createLine(); linha.isValid(); linha = l->createLine()) {
    if (largura > 0)
      linha.setLineWidth(largura);
    linha.setPosition(QPointF(0, y));
    y += linha.height();
  }
  l->endLayout();
  return l;
}
