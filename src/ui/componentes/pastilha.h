#pragma once

#include "ui/componentes/tinta.h"

#include <QWidget>

// A small filled label with rounded corners: a short text in a colour of the palette on a
// background of the palette (counters, badges).
class Pastilha : public QWidget {
  Q_OBJECT

public:
  Pastilha(const QString& texto, const QFont& fonte, Tinta tinta, Tinta fundo, QWidget* pai = nullptr);

  const QString& texto() const { return _texto; }
  void setTexto(const QString& texto);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  QString _texto;
  Tinta _tinta;
  Tinta _fundo;
};
