#include "apoio.h"
#include "casa.h"
#include "servico_falso.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/types.h>
#include <unistd.h>

namespace {

const QString naoConfere =
    QStringLiteral("O instalador baixado não confere com o SHA-256 da release. Atualização cancelada.");

QString fonte() {
  return qEnvironmentVariable("LUMORA_FONTE");
}

QByteArray ler(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gravar(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

// The diary lines of one process.
QList<QJsonObject> doProcesso(const QList<QJsonObject>& linhas, qint64 pid) {
  QList<QJsonObject> deles;
  for (const QJsonObject& l : linhas) {
    if (l.value(QLatin1String("pid")).toInteger() == pid)
      deles << l;
  }
  return deles;
}

// The processes whose program lies under `pasta`.
QList<qint64> programasEm(const QString& pasta) {
  QList<qint64> pids;
  for (const QFileInfo& p : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numero = false;
    const qint64 pid = p.fileName().toLongLong(&numero);
    if (numero && QFileInfo(p.filePath() + QStringLiteral("/exe")).symLinkTarget().startsWith(pasta + u'/'))
      pids << pid;
  }
  return pids;
}

QStringList etapas(const QList<QJsonObject>& linhas) {
  QStringList e;
  for (const QJsonObject& l : linhas)
    e << l.value(QLatin1String("etapa")).toString();
  return e;
}

} // namespace

class TesteInstalacao : public QObject {
  Q_OBJECT

  QTemporaryDir _pasta;
  std::unique_ptr<ServicoFalso> _servico;
  QString _instalador106;
  QString _instalador107;
  int _casas = 0;

  std::unique_ptr<Casa> novaCasa() {
    const QString pasta = _pasta.filePath(QStringLiteral("casa%1").arg(++_casas));
    QDir().mkpath(pasta);
    return std::make_unique<Casa>(pasta);
  }

  // Packs this build; returns the installer's path.
  QProcess* empacotar(const QString& versao, const QString& configuracao) {
    auto* p = new QProcess(this);
    QStringList argumentos{fonte() + QStringLiteral("/scripts/empacotar.sh"),
                           QStringLiteral("--build"),
                           QStringLiteral(LUMORA_BUILD),
                           QStringLiteral("--saida"),
                           _pasta.filePath(QStringLiteral("pacotes")),
                           QStringLiteral("--versao"),
                           versao};
    if (!configuracao.isEmpty())
      argumentos << QStringLiteral("--configuracao") << configuracao;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QStringLiteral("bash"), argumentos);
    return p;
  }

  // A home with 1.0.6 installed by the installer run with no argument.
  std::unique_ptr<Casa> casaCom106() {
    auto casa = novaCasa();
    const Casa::Resultado r = casa->rodar(_instalador106);
    [&] {
      QVERIFY2(r.codigo == 0, qPrintable(r.erros));
      QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
    }();
    return casa;
  }

  // Points the installed program's updater at the fake service, as a user would: the settings
  // file beside the program.
  void apontarParaServico(const Casa& casa) {
    const QByteArray json = QStringLiteral(R"({"enderecoApi":"%1","repositorio":"%2"})")
                                .arg(_servico->enderecoApi(), ServicoFalso::repositorio())
                                .toUtf8();
    QVERIFY(gravar(casa.raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), json));
  }

  // Publishes `instalador` as release 1.0.7, with the digest file of the real 1.0.7 installer.
  void publicar107(const QByteArray& instalador) {
    const QString nome = QFileInfo(_instalador107).fileName();
    const QByteArray digesto = ler(_instalador107 + QStringLiteral(".sha256"));
    QVERIFY(digesto.endsWith("  " + nome.toUtf8() + '\n'));
    _servico->responderRelease(RespostaFalsa{
        200,
        {},
        jsonRelease(QStringLiteral("v1.0.7"), QStringLiteral("Correções."),
                    {{nome, 10, instalador.size()}, {nome + QStringLiteral(".sha256"), 11, digesto.size()}}),
        {},
        {},
        false});
    _servico->publicar(10, instalador);
    _servico->publicar(11, digesto);
  }

