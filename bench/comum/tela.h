#pragma once

// What the benchmarks of a screen share: the screen they draw on, its layout and its window.

#include "ui/curso/visualizador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

// Offscreen, unless a platform is named; before the application is made.
inline void telaForaDeVista() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The layout changes a step asks for are applied before its repaint, as the next frame would.
inline void aplicarLayout() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Shows `janela` and waits, 5 s at most, until it is on screen.
inline void mostrarEEsperar(QWidget& janela) {
  janela.show();
  QElapsedTimer espera;
  espera.start();
  while (!janela.windowHandle()->isExposed() && espera.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
}

// Step `k` of a visualiser on screen, as the next frame shows it: changed, laid out, repainted.
inline void mostrarPasso(Visualizador& v, int k) {
  v.estado().irPara(k);
  aplicarLayout();
  v.repaint();
}
