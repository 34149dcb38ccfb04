#include "app/entrada.h"

#include <QMainWindow>
#include <QWidget>

bool lumora_entrada(QMainWindow* janela) {
  if (!janela)
    return false;
  janela->setWindowTitle(QStringLiteral("Lumora"));
  janela->setCentralWidget(new QWidget(janela));
  return true;
}