  void encerrar(qint64 pid) {
    if (processoVivo(pid))
      ::kill(static_cast<pid_t>(pid), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!processoVivo(pid), 30000);
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(_pasta.isValid());
    QVERIFY2(!fonte().isEmpty(), "LUMORA_FONTE names the source folder");
    _servico = std::make_unique<ServicoFalso>();

    // The higher version brings its own settings: the fake service, and its version.
    const QString configuracao = _pasta.filePath(QStringLiteral("configuracao-1.0.7.json"));
    QVERIFY(gravar(configuracao, QStringLiteral(R"({"enderecoApi":"%1","repositorio":"%2"})")
                                     .arg(_servico->enderecoApi(), ServicoFalso::repositorio())
                                     .toUtf8()));
    QElapsedTimer relogio;
    relogio.start();
    QProcess* p106 = empacotar(QStringLiteral("1.0.6"), QString());
    QProcess* p107 = empacotar(QStringLiteral("1.0.7"), configuracao);
    for (QProcess* p : {p106, p107}) {
      QVERIFY(p->waitForFinished(300000));
      QCOMPARE(p->exitStatus(), QProcess::NormalExit);
      QCOMPARE(p->exitCode(), 0);
    }
    qInfo("empacotar: duas versões em %lld ms", static_cast<long long>(relogio.elapsed()));
    const QDir pacotes(_pasta.filePath(QStringLiteral("pacotes")));
    _instalador106 = pacotes.filePath(QStringLiteral("Lumora-Setup-1.0.6-linux-x86_64.run"));
    _instalador107 = pacotes.filePath(QStringLiteral("Lumora-Setup-1.0.7-linux-x86_64.run"));
    for (const QString& i : {_instalador106, _instalador107}) {
      QVERIFY2(QFileInfo(i).isExecutable(), qPrintable(i));
      // The digest file as sha256sum writes it.
      QCOMPARE(ler(i + QStringLiteral(".sha256")),
               sha256Hex(ler(i)) + "  " + QFileInfo(i).fileName().toUtf8() + '\n');
    }
  }

  // Programs the installer opened belong to no one here: whatever runs from this test's folder
  // is closed.
  void cleanup() {
    for (const qint64 pid : programasEm(_pasta.path()))
      encerrar(pid);
  }

