#pragma once

#include "ui/componentes/tinta.h"

#include <QScrollBar>

class QAbstractScrollArea;

// A thin scroll bar without arrows: a rounded handle in a colour of the palette on a clear track,
// following the theme. The panels use it so that a long list or a full terminal does not bring
// in the platform's heavy bar.
class BarraRolagem : public QScrollBar {
  Q_OBJECT

public:
  static constexpr int espessura = 8;

  BarraRolagem(Qt::Orientation orientacao, Tinta puxador, QWidget* pai = nullptr);

  // Gives `area` thin bars in both directions, with the handle in `puxador`.
  static void aplicar(QAbstractScrollArea& area, const Tinta& puxador);

protected:
  bool event(QEvent* e) override;

private:
  void _estilizar();

  Tinta _puxador;
};
