#pragma once

#include "ui/componentes/tinta.h"

#include <QWidget>

// A Material icon (by ligature name) in a colour of the palette, at a fixed size; it follows the
// theme. Without the icon font it shows nothing.
class Icone : public QWidget {
  Q_OBJECT

public:
  Icone(const QString& nome, Tinta tinta, int tamanho, QWidget* pai = nullptr);

  const QString& nome() const { return _nome; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  QString _nome;
  Tinta _tinta;
};