  // The installer with no argument: the program, the desktop entry and the icon, and where they are.
  void instalarSemArgumentos() {
    const auto casa = novaCasa();
    const Casa::Resultado r = casa->rodar(_instalador106);
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
    for (const QString& caminho : {casa->raiz(), casa->atalho(), casa->icone(), casa->programa()})
      QVERIFY2(r.saida.contains(caminho), qPrintable(r.saida));
    QVERIFY(QFileInfo(casa->programa()).isExecutable());
    QCOMPARE(ler(casa->icone()), ler(fonte() + QStringLiteral("/assets/icone/lumora-256.png")));
    const QString atalho = QString::fromUtf8(ler(casa->atalho()));
    QVERIFY2(atalho.contains(QStringLiteral("\nExec=\"%1\"\n").arg(casa->programa())), qPrintable(atalho));
    QVERIFY(atalho.contains(QStringLiteral("\nTryExec=%1\n").arg(casa->programa())));
    QVERIFY(atalho.contains(QLatin1String("\nIcon=lumora\n")));
    // Nothing was started, and nothing is left of the unpacking.
    QVERIFY(!QFile::exists(casa->diario()));
    QCOMPARE(
        QDir(casa->raiz()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
        QStringList({"1.0.6", "atual"}));

    // The Node.js 22 it brings, whatever node the system has.
    const Casa::Resultado node =
        casa->rodar(casa->raiz() + QStringLiteral("/atual/node/bin/node"), {QStringLiteral("--version")});
    QVERIFY(node.saida.startsWith(QLatin1String("v22.")));
    QVERIFY(QFile::exists(casa->raiz() + QStringLiteral("/atual/diagnosticos/node_modules/typescript")));
  }

  // The installed 1.0.6 finds 1.0.7 at the release service, downloads and verifies it and runs the
  // installer, which waits for it to end, installs silently and opens the new version.
  void atualizarSe() {
    const auto casa = casaCom106();
    apontarParaServico(*casa);
    publicar107(ler(_instalador107));

    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    lumora.start(casa->programa());
    QVERIFY(lumora.waitForStarted());
    const qint64 pid106 = lumora.processId();
    // The fake service answers from this test's event loop, so the waits below keep it running.
    QTRY_VERIFY_WITH_TIMEOUT(lumora.state() == QProcess::NotRunning, 180000);
    QCOMPARE(lumora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumora.exitCode(), 0);
    const QList<QJsonObject> antes = doProcesso(casa->linhasDoDiario(), pid106);
    QCOMPARE(etapas(antes), QStringList({"verificando", "disponivel", "baixando", "pronto"}));
    QCOMPARE(antes[1].value(QLatin1String("versaoAtual")).toString(), QStringLiteral("1.0.6"));
    QCOMPARE(antes[1].value(QLatin1String("oferta")).toString(), QStringLiteral("1.0.7"));

    // The new version starts and finds itself up to date.
    qint64 pid107 = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const QJsonObject& l : casa->linhasDoDiario()) {
            if (l.value(QLatin1String("pid")).toInteger() != pid106 &&
                l.value(QLatin1String("etapa")).toString() == QLatin1String("emDia")) {
              pid107 = l.value(QLatin1String("pid")).toInteger();
              return true;
            }
          }
          return false;
        }(),
        180000);
    const QList<QJsonObject> depois = doProcesso(casa->linhasDoDiario(), pid107);
    QCOMPARE(depois.last().value(QLatin1String("versaoAtual")).toString(), QStringLiteral("1.0.7"));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7"));
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid107)).symLinkTarget(),
             casa->raiz() + QStringLiteral("/1.0.7/lumora"));
    // The old version and the download are gone; the entry and the icon still lead to the program.
    QVERIFY(!QFile::exists(casa->raiz() + QStringLiteral("/1.0.6")));
    // The installer removes its download after it has opened the new version.
    QTRY_VERIFY2_WITH_TIMEOUT(casa->downloads().isEmpty(), qPrintable(casa->downloads().join(u',')), 30000);
    QVERIFY(ler(casa->atalho()).contains("Exec=\"" + casa->programa().toUtf8() + '"'));
    QVERIFY(QFile::exists(casa->icone()));
    QVERIFY2(ler(casa->registroDoInstalador()).contains("Lumora 1.0.7 instalado."),
             ler(casa->registroDoInstalador()).constData());
  }

  // An installer that does not match the release's digest never runs: 1.0.6 stays and goes on.
  void instaladorAdulterado() {
    const auto casa = casaCom106();
    apontarParaServico(*casa);
    QByteArray adulterado = ler(_instalador107);
    adulterado[adulterado.size() / 2] = static_cast<char>(adulterado[adulterado.size() / 2] ^ 0x20);
    publicar107(adulterado);
    const QStringList antes = casa->retratoDaInstalacao();

    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    lumora.start(casa->programa());
    QVERIFY(lumora.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(etapas(casa->linhasDoDiario()).contains(QLatin1String("erro")), 180000);
    const QJsonObject erro = casa->linhasDoDiario().last();
    QCOMPARE(erro.value(QLatin1String("etapa")).toString(), QStringLiteral("erro"));
    QCOMPARE(erro.value(QLatin1String("erro")).toString(), naoConfere);
    QCOMPARE(lumora.state(), QProcess::Running);
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
    QCOMPARE(casa->downloads(), QStringList());

    lumora.terminate();
    QVERIFY(lumora.waitForFinished(30000));
    QCOMPARE(lumora.exitCode(), 0);
    QCOMPARE(casa->retratoDaInstalacao(), antes);
  }

  // Run with /CLOSEAPPLICATIONS while Lumora is open, the installer waits for it, asks it to close
  // when it does not, installs, and opens the new version in its place.
  void fecharLumoraAberto() {
    const auto casa = casaCom106();
    QVERIFY(gravar(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), R"({"repositorio":""})"));
    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    lumora.start(casa->programa());
    QVERIFY(lumora.waitForStarted());
    QTRY_VERIFY(QFile::exists(casa->dados() + QStringLiteral("/Lumora/lumora.db")));

    QProcess instalador;
    instalador.setProcessEnvironment(casa->ambiente());
    // With /NORESTART too: the Lumora it closed is opened again all the same.
    instalador.start(_instalador107, {QStringLiteral("/SILENT"), QStringLiteral("/NORESTART"),
                                      QStringLiteral("/CLOSEAPPLICATIONS")});
    QTRY_VERIFY_WITH_TIMEOUT(instalador.state() == QProcess::NotRunning, 180000);
    QCOMPARE(instalador.exitCode(), 0);
    // Closed as by its window's button.
    QCOMPARE(lumora.state(), QProcess::NotRunning);
    QCOMPARE(lumora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumora.exitCode(), 0);
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7"));
    const QByteArray registro = ler(casa->registroDoInstalador());
    QVERIFY2(registro.contains("Esperando o Lumora fechar"), registro.constData());

    QTRY_VERIFY_WITH_TIMEOUT(!programasEm(casa->raiz() + QStringLiteral("/1.0.7")).isEmpty(), 60000);
  }

  void recusas_data() {
    QTest::addColumn<QString>("defeito");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("a truncated payload") << "truncado" << 1 << "está incompleto ou corrompido";
    QTest::newRow("a corrupt byte in the payload") << "corrompido" << 1 << "não confere com o seu SHA-256";
    // The shell reads the whole header before it runs any of it.
    QTest::newRow("a file cut inside its header") << "sem carga" << 2 << "Syntax error";
    QTest::newRow("an unwritable target") << "sem permissao" << 1 << "não há permissão para gravar em";
    QTest::newRow("an unknown argument") << "argumento" << 2 << "argumento desconhecido: /VERYSILENT";
  }

  // A refused install says why, ends with a failure status and changes nothing.
  void recusas() {
    QFETCH(QString, defeito);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    const auto casa = casaCom106();
    QByteArray instalador = ler(_instalador107);
    QString programa = casa->home() + QStringLiteral("/Lumora-Setup-1.0.7-linux-x86_64.run");
    QStringList argumentos;
    if (defeito == QLatin1String("truncado"))
      instalador.chop(1000);
    else if (defeito == QLatin1String("corrompido"))
      instalador[instalador.size() - 5000] = static_cast<char>(instalador[instalador.size() - 5000] ^ 1);
    else if (defeito == QLatin1String("sem carga"))
      instalador.truncate(6000);
    else if (defeito == QLatin1String("argumento"))
      argumentos << QStringLiteral("/VERYSILENT");
    QVERIFY(gravar(programa, instalador));
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);

    if (defeito == QLatin1String("sem permissao")) {
      if (::geteuid() != 0) {
        QVERIFY(QFile::setPermissions(casa->raiz(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      } else {
        // Root writes anywhere: the install runs as nobody, for whom the folder is not writable.
        argumentos = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("sh"), programa};
        programa = QStringLiteral("setpriv");
        for (QString p = casa->home(); p != QDir::rootPath(); p = QFileInfo(p).path())
          QFile::setPermissions(p, QFile::permissions(p) | QFileDevice::ReadOther | QFileDevice::ExeOther);
      }
    }
    const QStringList antes = casa->retrato();
    const Casa::Resultado r = casa->rodar(programa, argumentos);
    QFile::setPermissions(casa->raiz(), QFile::permissions(casa->raiz()) | QFileDevice::WriteOwner);
    QCOMPARE(r.codigo, codigo);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
    QCOMPARE(casa->retrato(), antes);
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
  }

  // Installing the version in use again gives it a fresh folder and keeps the settings beside it.
  void reinstalar() {
    const auto casa = casaCom106();
    const QByteArray configuracao(R"({"repositorio":"eu/lumora"})");
    QVERIFY(gravar(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), configuracao));
    const Casa::Resultado r = casa->rodar(_instalador106);
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6-2"));
    QVERIFY(!QFile::exists(casa->raiz() + QStringLiteral("/1.0.6")));
    QCOMPARE(ler(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json")), configuracao);
  }

  // The uninstaller the installation brings removes the program, its entry and icon, and keeps
  // the learner's progress.
  void desinstalar() {
    const auto casa = casaCom106();
    const QString progresso = casa->dados() + QStringLiteral("/Lumora/lumora.db");
    QDir().mkpath(QFileInfo(progresso).path());
    QVERIFY(gravar(progresso, "progresso"));
    const Casa::Resultado r = casa->rodar(casa->raiz() + QStringLiteral("/atual/desinstalar.sh"));
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QVERIFY(r.saida.contains(QFileInfo(progresso).path()));
    for (const QString& caminho : {casa->raiz(), casa->atalho(), casa->icone()})
      QVERIFY2(!QFileInfo::exists(caminho), qPrintable(caminho));
    QCOMPARE(ler(progresso), QByteArray("progresso"));
  }
};

QTEST_GUILESS_MAIN(TesteInstalacao)
#include "teste_instalacao.moc"
