#include "apoio.h"
#include "atualizacao/assinatura.h"
#include "casa.h"
#include "servico_falso.h"

#include <QDir>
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

QString pacote(const QString& nome) {
  return QStringLiteral(LUMORA_PACOTES "/") + nome;
}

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

// Entries of a folder whose names start with a dot: what an install may leave behind.
QStringList ocultos(const QString& pasta) {
  return QDir(pasta).entryList({QStringLiteral(".*")},
                               QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A value of a desktop entry read back: the format's escapes undone, and for Exec its one quoted
// argument.
QString lerValorDoAtalho(const QString& atalho, const QString& chave) {
  QString valor;
  for (const QString& linha : atalho.split(u'\n')) {
    if (linha.startsWith(chave + u'='))
      valor = linha.mid(chave.size() + 1);
  }
  QString texto;
  for (qsizetype i = 0; i < valor.size(); ++i) {
    if (valor[i] != u'\\' || i + 1 == valor.size()) {
      texto += valor[i];
      continue;
    }
    const QChar c = valor[++i];
    texto += c == u'n'   ? QChar(u'\n')
             : c == u't' ? QChar(u'\t')
             : c == u'r' ? QChar(u'\r')
             : c == u's' ? QChar(u' ')
                         : c;
  }
  if (chave != QLatin1String("Exec"))
    return texto;
  if (!texto.startsWith(u'"') || !texto.endsWith(u'"'))
    return QStringLiteral("(sem aspas) ") + texto;
  QString argumento;
  for (qsizetype i = 1; i + 1 < texto.size(); ++i) {
    if (texto[i] == u'\\' && i + 2 < texto.size())
      ++i;
    else if (texto[i] == u'%' && i + 2 < texto.size() && texto[i + 1] == u'%')
      ++i;
    argumento += texto[i];
  }
  return argumento;
}

} // namespace

class TesteInstalacao : public QObject {
  Q_OBJECT

  QTemporaryDir _pasta;
  std::unique_ptr<ServicoFalso> _servico;
  std::unique_ptr<ChaveDeTeste> _chave;
  const QString _instalador106 = pacote(QStringLiteral("Lumora-Setup-1.0.6-linux-x86_64.run"));
  const QString _instalador107 = pacote(QStringLiteral("Lumora-Setup-1.0.7-linux-x86_64.run"));
  // A home with 1.0.6 installed, shared by the cases that must leave it as it was.
  std::unique_ptr<Casa> _casaIntacta;
  int _casas = 0;

  std::unique_ptr<Casa> novaCasa(const QString& dados = {}) {
    const QString pasta = _pasta.filePath(QStringLiteral("casa%1").arg(++_casas));
    QDir().mkpath(pasta);
    return std::make_unique<Casa>(pasta, dados.isEmpty() ? QString() : pasta + u'/' + dados);
  }

  // Runs an installer as the README says: through sh.
  static Casa::Resultado instalar(const Casa& casa, const QString& instalador, QStringList argumentos = {}) {
    argumentos.prepend(instalador);
    return casa.rodar(QStringLiteral("sh"), argumentos);
  }

  // A home with 1.0.6 installed by the installer run with no argument.
  std::unique_ptr<Casa> casaCom106() {
    auto casa = novaCasa();
    const Casa::Resultado r = instalar(*casa, _instalador106);
    [&] {
      QVERIFY2(r.codigo == 0, qPrintable(r.erros));
      QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
    }();
    return casa;
  }

  // The installed 1.0.6 with the test conduction of its updater in its library, pointed at the
  // fake release service, as a user would: the settings file beside the program, with the key the
  // packages of this run are signed with.
  void conduzirPeloServico(const Casa& casa) {
    const QString biblioteca = casa.raiz() + QStringLiteral("/1.0.6/data/libapp.so");
    QVERIFY(QFile::remove(biblioteca));
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_CONDUZIDA), biblioteca));
    apontarParaServico(casa);
  }

  void apontarParaServico(const Casa& casa) {
    const QByteArray json = QStringLiteral(R"({"enderecoApi":"%1","repositorio":"%2","chavePublica":"%3"})")
                                .arg(_servico->enderecoApi(), ServicoFalso::repositorio(), _chave->publica())
                                .toUtf8();
    QVERIFY(gravar(casa.raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), json));
  }

  // Publishes `instalador` as release 1.0.7 with `digesto` and, unless null, `assinatura`.
  void publicar107(const QByteArray& instalador, const QByteArray& digesto, const QByteArray& assinatura) {
    const QString nome = QFileInfo(_instalador107).fileName();
    QList<AssetFalso> assets{{nome, 10, instalador.size()},
                             {nome + QStringLiteral(".sha256"), 11, digesto.size()}};
    if (!assinatura.isNull())
      assets.append({nome + QStringLiteral(".minisig"), 12, assinatura.size()});
    _servico->responderRelease(RespostaFalsa{
        200, {}, jsonRelease(QStringLiteral("v1.0.7"), QStringLiteral("Correções."), assets), {}, {}, false});
    _servico->publicar(10, instalador);
    _servico->publicar(11, digesto);
    if (!assinatura.isNull())
      _servico->publicar(12, assinatura);
  }

  // The real 1.0.7 release, as the packager made it.
  void publicar107() {
    publicar107(ler(_instalador107), ler(_instalador107 + QStringLiteral(".sha256")),
                ler(_instalador107 + QStringLiteral(".minisig")));
  }

  static void encerrar(qint64 pid) {
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!processoVivo(pid), 30000);
  }

  // Whether this process may mount file systems in a mount namespace of its own.
  static bool podeMontar() {
    QTemporaryDir pasta;
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount -t tmpfs -o noexec tmpfs \"$1\""), QStringLiteral("sh"), pasta.path()});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(_pasta.isValid());
    QVERIFY2(!fonte().isEmpty(), "LUMORA_FONTE names the source folder");
    for (const QString& i : {_instalador106, _instalador107}) {
      QVERIFY2(QFile::exists(i), qPrintable(i + QStringLiteral(" (made by the test preparar_pacotes)")));
      // The digest file as sha256sum writes it.
      QCOMPARE(ler(i + QStringLiteral(".sha256")),
               sha256Hex(ler(i)) + "  " + QFileInfo(i).fileName().toUtf8() + '\n');
    }
    _chave = std::make_unique<ChaveDeTeste>(pacote(QStringLiteral("versoes.key")),
                                            pacote(QStringLiteral("versoes.pub")));
    _servico = std::make_unique<ServicoFalso>();
  }

  // Programs the installer opened belong to no one here: whatever runs from this test's folder
  // is closed.
  void cleanup() {
    for (const qint64 pid : programasEm(_pasta.path()))
      encerrar(pid);
  }

  // The signature the packager wrote names the version in its signed trusted comment.
  void assinaturaDoPacote() {
    for (const QString& versao : {QStringLiteral("1.0.6"), QStringLiteral("1.0.7")}) {
      const QString instalador = pacote(QStringLiteral("Lumora-Setup-%1-linux-x86_64.run").arg(versao));
      const auto assinatura = Assinatura::ler(ler(instalador + QStringLiteral(".minisig")));
      QVERIFY(assinatura);
      const auto chave = ChavePublica::ler(_chave->publica());
      QVERIFY(assinatura->comentarioConfere(*chave));
      QVERIFY(assinatura->arquivoConfere(instalador, *chave));
      QCOMPARE(assinatura->algoritmo, Assinatura::Algoritmo::preHash);
      QCOMPARE(assinatura->versao(), versao);
    }
  }

  // The installer with no argument: the program, the desktop entry and the icon, and where they are.
  void instalarSemArgumentos() {
    const auto casa = novaCasa();
    const Casa::Resultado r = instalar(*casa, _instalador106);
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
    // Nothing was started, nothing is left of the unpacking, and there is no version to go back to.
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

  void atualizarSe_data() {
    QTest::addColumn<bool>("semExecucao");
    QTest::newRow("from the user's cache folder") << false;
    QTest::newRow("with the temporary and cache folders mounted noexec") << true;
  }

  // The installed 1.0.6 finds 1.0.7 at the release service, downloads it into its private folder,
  // checks its signature and digest, and runs the installer through sh, which waits for it to end,
  // installs silently, keeps 1.0.6 as the version before, opens the new version and removes the
  // download.
  void atualizarSe() {
    QFETCH(bool, semExecucao);
    if (semExecucao && !podeMontar())
      QSKIP("this user cannot mount file systems in a mount namespace (unshare -m)");
    const auto casa = casaCom106();
    conduzirPeloServico(*casa);
    publicar107();

    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    if (semExecucao) {
      // The namespace's mounts hold for the updater and the installer and program it starts.
      lumora.start(
          QStringLiteral("unshare"),
          {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
           QStringLiteral(
               "mkdir -p \"$HOME/tmp\" \"$HOME/.cache\" && mount -t tmpfs -o noexec tmpfs \"$HOME/tmp\" && "
               "mount -t tmpfs -o noexec tmpfs \"$HOME/.cache\" && exec \"$1\""),
           QStringLiteral("sh"), casa->programa()});
    } else {
      lumora.start(casa->programa());
    }
    QVERIFY(lumora.waitForStarted());
    const qint64 pid106 = lumora.processId();
    // The fake service answers from this test's event loop, so the waits below keep it running.
    QTRY_VERIFY_WITH_TIMEOUT(lumora.state() == QProcess::NotRunning, 180000);
    QCOMPARE(lumora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumora.exitCode(), 0);
    const QStringList antes = etapas(doProcesso(casa->linhasDoDiario(), pid106));
    QVERIFY2(antes.join(u',').endsWith(QLatin1String("disponivel,baixando,pronto")),
             qPrintable(antes.join(u',')));

    // The new version starts, from its own folder.
    QTRY_VERIFY_WITH_TIMEOUT(!programasEm(casa->raiz() + QStringLiteral("/1.0.7")).isEmpty(), 180000);
    const qint64 pid107 = programasEm(casa->raiz() + QStringLiteral("/1.0.7")).constFirst();
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7"));
    QCOMPARE(casa->anterior(), QStringLiteral("1.0.6"));
    QVERIFY(QFile::exists(casa->raiz() + QStringLiteral("/1.0.6/lumora")));
    // The installer removes its download after it has opened the new version.
    QTRY_VERIFY2_WITH_TIMEOUT(casa->downloads(pid107).isEmpty(),
                              qPrintable(casa->downloads(pid107).join(u',')), 30000);
    QVERIFY(ler(casa->atalho()).contains("Exec=\"" + casa->programa().toUtf8() + '"'));
    QVERIFY(QFile::exists(casa->icone()));
    QVERIFY2(ler(casa->registroDoInstalador()).contains("Lumora 1.0.7 instalado."),
             ler(casa->registroDoInstalador()).constData());
  }

  void recusasDoAtualizador_data() {
    QTest::addColumn<QByteArray>("instalador");
    QTest::addColumn<QByteArray>("assinatura");
    QTest::addColumn<QString>("erro");
    const QByteArray real = ler(_instalador107);
    const QByteArray assinatura = ler(_instalador107 + QStringLiteral(".minisig"));
    QByteArray adulterado = real;
    adulterado[adulterado.size() / 2] = static_cast<char>(adulterado[adulterado.size() / 2] ^ 0x20);
    const auto assinadaComo = [this, &real](const QString& versao) {
      return _chave->assinar(real, comentarioDaVersao(versao));
    };
    const QString cancelada = QStringLiteral(" Atualização cancelada.");

    QTest::newRow("a tampered installer with a matching digest")
        << adulterado << assinatura
        << QStringLiteral("O instalador baixado não confere com a assinatura da versão 1.0.7.") + cancelada;
    QTest::newRow("no signature published")
        << real << QByteArray()
        << QStringLiteral(
               "Esta versão não publica a assinatura do instalador (.minisig), então o download não "
               "pode ser conferido.") +
               cancelada;
    QTest::newRow("a signature by another key")
        << real << ChaveDeTeste::outra().assinar(real, comentarioDaVersao(QStringLiteral("1.0.7")))
        << QStringLiteral(
               "O instalador foi assinado com outra chave (%1), não com a chave das versões do Lumora "
               "(%2).")
                   .arg(ChavePublica::ler(ChaveDeTeste::outra().publica())->idTexto(),
                        ChavePublica::ler(_chave->publica())->idTexto()) +
               cancelada;
    QTest::newRow("an older signed version")
        << real << assinadaComo(QStringLiteral("1.0.5"))
        << QStringLiteral("A assinatura é da versão 1.0.5, que não é mais nova que a instalada (1.0.6).") +
               cancelada;
    QTest::newRow("a signed version other than the release's")
        << real << assinadaComo(QStringLiteral("1.0.8"))
        << QStringLiteral("A assinatura é da versão 1.0.8, mas a release anuncia a 1.0.7.") + cancelada;
  }

  // A release the installed program must not trust is refused with its message before anything
  // runs; the installed version goes on running and nothing of the installation changes.
  void recusasDoAtualizador() {
    QFETCH(QByteArray, instalador);
    QFETCH(QByteArray, assinatura);
    QFETCH(QString, erro);
    if (!_casaIntacta)
      _casaIntacta = casaCom106();
    const Casa& casa = *_casaIntacta;
    conduzirPeloServico(casa);
    publicar107(instalador, sha256Hex(instalador) + "  Lumora-Setup-1.0.7-linux-x86_64.run\n", assinatura);
    const QStringList antes = casa.retratoDaInstalacao();

    QProcess lumora;
    lumora.setProcessEnvironment(casa.ambiente());
    lumora.start(casa.programa());
    QVERIFY(lumora.waitForStarted());
    const qint64 pid = lumora.processId();
    QTRY_VERIFY_WITH_TIMEOUT(etapas(doProcesso(casa.linhasDoDiario(), pid)).contains(QLatin1String("erro")),
                             180000);
    const QJsonObject linha = doProcesso(casa.linhasDoDiario(), pid).constLast();
    QCOMPARE(linha.value(QLatin1String("etapa")).toString(), QStringLiteral("erro"));
    QCOMPARE(linha.value(QLatin1String("erro")).toString(), erro);
    QCOMPARE(lumora.state(), QProcess::Running);
    QCOMPARE(casa.atual(), QStringLiteral("1.0.6"));
    QCOMPARE(casa.downloads(), QStringList());

    lumora.terminate();
    QVERIFY(lumora.waitForFinished(30000));
    QCOMPARE(lumora.exitCode(), 0);
    QCOMPARE(casa.retratoDaInstalacao(), antes);
  }

  // What a user installs carries no test conduction: the variable that drives the test copy is
  // ignored, and the program offers the update and waits for the person.
  void pacoteIgnoraAConducao() {
    const QString variavel = QStringLiteral("LUMORA_TESTE_ATUALIZACAO");
    // The name as a program may hold it: in UTF-8, or in UTF-16 as Qt's string literals are.
    const auto menciona = [&variavel](const QByteArray& binario) {
      const QByteArray utf16(reinterpret_cast<const char*>(variavel.utf16()), variavel.size() * 2);
      return binario.contains(variavel.toUtf8()) || binario.contains(utf16);
    };
    const auto casa = casaCom106();
    for (const QString& binario : {QStringLiteral("/atual/lumora"), QStringLiteral("/atual/data/libapp.so")})
      QVERIFY2(!menciona(ler(casa->raiz() + binario)), qPrintable(binario));
    QVERIFY(menciona(ler(QStringLiteral(LUMORA_CONDUZIDA))));

    apontarParaServico(*casa);
    publicar107();
    const qsizetype pedidosAntes = _servico->pedidos().size();
    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    QCOMPARE(lumora.processEnvironment().value(variavel), casa->diario());
    lumora.start(casa->programa());
    QVERIFY(lumora.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(_servico->pedidos().size() > pedidosAntes, 60000);
    QCOMPARE(_servico->pedidos().constLast().caminho, QByteArray("/repos/lumora-app/lumora/releases/latest"));
    // Time for a conduction, were there one, to start the download.
    QTest::qWait(3000);
    QCOMPARE(_servico->pedidos().size(), pedidosAntes + 1);
    QVERIFY(!QFile::exists(casa->diario()));
    QCOMPARE(lumora.state(), QProcess::Running);
    lumora.terminate();
    QVERIFY(lumora.waitForFinished(30000));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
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
    instalador.start(QStringLiteral("sh"),
                     {_instalador107, QStringLiteral("/SILENT"), QStringLiteral("/NORESTART"),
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
    QTest::newRow("going back with no version before")
        << "reverter" << 1 << "não há versão anterior do Lumora em";
  }

  // A refused install says why, ends with a failure status and changes nothing.
  void recusas() {
    QFETCH(QString, defeito);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    if (!_casaIntacta)
      _casaIntacta = casaCom106();
    const Casa& casa = *_casaIntacta;
    QByteArray instalador = ler(_instalador107);
    const QString arquivo = _pasta.filePath(QStringLiteral("Lumora-Setup-1.0.7-linux-x86_64.run"));
    QString programa = QStringLiteral("sh");
    QStringList argumentos{arquivo};
    if (defeito == QLatin1String("truncado"))
      instalador.chop(1000);
    else if (defeito == QLatin1String("corrompido"))
      instalador[instalador.size() - 5000] = static_cast<char>(instalador[instalador.size() - 5000] ^ 1);
    else if (defeito == QLatin1String("sem carga"))
      instalador.truncate(6000);
    else if (defeito == QLatin1String("argumento"))
      argumentos << QStringLiteral("/VERYSILENT");
    else if (defeito == QLatin1String("reverter"))
      argumentos << QStringLiteral("--reverter");
    QVERIFY(gravar(arquivo, instalador));

    if (defeito == QLatin1String("sem permissao")) {
      if (::geteuid() != 0) {
        QVERIFY(QFile::setPermissions(casa.raiz(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      } else {
        // Root writes anywhere: the install runs as nobody, for whom the folder is not writable.
        argumentos = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("sh"), arquivo};
        programa = QStringLiteral("setpriv");
        for (QString p = casa.home(); p != QDir::rootPath(); p = QFileInfo(p).path())
          QFile::setPermissions(p, QFile::permissions(p) | QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::ReadOther);
      }
    }
    const QStringList antes = casa.retrato();
    const Casa::Resultado r = casa.rodar(programa, argumentos);
    QFile::setPermissions(casa.raiz(), QFile::permissions(casa.raiz()) | QFileDevice::WriteOwner);
    QCOMPARE(r.codigo, codigo);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
    QCOMPARE(casa.retrato(), antes);
    QCOMPARE(casa.atual(), QStringLiteral("1.0.6"));
  }

  // Installing the version in use again gives it a fresh folder, keeps the settings beside it, and
  // keeps the folder it replaces as the version before.
  void reinstalar() {
    const auto casa = casaCom106();
    const QByteArray configuracao(R"({"repositorio":"eu/lumora"})");
    QVERIFY(gravar(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), configuracao));
    const Casa::Resultado r = instalar(*casa, _instalador106);
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6-2"));
    QCOMPARE(casa->anterior(), QStringLiteral("1.0.6"));
    QCOMPARE(ler(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json")), configuracao);
  }

  // One version back is kept, older ones go; --reverter switches between the two, and the version
  // it brings back starts.
  void reverter() {
    const auto casa = casaCom106();
    QVERIFY(gravar(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), R"({"repositorio":""})"));
    for (const QString& instalador : {_instalador107, _instalador107}) {
      const Casa::Resultado r = instalar(*casa, instalador);
      QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    }
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7-2"));
    QCOMPARE(casa->anterior(), QStringLiteral("1.0.7"));
    QVERIFY(!QFile::exists(casa->raiz() + QStringLiteral("/1.0.6")));

    const Casa::Resultado volta = instalar(*casa, _instalador106, {QStringLiteral("--reverter")});
    QVERIFY2(volta.codigo == 0, qPrintable(volta.erros));
    QVERIFY2(volta.saida.contains(QStringLiteral("Lumora voltou para a versão 1.0.7.")),
             qPrintable(volta.saida));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7"));
    QCOMPARE(casa->anterior(), QStringLiteral("1.0.7-2"));

    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    lumora.start(casa->programa());
    QVERIFY(lumora.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(casa->dados() + QStringLiteral("/Lumora/lumora.db")), 60000);
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(lumora.processId())).symLinkTarget(),
             casa->raiz() + QStringLiteral("/1.0.7/lumora"));
    lumora.terminate();
    QVERIFY(lumora.waitForFinished(30000));
    QCOMPARE(lumora.exitCode(), 0);

    // And forth again.
    const Casa::Resultado ida = instalar(*casa, _instalador106, {QStringLiteral("--reverter")});
    QVERIFY2(ida.codigo == 0, qPrintable(ida.erros));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7-2"));
    QCOMPARE(casa->anterior(), QStringLiteral("1.0.7"));
  }

  // An install killed midway leaves its unpacked folder; the next one removes it, and what older
  // installers left, and succeeds. What a running installer has under way stays.
  void instalacaoInterrompida() {
    const auto casa = casaCom106();
    QProcess interrompido;
    interrompido.setProcessEnvironment(casa->ambiente());
    // In a process group of its own, so that its tar and gzip die with it.
    interrompido.start(QStringLiteral("setsid"), {QStringLiteral("sh"), _instalador107});
    QVERIFY(interrompido.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const QStringList restos =
              QDir(casa->raiz()).entryList({QStringLiteral(".instalando.*")}, QDir::Dirs | QDir::Hidden);
          return !restos.isEmpty() &&
                 QFileInfo::exists(casa->raiz() + u'/' + restos.constFirst() + QStringLiteral("/data"));
        }(),
        120000);
    ::kill(-static_cast<pid_t>(interrompido.processId()), SIGKILL);
    QVERIFY(interrompido.waitForFinished(30000));
    QTest::qWait(200);
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
    QCOMPARE(ocultos(casa->raiz()).size(), 1);

    // An older installer's leftover carries no process id; one of a running installer (this test
    // stands in for it) carries a live one.
    QVERIFY(QDir(casa->raiz()).mkpath(QStringLiteral(".instalando.Ab12Cd/data")));
    const QString emCurso = QStringLiteral(".instalando.%1.Zz99Yy").arg(QCoreApplication::applicationPid());
    QVERIFY(QDir(casa->raiz()).mkpath(emCurso));
    QVERIFY(
        gravar(casa->dados() + QStringLiteral("/applications/.lumora.desktop.Qw3Er4"), "[Desktop Entry]\n"));

    const Casa::Resultado r = instalar(*casa, _instalador107);
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.7"));
    QCOMPARE(casa->anterior(), QStringLiteral("1.0.6"));
    QCOMPARE(ocultos(casa->raiz()), QStringList{emCurso});
    QCOMPARE(ocultos(casa->dados() + QStringLiteral("/applications")), QStringList());
    QCOMPARE(ocultos(QFileInfo(casa->icone()).path()), QStringList());
  }

  void caminhosComQualquerCaractere_data() {
    QTest::addColumn<QString>("dados");
    QTest::newRow("a backslash and spaces") << QStringLiteral("meus dados\\ de\\teste");
    QTest::newRow("quotes, dollar, backquote, percent, glob characters and a newline")
        << QStringLiteral("a'b\"c$HOME`d`%f*g?[h]\nfim");
  }

  // The data folder may hold any character the file system allows: the program installs there, its
  // desktop entry names it exactly, and it starts from there.
  void caminhosComQualquerCaractere() {
    QFETCH(QString, dados);
    const auto casa = novaCasa(dados);
    QVERIFY(QDir().mkpath(casa->dados()));
    const Casa::Resultado r = instalar(*casa, _instalador106);
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QCOMPARE(casa->atual(), QStringLiteral("1.0.6"));
    QVERIFY(QFileInfo(casa->programa()).isExecutable());
    const QString atalho = QString::fromUtf8(ler(casa->atalho()));
    QCOMPARE(lerValorDoAtalho(atalho, QStringLiteral("Exec")), casa->programa());
    QCOMPARE(lerValorDoAtalho(atalho, QStringLiteral("TryExec")), casa->programa());
    // Each key on one line: a newline in the path is escaped.
    QCOMPARE(atalho.count(QLatin1String("\nExec=")), 1);

    QVERIFY(gravar(casa->raiz() + QStringLiteral("/atual/lumora-atualizacao.json"), R"({"repositorio":""})"));
    QProcess lumora;
    lumora.setProcessEnvironment(casa->ambiente());
    lumora.start(casa->programa());
    QVERIFY(lumora.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(casa->dados() + QStringLiteral("/Lumora/lumora.db")), 60000);
    lumora.terminate();
    QVERIFY(lumora.waitForFinished(30000));
    QCOMPARE(lumora.exitCode(), 0);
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
