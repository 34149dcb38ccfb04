#include "ui/editor/layout_de_linhas.h"

#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

LayoutDeLinhas::LayoutDeLinhas(QTextDocument* documento, int alturaLinha, int folga)
    : QPlainTextDocumentLayout(documento), _alturaLinha(alturaLinha), _folga(folga) {}

QRectF LayoutDeLinhas::blockBoundingRect(const QTextBlock& bloco) const {
  QRectF r = QPlainTextDocumentLayout::blockBoundingRect(bloco);
  if (!bloco.isValid() || !bloco.isVisible())
    return r;
  // The base layout has just (re)built the block's lines at their natural height; every
  // painting and hit test asks for this rectangle first, so the lines are placed here.
  QTextLayout* layout = bloco.layout();
  const int linhas = std::max(1, layout->lineCount());
  for (int i = 0; i < layout->lineCount(); ++i) {
    QTextLine linha = layout->lineAt(i);
    linha.setPosition(QPointF(linha.x(), i * _alturaLinha + std::floor((_alturaLinha - linha.height()) / 2)));
  }
  r.setHeight(linhas * _alturaLinha);
  return r;
}

QSizeF LayoutDeLinhas::documentSize() const {
  const QSizeF s = QPlainTextDocumentLayout::documentSize();
  return QSizeF(s.width() + _folga, s.height());
}
