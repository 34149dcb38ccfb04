#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

// The boot screen's start button: "▶ INICIAR ATIVIDADE" in a green frame that fills green, with dark
// text, while the mouse is over it (a 120 ms blend). It never takes the keyboard focus: the boot
// screen answers Enter and Space itself.
class BotaoIniciar : public QWidget {
  Q_OBJECT

public:
  explicit BotaoIniciar(std::function<void()> aoTocar, QWidget* pai = nullptr);

  // The mouse is over the button.
  bool sobre() const { return _sobre; }
  // 0 outlined … 1 filled.
  qreal preenchimento() const { return _preenchimento; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  void _pairar(bool sobre);

  std::function<void()> _aoTocar;
  bool _sobre = false;
  bool _pressionado = false;
  qreal _preenchimento = 0;
  QVariantAnimation* _animacao;
};
