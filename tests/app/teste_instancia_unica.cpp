#include "host/instancia_unica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>

// One copy of the program per data folder: the lock, the hand-over to the running copy, and a
// stale lock taken over; in this process and with the real program started twice.
//
// Besides the tests, this program has a child mode that the tests start as a separate process:
//   --travar PASTA   takes the folder's lock, prints "pronto" and sleeps without serving its socket.

namespace {

using Resultado = InstanciaUnica::Resultado;
using namespace std::chrono_literals;

const QString executavel = QStringLiteral(LUMORA_EXECUTAVEL);

int filhoTravar(const QString& pasta) {
  InstanciaUnica unica(pasta);
  if (unica.iniciar() != Resultado::primeira)
    return 1;
  std::puts("pronto");
  std::fflush(stdout);
  QThread::sleep(600);
  return 0;
}

// The program's environment for a run: its own home and data folders, offscreen.
QProcessEnvironment ambiente(const QTemporaryDir& casa) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), casa.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return env;
}

} // namespace

Q_DECLARE_METATYPE(Resultado)

class TesteInstanciaUnica : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void segundaCopia_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<Resultado>("resultado");
    QTest::newRow("no other copy: this one is the first") << "nada" << Resultado::primeira;
    QTest::newRow("a running copy is asked for its window") << "viva" << Resultado::entregue;
    QTest::newRow("a copy that never answers") << "muda" << Resultado::semResposta;
    QTest::newRow("a lock left by a copy that died is taken over") << "morta" << Resultado::primeira;
  }

  void segundaCopia() {
    QFETCH(QString, antes);
    QFETCH(Resultado, resultado);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    std::optional<InstanciaUnica> viva;
    QProcess filho;
    if (antes == QStringLiteral("viva")) {
      viva.emplace(pasta.path());
      QCOMPARE(viva->iniciar(), Resultado::primeira);
    } else if (antes != QStringLiteral("nada")) {
      filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--travar"), pasta.path()});
      QVERIFY(filho.waitForReadyRead(20000));
      QCOMPARE(filho.readAll(), QByteArray("pronto\n"));
      if (antes == QStringLiteral("morta")) {
        filho.kill();
        QVERIFY(filho.waitForFinished());
        QVERIFY(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("lumora.lock"))));
        QVERIFY(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("lumora.sock"))));
      }
    }
    std::optional<QSignalSpy> pedidos;
    if (viva)
      pedidos.emplace(&*viva, &InstanciaUnica::mostrarPedido);

    // Asking blocks until the answer; the running copy answers from this thread's event loop.
    std::atomic<int> obtido{-1};
    const QString caminho = pasta.path();
    QThread* segunda =
        QThread::create([&] { obtido = static_cast<int>(InstanciaUnica(caminho).iniciar(2s)); });
    segunda->start();
    QTRY_VERIFY_WITH_TIMEOUT(segunda->isFinished(), 20000);
    segunda->wait();
    delete segunda;
    if (filho.state() != QProcess::NotRunning) {
      filho.kill();
      filho.waitForFinished();
    }

    QCOMPARE(static_cast<Resultado>(obtido.load()), resultado);
    if (pedidos)
      QCOMPARE(pedidos->count(), 1);
  }

  // The program itself, started twice on one data folder: the second start hands over to the
  // first and ends with 0; once the first has died, a new start takes its stale lock and runs.
  void duasCopiasDoPrograma() {
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    const QString dados = casa.filePath(QStringLiteral("dados/Lumora"));
    const auto iniciar = [&](QProcess& p) {
      p.setProcessEnvironment(ambiente(casa));
      p.start(executavel, {});
      return p.waitForStarted(10000);
    };

    QProcess primeira;
    QVERIFY(iniciar(primeira));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(dados).filePath(QStringLiteral("lumora.db"))), 30000);
    QProcess segunda;
    QVERIFY(iniciar(segunda));
    QVERIFY(segunda.waitForFinished(30000));
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QVERIFY2(segunda.exitCode() == 0, segunda.readAllStandardError().constData());
    QCOMPARE(primeira.state(), QProcess::Running);

    primeira.kill();
    QVERIFY(primeira.waitForFinished(10000));
    QVERIFY(QFile::exists(QDir(dados).filePath(QStringLiteral("lumora.lock"))));
    QProcess terceira;
    QVERIFY(iniciar(terceira));
    QTest::qWait(1500);
    QCOMPARE(terceira.state(), QProcess::Running);
    QFile trava(QDir(dados).filePath(QStringLiteral("lumora.lock")));
    QVERIFY(trava.open(QIODevice::ReadOnly));
    QCOMPARE(trava.readLine().trimmed().toLongLong(), terceira.processId());

    QProcess quarta;
    QVERIFY(iniciar(quarta));
    QVERIFY(quarta.waitForFinished(30000));
    QCOMPARE(quarta.exitCode(), 0);
    QCOMPARE(terceira.state(), QProcess::Running);
    terceira.terminate();
    QVERIFY(terceira.waitForFinished(15000));
    QCOMPARE(terceira.exitCode(), 0);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], "--travar") == 0)
    return filhoTravar(QString::fromLocal8Bit(argv[2]));
  TesteInstanciaUnica teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "teste_instancia_unica.moc"
