#pragma once

#include <QPlainTextDocumentLayout>

// Plain-text layout whose lines all have the same height, whatever the font's own line
// spacing: each line sits centred in its row. It is as wide as its widest line and `folga` more
// (room for the caret at the end of that line), so the text area scrolls sideways only when a
// line is wider than the area.
class LayoutDeLinhas : public QPlainTextDocumentLayout {
  Q_OBJECT

public:
  LayoutDeLinhas(QTextDocument* documento, int alturaLinha, int folga);

  int alturaLinha() const { return _alturaLinha; }
  QRectF blockBoundingRect(const QTextBlock& bloco) const override;
  QSizeF documentSize() const override;

private:
  int _alturaLinha;
  int _folga;
};
