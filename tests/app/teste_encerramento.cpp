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
// running an endless program that writes its pid and working folder to `arquivo` first.
int lumoraRodandoUmLoop(int argc, char** argv, const QString& arquivo) {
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
    controlador->codigo().setTexto(QStringLiteral("import { writeFileSync } from \"node:fs\";\n"
                                                  "writeFileSync(%1, process.pid + \" \" + process.cwd());\n"
                                                  "while (true) {}\n")
                                       .arg(QStringLiteral("\"%1\"").arg(arquivo)));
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
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    const QString arquivo = casa.filePath(QStringLiteral("execucao.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), casa.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess lumora;
    lumora.setProcessEnvironment(env);
    lumora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lumora.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--lumora"), arquivo});
    QVERIFY(lumora.waitForStarted(10000));

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(arquivo).size() > 0, 60000);
    QFile f(arquivo);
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
  if (argc == 3 && QByteArray(argv[1]) == "--lumora")
    return lumoraRodandoUmLoop(argc, argv, QString::fromLocal8Bit(argv[2]));
  QCoreApplication aplicacao(argc, argv);
  TesteEncerramento teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "teste_encerramento.moc"
