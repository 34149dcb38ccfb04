#pragma once

#include <QAbstractSlider>

// The visualiser's step slider: a thin track in the accent colour with a mark per division and a
// round handle. It tells apart the user's moves (`movido`, from the mouse or the keys) from the
// value its owner sets.
class Deslizador : public QAbstractSlider {
  Q_OBJECT

public:
  explicit Deslizador(QWidget* pai = nullptr);

  // The position the handle stands at for a value, in the widget's coordinates.
  QPoint posicaoDe(int valor) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

Q_SIGNALS:
  // The user moved it to `valor`.
  void movido(int valor);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  QRectF _trilho() const;
  int _valorEm(qreal x) const;
  void _arrastar(qreal x);
};
