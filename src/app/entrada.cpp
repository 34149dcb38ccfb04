#include "app/entrada.h"

#include "app/lumora_app.h"
#include "atualizacao/estado_atualizacao.h"
#include "state/treino_controller.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

bool lumora_entrada(QMainWindow* janela) {
  if (!janela || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  auto* controlador = new TreinoController;
  auto* atualizacao = new EstadoAtualizacao;
  janela->setCentralWidget(new LumoraApp(*controlador, *atualizacao));
  janela->setWindowTitle(QStringLiteral("Lumora"));
  // Children of the window after the frame, so every screen is gone before the state they read.
  controlador->setParent(janela);
  atualizacao->setParent(janela);

  TreinoController::semEsperar(controlador->iniciar());
  return true;
}
