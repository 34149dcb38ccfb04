/*
 * Runs the built Lumora executable as a child process and judges it from outside, by its exit
 * status, its error output and the files it leaves. Each run gets a fresh temporary home, so it
 * neither reads nor changes the user's data. One test drives start-ups that must fail with code 1
 * before a data folder exists, and the other a normal start and end.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString executavel = QStringLiteral(LUMORA_EXECUTAVEL);

// The program's environment for a run: its own home and data folders, the given platform.
QProcessEnvironment ambiente(const QTemporaryDir& casa, const QString& plataforma) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), casa.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
  // Without this the child could still find the Wayland session of whoever runs the tests.
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return env;
}

} // namespace

class TesteHost : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void falhaComUm_data() {
    QTest::addColumn<QString>("biblioteca"); // what data/libapp.so is beside a copy of the program
    QTest::addColumn<QString>("plataforma");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("no data/libapp.so") << QString() << "offscreen"
                                       << "data/libapp.so";
    QTest::newRow("a library without the entry point") << QStringLiteral(LUMORA_SEM_ENTRADA) << "offscreen"
                                                       << "lumora_entrada";
    // "real" is not a path: it tells the test to run the executable where it was built, with its
    // library beside it, so that only the display is lacking.
    QTest::newRow("no display for the window") << "real"
                                               << "xcb"
                                               << "";
  }

  void falhaComUm() {
    QFETCH(QString, biblioteca);
    QFETCH(QString, plataforma);
    QFETCH(QString, mensagem);
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    QString programa = executavel;
    // The other rows run a copy from the temporary folder, where data/libapp.so is absent or is
    // the row's library.
    if (biblioteca != QStringLiteral("real")) {
      programa = casa.filePath(QStringLiteral("lumora"));
      QVERIFY(QFile::copy(executavel, programa));
      if (!biblioteca.isEmpty()) {
        QVERIFY(QDir(casa.path()).mkpath(QStringLiteral("data")));
        QVERIFY(QFile::copy(biblioteca, casa.filePath(QStringLiteral("data/libapp.so"))));
      }
    }
    QProcess processo;
    QProcessEnvironment env = ambiente(casa, plataforma);
    // A display number that no X server is expected to serve; only the xcb row depends on it.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    processo.setProcessEnvironment(env);
    processo.start(programa, {});
    QVERIFY(processo.waitForFinished(30000));
    const QString erros = QString::fromUtf8(processo.readAllStandardError());
    // Checked before the code, which means something only after a normal exit: an abort inside Qt
    // would count as a crash here.
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(processo.exitCode() == 1, qPrintable(erros));
    QVERIFY2(erros.contains(mensagem), qPrintable(erros));
    QVERIFY(!QDir(casa.filePath(QStringLiteral("dados/Lumora"))).exists());
  }

  // With its library the program comes up (its store is created by the start-up) and stays up
  // until the session asks it to end, which closes it like its window's close button: code 0.
  void abreEFecha() {
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    QProcess processo;
    processo.setProcessEnvironment(ambiente(casa, QStringLiteral("offscreen")));
    processo.start(executavel, {});
    QVERIFY(processo.waitForStarted(10000));
    const QString banco = casa.filePath(QStringLiteral("dados/Lumora/lumora.db"));
    // The store's file is the sign, visible from outside, that start-up got as far as the data.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(banco), 30000);
    // The pause catches a program that creates its store and then ends by itself.
    QTest::qWait(500);
    QCOMPARE(processo.state(), QProcess::Running);
    // Sends SIGTERM, which a process that does not handle it would die from, failing the normal
    // exit check below.
    processo.terminate();
    QVERIFY(processo.waitForFinished(15000));
    const QString erros = QString::fromUtf8(processo.readAllStandardError());
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(processo.exitCode() == 0, qPrintable(erros));
  }
};

// The test process itself needs no display, since windows belong to the child alone.
QTEST_GUILESS_MAIN(TesteHost)
#include "teste_host.moc"
