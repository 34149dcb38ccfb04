#pragma once

#include "ui/componentes/tinta.h"
#include "ui/tema/paleta.h"

#include <QWidget>

#include <optional>

// A plain container that paints an optional background (with rounded corners) and borders on some
// of its sides, in colours of the palette: the footers and dividers of the panels, the hint box,
// the output blocks.
class Caixa : public QWidget {
  Q_OBJECT

public:
  explicit Caixa(QWidget* pai = nullptr);

  void setFundo(std::optional<Tinta> fundo, qreal raio = 0);
  void setBordas(Qt::Edges lados, Tinta tinta = Tinta(&Paleta::borda), int espessura = 1);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  std::optional<Tinta> _fundo;
  qreal _raio = 0;
  Qt::Edges _lados;
  Tinta _tintaBorda = Tinta(&Paleta::borda);
  int _espessura = 1;
};
