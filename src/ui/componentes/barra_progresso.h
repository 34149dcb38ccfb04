#pragma once

#include "ui/componentes/tinta.h"
#include "ui/tema/paleta.h"

#include <QWidget>

// A thin determinate progress bar with rounded ends: the filled part in one colour of the palette
// over a track in another.
class BarraProgresso : public QWidget {
  Q_OBJECT

public:
  explicit BarraProgresso(Tinta barra = Tinta(&Paleta::ok), Tinta trilho = Tinta(&Paleta::superficieAlt),
                          int altura = 6, QWidget* pai = nullptr);

  // From 0 to 1; values outside are limited to it.
  double valor() const { return _valor; }
  void setValor(double valor);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  Tinta _barra;
  Tinta _trilho;
  double _valor = 0;
};
