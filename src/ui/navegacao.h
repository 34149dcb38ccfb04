#pragma once

#include <QStackedWidget>

// The screen stack of the application: the first screen at the bottom, every other one pushed on
// top of it and popped back. Screens find it through their ancestors.
class Navegador : public QStackedWidget {
  Q_OBJECT

public:
  explicit Navegador(QWidget* pai = nullptr);

  // Shows `tela` on top; the navigator owns it from now on.
  void empilhar(QWidget* tela);
  // Removes and deletes the top screen, unless it is the only one.
  void voltar();
  int profundidade() const { return count(); }

  // The navigator holding the widget, or null.
  static Navegador* de(const QWidget* w);

Q_SIGNALS:
  void telaMudou();
};
