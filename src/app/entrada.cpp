#include "app/entrada.h"

#include "app/lumora_app.h"
#include "app/preferencia_tema.h"
#include "atualizacao/estado_atualizacao.h"
#include "state/treino_controller.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace {

// A window that is never painted (started minimised) starts up all the same after this long.
constexpr int esperaMaximaMs = 500;

// Starts the controller's start-up once the frame has been painted for the first time: its first
// part (opening the store, reading every memory state) runs on this thread and would otherwise
// hold the first frame back, while the start page already shows its progress indicator.
class InicioDepoisDoQuadro : public QObject {
public:
  InicioDepoisDoQuadro(TreinoController& controlador, QWidget& quadro)
      : QObject(&quadro), _controlador(&controlador) {
    quadro.installEventFilter(this);
    QTimer::singleShot(esperaMaximaMs, this, &InicioDepoisDoQuadro::_iniciar);
  }

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    // After this paint is on screen: the next turn of the event loop.
    if (e->type() == QEvent::Paint)
      QTimer::singleShot(0, this, &InicioDepoisDoQuadro::_iniciar);
    return QObject::eventFilter(alvo, e);
  }

private:
  void _iniciar() {
    if (!_controlador)
      return;
    TreinoController& controlador = *_controlador;
    _controlador.clear();
    deleteLater();
    TreinoController::semEsperar(controlador.iniciar());
  }

  QPointer<TreinoController> _controlador;
};

} // namespace

bool lumora_entrada(QMainWindow* janela) {
  if (!janela || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  auto* controlador = new TreinoController;
  auto* atualizacao = new EstadoAtualizacao;
  auto* app = new LumoraApp(*controlador, *atualizacao);
  janela->setCentralWidget(app);
  janela->setWindowTitle(QStringLiteral("Lumora"));
  // Children of the window after the frame, so every screen is gone before the state they read.
  controlador->setParent(janela);
  atualizacao->setParent(janela);

  new InicioDepoisDoQuadro(*controlador, *app);
  return true;
}

void lumora_tema() {
  auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!aplicacao)
    return;
  const PreferenciaTema preferencia(QApplication::palette(), QDBusConnection::sessionBus());
  construirTema(*aplicacao, preferencia.brilho());
}
