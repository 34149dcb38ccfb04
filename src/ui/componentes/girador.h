#pragma once

#include <QWidget>

class QVariantAnimation;

// A circular progress indicator of unknown duration: an arc in the accent colour turning while
// the widget is shown.
class Girador : public QWidget {
  Q_OBJECT

public:
  // `tamanho` is the diameter and `traco` the stroke width, in logical pixels.
  Girador(int tamanho, qreal traco, QWidget* pai = nullptr);

  bool girando() const;

protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  qreal _traco;
  QVariantAnimation* _giro;
};
