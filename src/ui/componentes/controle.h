#pragma once

#include <QAbstractButton>

#include <functional>

// A custom-drawn control that acts like the screens' buttons: it takes the focus by Tab only (see
// foco.h), runs its action on a click or on Enter or Space, hands the keyboard back to the
// working place when clicked, shows the hand pointer and repaints when the theme changes. Its
// subclasses draw it and the focus ring (foco::anelVisivel, foco::pintarAnel).
class Controle : public QAbstractButton {
  Q_OBJECT

public:
  explicit Controle(std::function<void()> acao, QWidget* pai = nullptr);

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;
};
