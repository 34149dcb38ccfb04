// bench-ocioso [--preparar] BUILD: what an idle Lumora costs, measured from outside the product: it
// loads BUILD/data/libapp.so and calls its entry as the host does, so that any build (today's
// included) can be measured by the same program. Run it through medir.sh, which sets the data
// folders and ALSA's configuration.
//   --preparar  starts the program once, so that it creates its database, and then stores a day
//               offset that leaves nothing due: the next start shows the empty state, where nothing
//               moves on screen.
//   otherwise   starts the program (and its training screen), lets it settle, measures the CPU
//               time of 10 s of idleness, plays one sound (a click on a level of the level
//               selector, with nothing due at any level), waits 2 s, measures 10 s of idleness
//               again, and reports whether the sound device (ALSA's file plugin, whose file is open
//               exactly while the device is) is still held.
#include "comum/como_o_host.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

constexpr int segundosOciosos = 10;

// User and system CPU time of this process (fields 14 and 15 of /proc/<pid>/stat), in seconds.
double tempoDeCpu() {
  const QList<QByteArray> campos = camposDoStat();
  return (msDeTiques(campos.value(11)) + msDeTiques(campos.value(12))) / 1000.0;
}

// Whether this process holds the file open.
bool aberto(const QString& arquivo) {
  const QDir fds(QStringLiteral("/proc/self/fd"));
  for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget() == arquivo)
      return true;
  return false;
}

// Runs the event loop for `ms` without waking it (QTest::qWait polls every 10 ms).
void esperar(int ms) {
  QEventLoop laco;
  QTimer::singleShot(ms, &laco, &QEventLoop::quit);
  laco.exec();
}

double ocioso() {
  const double antes = tempoDeCpu();
  esperar(segundosOciosos * 1000);
  return tempoDeCpu() - antes;
}

bool guardarDiaSemNadaPendente() {
  const QString arquivo = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                              .filePath(QStringLiteral("lumora.db"));
  bool ok = false;
  {
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    banco.setDatabaseName(arquivo);
    QSqlQuery q(banco);
    // 30 000 days back: every concept, new ones included, falls due after "now".
    ok = banco.open() && q.exec(QStringLiteral("INSERT OR REPLACE INTO config (chave, valor) VALUES "
                                               "('offset_dias', '-30000')"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench"));
  return ok;
}

// The `indice`-th widget of class `classe` in the window, by name so that any build can be driven.
QWidget* pelaClasse(QMainWindow& janela, const char* classe, int indice) {
  int visto = 0;
  for (QWidget* w : janela.findChildren<QWidget*>())
    if (QLatin1String(w->metaObject()->className()) == QLatin1String(classe) && w->isVisible() &&
        visto++ == indice)
      return w;
  return nullptr;
}

} // namespace

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumora"));
  const QStringList args = QApplication::arguments().mid(1);
  const bool preparar = args.contains(QStringLiteral("--preparar"));
  const QStringList pastas = QStringList(args).filter(QRegularExpression(QStringLiteral("^[^-]")));
  if (pastas.size() != 1) {
    std::fprintf(stderr, "uso: bench-ocioso [--preparar] PASTA_DO_BUILD\n");
    return 2;
  }
  QMainWindow janela;
  if (!comoOHost(janela, pastas.front()))
    return 1;
  janela.show();
  // Start-up over: the diagnostics server warmed, the screen settled.
  esperar(8000);
  if (preparar) {
    janela.close();
    return guardarDiaSemNadaPendente() ? 0 : 1;
  }

  // Builds that open on the start page reach the training screen through its second card; the
  // card's click sound has long ended when the measuring starts.
  if (!pelaClasse(janela, "OpcaoNivel", 1))
    if (QWidget* treino = pelaClasse(janela, "Caminho", 1)) {
      QTest::mouseClick(treino, Qt::LeftButton);
      esperar(5000);
    }
  QWidget* iniciante = pelaClasse(janela, "OpcaoNivel", 1);
  if (!iniciante) {
    std::fprintf(stderr, "bench: no level selector on screen\n");
    return 1;
  }
  const QString saidaDeSom = qEnvironmentVariable("LUMORA_BENCH_SAIDA_DE_SOM");
  const double semSom = ocioso();
  QTest::mouseClick(iniciante, Qt::LeftButton);
  esperar(2000);
  const double depoisDoSom = ocioso();
  std::printf("cpu_ocioso_antes_do_som_s %.3f\ncpu_ocioso_depois_do_som_s %.3f\nsom_tocado %d\n"
              "dispositivo_aberto %d\n",
              semSom, depoisDoSom, QFileInfo(saidaDeSom).size() > 0 ? 1 : 0, aberto(saidaDeSom) ? 1 : 0);
  janela.close();
  return 0;
}
