// Starts the application as the host does and prints, in milliseconds from the process's start,
// when the window's first frame was painted and when the start page was complete (its first card
// painted: the cards appear only once the controller has started and filled in their counts),
// then the resident memory after start-up. With "--janela-nua" it starts instead a bare Qt Widgets
// window of the same size that paints one label, the reference the figures are compared with.

#include "comum/como_o_host.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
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

// Notes the first paint of the window and of the widget that shows the first screen complete: a
// card of the start page, or the bare window's label.
class Observador : public QObject {
public:
  Observador(double inicio, const char* classeCompleta) : _inicio(inicio), _classeCompleta(classeCompleta) {}

  std::optional<double> primeiroQuadro, completa;

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      const double agora = agoraDesdeOBoot() - _inicio;
      if (!primeiroQuadro && alvo->isWidgetType())
        primeiroQuadro = agora;
      if (!completa && alvo->inherits(_classeCompleta)) {
        completa = agora;
        // Resident memory once start-up has settled.
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
      }
    }
    return false;
  }

private:
  double _inicio;
  const char* _classeCompleta;
};

} // namespace

int main(int argc, char** argv) {
  const double inicio = inicioDoProcesso();
  const bool nua = argc > 1 && qstrcmp(argv[1], "--janela-nua") == 0;
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumora"));
  Observador observador(inicio, nua ? "QLabel" : "Caminho");
  aplicacao.installEventFilter(&observador);

  QMainWindow janela;
  if (nua) {
    janela.resize(1440, 900);
    janela.move(10, 10);
    janela.setWindowTitle(QStringLiteral("Lumora"));
    janela.setCentralWidget(new QLabel(QStringLiteral("Lumora"), &janela));
  } else if (!comoOHost(janela, QApplication::applicationDirPath())) {
    return 1;
  }
  janela.show();
  QTimer::singleShot(20000, &aplicacao, &QCoreApplication::quit);
  QApplication::exec();

  if (!observador.primeiroQuadro || !observador.completa) {
    std::fprintf(stderr, "bench: the first screen was never complete\n");
    return 1;
  }
  std::printf("primeiro_quadro_ms %.0f\npagina_completa_ms %.0f\nrss %s\npico_rss %s\n",
              *observador.primeiroQuadro, *observador.completa, campoDoStatus("VmRSS").constData(),
              campoDoStatus("VmHWM").constData());
  return 0;
}
