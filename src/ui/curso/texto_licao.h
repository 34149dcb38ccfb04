#pragma once

#include <QWidget>

// A text block of a lesson page, at most 820 pixels wide: paragraphs separated by an empty line,
// one under the other; in each, a line that starts with "- " is a bullet (an accent dot, then the
// rest of the line), any other line a paragraph line. Both render code spans and bold.
class TextoLicao : public QWidget {
  Q_OBJECT

public:
  static constexpr int larguraMaxima = 820;

  explicit TextoLicao(const QString& texto, QWidget* pai = nullptr);
};
