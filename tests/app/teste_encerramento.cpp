#include "app/entrada.h"
#include "editor/codigo_controller.h"
#include "host/sinais.h"
#include "state/treino_controller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

bool vivo(qint64 pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Lumora as the host program builds it (the application inside its window, closed by a signal),
// running an endless program that first writes its pid and working folder to a file in that folder,
// the only place a run may write.
int lumoraRodandoUmLoop(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  QMainWindow janela;
  if (!lumora_entrada(&janela))
    return 1;
  FechamentoPorSinal fechamento(janela);
  if (!fechamento.instalar())
    return 1;
  janela.show();
  auto* controlador = janela.findChild<TreinoController*>();
  if (!controlador)
    return 1;
  QTimer espera;
  QObject::connect(&espera, &QTimer::timeout, [&] {
    const auto sessao = controlador->sessao();
    if (controlador->carregando() || !sessao)
      return;
    espera.stop();
    controlador->iniciarAtividade();
    controlador->concluirBoot(sessao);
    controlador->codigo().setTexto(
        QStringLiteral("import { writeFileSync } from \"node:fs\";\n"
                       "writeFileSync(\"execucao.txt\", process.pid + \" \" + process.cwd());\n"
                       "while (true) {}\n"));
    TreinoController::semEsperar(controlador->rodar());
  });
  espera.start(20);
  return QApplication::exec();
}

} // namespace

// Lumora ending in the middle of a run (its window closed by a signal, or killed outright) leaves
// no Node.js process and no temporary folder behind.
class TesteEncerramento : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void encerrarNoMeioDeUmaExecucao_data() {
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGKILL") << SIGKILL;
  }

  void encerrarNoMeioDeUmaExecucao() {
    QFETCH(int, sinal);
    // Runs are made only where no other user may write above them: beside the tests' cache, not
    // under /tmp.
    QTemporaryDir casa(qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath()) +
                       QStringLiteral("/encerramento-XXXXXX"));
    QVERIFY(casa.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("HOME"), casa.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess lumora;
    lumora.setProcessEnvironment(env);
    lumora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lumora.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--lumora")});
    QVERIFY(lumora.waitForStarted(10000));

    const QString execucoes = casa.filePath(QStringLiteral("cache/lumora/execucoes"));
    const auto arquivo = [&] {
      for (const QString& p : QDir(execucoes).entryList({QStringLiteral("lumora_*")}, QDir::Dirs)) {
        const QFileInfo f(execucoes + u'/' + p + QStringLiteral("/execucao.txt"));
        if (f.size() > 0)
          return f.filePath();
      }
      return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!arquivo().isEmpty(), 60000);
    QFile f(arquivo());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList partes = QString::fromUtf8(f.readAll()).split(u' ');
    QCOMPARE(partes.size(), 2);
    const qint64 node = partes[0].toLongLong();
    const QString pasta = partes[1];
    QVERIFY(vivo(node));
    QVERIFY2(QFileInfo(pasta).fileName().startsWith(QLatin1String("lumora_")), qPrintable(pasta));
    QVERIFY(QDir(pasta).exists());

    ::kill(static_cast<pid_t>(lumora.processId()), sinal);
    QVERIFY(lumora.waitForFinished(20000));
    if (sinal != SIGKILL)
      QCOMPARE(lumora.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!vivo(node), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(!QDir(pasta).exists(), qPrintable(pasta), 5000);
  }
};

int main(int argc, char** argv) {
  if (argc == 2 && QByteArray(argv[1]) == "--lumora")
    return lumoraRodandoUmLoop(argc, argv);
  QCoreApplication aplicacao(argc, argv);
  TesteEncerramento teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "teste_encerramento.moc"
