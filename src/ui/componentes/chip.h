#pragma once

#include "ui/componentes/tinta.h"

#include <QWidget>

#include <optional>

// A pill-shaped outline with a short text (11.5 points): outline and text in the given colour, or
// a `borda` outline with the secondary text colour.
class Chip : public QWidget {
  Q_OBJECT

public:
  explicit Chip(const QString& texto, std::optional<Tinta> tinta = std::nullopt, QWidget* pai = nullptr);

  const QString& texto() const { return _texto; }
  void setTexto(const QString& texto);
  void setTinta(std::optional<Tinta> tinta);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  QString _texto;
  std::optional<Tinta> _tinta;
};
