// Starts the application as the host does and prints, in milliseconds from the process's start,
// when the window's first frame was painted and when the boot screen's cartridge was first
// painted (the first exercise ready), then the resident memory after start-up.

#include "comum/como_o_host.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <optional>

#include <time.h>

namespace {

// Milliseconds since boot on the clock the kernel stamps a process's start with.
double agoraDesdeOBoot() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The process's start time (field 22 of /proc/self/stat, in clock ticks since boot), in ms.
double inicioDoProcesso() {
  const QList<QByteArray> campos = camposDoStat();
  return campos.isEmpty() ? agoraDesdeOBoot() : msDeTiques(campos.value(19));
}

QByteArray campoDoStatus(const QByteArray& nome) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return {};
  for (const QByteArray& linha : status.readAll().split('\n'))
    if (linha.startsWith(nome + ':'))
      return linha.mid(nome.size() + 1).trimmed();
  return {};
}

bool dentroDoCartucho(const QObject* o) {
  for (; o; o = o->parent())
    if (o->objectName() == QStringLiteral("cartucho"))
      return true;
  return false;
}

// Notes the first paint of the window and of the cartridge.
class Observador : public QObject {
public:
  explicit Observador(double inicio) : _inicio(inicio) {}

  std::optional<double> primeiroQuadro, cartucho;

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      const double agora = agoraDesdeOBoot() - _inicio;
      if (!primeiroQuadro && alvo->isWidgetType())
        primeiroQuadro = agora;
      if (!cartucho && dentroDoCartucho(alvo)) {
        cartucho = agora;
        // Resident memory once start-up has settled.
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
      }
    }
    return false;
  }

private:
  double _inicio;
};

} // namespace

int main(int argc, char** argv) {
  const double inicio = inicioDoProcesso();
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumora"));
  Observador observador(inicio);
  aplicacao.installEventFilter(&observador);

  QMainWindow janela;
  if (!comoOHost(janela, QApplication::applicationDirPath()))
    return 1;
  janela.show();
  QTimer::singleShot(20000, &aplicacao, &QCoreApplication::quit);
  QApplication::exec();

  if (!observador.primeiroQuadro || !observador.cartucho) {
    std::fprintf(stderr, "bench: the boot screen never appeared\n");
    return 1;
  }
  std::printf("primeiro_quadro_ms %.0f\nexercicio_pronto_ms %.0f\nrss %s\npico_rss %s\n",
              *observador.primeiroQuadro, *observador.cartucho, campoDoStatus("VmRSS").constData(),
              campoDoStatus("VmHWM").constData());
  return 0;
}
