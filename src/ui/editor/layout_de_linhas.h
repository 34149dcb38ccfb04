#pragma once

#include <QPlainTextDocumentLayout>

// Plain-text layout whose lines all have the same height, whatever the font's own line
// spacing: each line sits centred in its row. Its width is at least `larguraMinima`, so the
// text area always scrolls sideways as far as that.
class LayoutDeLinhas : public QPlainTextDocumentLayout {
  Q_OBJECT

public:
  LayoutDeLinhas(QTextDocument* documento, int alturaLinha, int larguraMinima);

  int alturaLinha() const { return _alturaLinha; }
  QRectF blockBoundingRect(const QTextBlock& bloco) const override;
  QSizeF documentSize() const override;

private:
  int _alturaLinha;
  int _larguraMinima;
};
