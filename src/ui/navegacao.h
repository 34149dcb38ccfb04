#pragma once

#include <QPointer>
#include <QStackedWidget>

#include <vector>

// The screen stack of the application: the first screen at the bottom, every other one pushed on
// top of it and popped back. Screens find it through their ancestors.
//
// It also gives every screen the same keyboard: on a pushed screen, Escape (when nothing inside
// consumes it), Alt+Left and the back keys and mouse button go back; popping gives the focus back
// to where it was on the screen below. Tab passes over scroll areas and texts that cannot be
// edited, where nothing would show the focus. A code editor keeps Tab for indentation, so Ctrl+Tab
// (Ctrl+Shift+Tab backwards) moves the focus out of it; the editor itself is left with Escape and
// then Tab, and passes a second Escape on to here.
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

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  // Per pushed screen, the widget that held the focus below it when it was pushed.
  std::vector<QPointer<QWidget>> _focos;
};
