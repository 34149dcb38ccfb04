#pragma once

#include <QWidget>

class CodeEditor;

// The editor's line-number gutter: numbers right-aligned beside their lines, coloured by the
// diagnostics on the line (errors bold in the failure colour, warnings bold in the warning
// colour) and the caret's line in the text colour; a right border closes it.
class MargemDeLinhas : public QWidget {
  Q_OBJECT

public:
  explicit MargemDeLinhas(CodeEditor& editor);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  CodeEditor& _editor;
};
