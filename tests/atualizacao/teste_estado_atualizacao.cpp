/*
 * Checks EstadoAtualizacao without any window: which stage, error, version and progress it reports
 * as checks, downloads and installations succeed or fail against a fake release service. A test
 * sets the release reply, builds the state, waits for its silent first check, then publishes the
 * installer and calls verificar, baixar or instalar. QCoro::waitFor runs the event loop until such
 * a task ends, while tests that need an operation still in flight start it and poll. Service and
 * downloads folder are new for each row.
 */
#include "apoio.h"
#include "atualizacao/atualizador.h"
#include "atualizacao/estado_atualizacao.h"
#include "servico_falso.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(EtapaAtualizacao)

namespace {

RespostaFalsa json(int status, QByteArray corpo) {
  return RespostaFalsa{status, {}, std::move(corpo), {}, {}, false};
}

const QString nomeInstalador = QStringLiteral("Lumora-Setup-1.1-linux-x86_64.run");

// A release 1.1 with an installer of `tamanho` bytes, its digest and its signature.
RespostaFalsa releaseNova(qint64 tamanho = 2048) {
  return json(200, jsonRelease(QStringLiteral("v1.1"), QStringLiteral("Novidades."),
                               assetsDoInstalador(nomeInstalador, tamanho)));
}

// The same version as the installed one. It lists an installer, so the emDia stage follows from
// the version and not from a missing download. It uses nomeInstalador while being initialised and
// so has to stay below it.
const RespostaFalsa semNovidade =
    json(200, jsonRelease(QStringLiteral("1.0.6"), {}, {{nomeInstalador, 10, 1}}));
// The last member leaves the request without an answer, which the state is expected to report as
// having no connection.
const RespostaFalsa calado{200, {}, {}, {}, {}, true};

} // namespace

class TesteEstadoAtualizacao : public QObject {
  Q_OBJECT

  std::unique_ptr<ServicoFalso> _servico;
  std::unique_ptr<DownloadsIsolados> _downloads;

  // The state after its silent start-up check has ended.
  std::unique_ptr<EstadoAtualizacao> estadoVerificado() {
    // Building the state starts the check, so callers set the release reply first. The lambda is
    // there because QTRY_VERIFY returns without a value on failure, which this function could not
    // do.
    auto estado = std::make_unique<EstadoAtualizacao>(comChave(_servico->configuracao()));
    [&] { QTRY_VERIFY(estado->etapa() != EtapaAtualizacao::verificando); }();
    return estado;
  }

  // The digest and signature cover the whole `conteudo` even when `forma` cuts or holds the
  // installer's reply. The signed version, 1.1, has to match the one in releaseNova.
  void publicarInstalador(const QByteArray& conteudo, RespostaFalsa forma = {}) {
    _servico->publicar(10, conteudo, std::move(forma));
    _servico->publicar(11, sha256Hex(conteudo) + "  " + nomeInstalador.toUtf8() + "\n");
    _servico->publicar(12,
                       ChaveDeTeste::versoes().assinar(conteudo, comentarioDaVersao(QStringLiteral("1.1"))));
  }

private Q_SLOTS:
  void init() {
    _servico = std::make_unique<ServicoFalso>();
    _downloads = std::make_unique<DownloadsIsolados>();
  }

  void cleanup() {
    _servico.reset();
    _downloads.reset();
  }

  void etapas_data() {
    QTest::addColumn<RespostaFalsa>("inicial");
    QTest::addColumn<std::optional<RespostaFalsa>>("manual");
    QTest::addColumn<EtapaAtualizacao>("etapa");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("versao");
    // An empty `manual` means that only the silent start-up check runs; otherwise its reply
    // answers a second, explicit check.
    const std::optional<RespostaFalsa> nenhuma;
    const QString http500 = QStringLiteral("O GitHub respondeu HTTP 500.");

    QTest::newRow("a silent check without an answer stays idle with the error")
        << calado << nenhuma << EtapaAtualizacao::parado << QStringLiteral("Sem conexão com o GitHub.")
        << QString();
    QTest::newRow("a silent check that fails stays idle")
        << json(500, "x") << nenhuma << EtapaAtualizacao::parado << http500 << QString();
    QTest::newRow("a silent check finds a newer release")
        << releaseNova() << nenhuma << EtapaAtualizacao::disponivel << QString() << QStringLiteral("1.1");
    QTest::newRow("a silent check finds nothing newer")
        << semNovidade << nenhuma << EtapaAtualizacao::emDia << QString() << QString();
    QTest::newRow("nothing published is up to date")
        << json(404, "{}") << nenhuma << EtapaAtualizacao::emDia << QString() << QString();
    // A failed check counts as an error stage only when a release is known. Here the first reply
    // offered nothing newer, so the stage is parado; in the next row 1.1 was found first, so the
    // stage is erro and the version is kept.
    QTest::newRow("a manual check failing with nothing known stays idle")
        << semNovidade << std::optional(json(500, "x")) << EtapaAtualizacao::parado << http500 << QString();
    QTest::newRow("a manual check failing with a release known is an error")
        << releaseNova() << std::optional(json(403, "x")) << EtapaAtualizacao::erro
        << QStringLiteral("O GitHub recusou a consulta (HTTP 403). O token de atualização pode ter expirado.")
        << QStringLiteral("1.1");
    QTest::newRow("a manual check finding nothing forgets the release")
        << releaseNova() << std::optional(semNovidade) << EtapaAtualizacao::emDia << QString() << QString();
    QTest::newRow("a manual check after a failure clears the error")
        << json(500, "x") << std::optional(releaseNova()) << EtapaAtualizacao::disponivel << QString()
        << QStringLiteral("1.1");
  }

  void etapas() {
    QFETCH(RespostaFalsa, inicial);
    QFETCH(std::optional<RespostaFalsa>, manual);
    QFETCH(EtapaAtualizacao, etapa);
    QFETCH(QString, erro);
    QFETCH(QString, versao);
    _servico->responderRelease(inicial);
    const auto estado = estadoVerificado();
    if (manual) {
      _servico->responderRelease(*manual);
      QCoro::waitFor(estado->verificar());
    }
    QCOMPARE(estado->etapa(), etapa);
    QCOMPARE(estado->erro().value_or(QString()), erro);
    QCOMPARE(estado->atualizacao() ? estado->atualizacao()->versao : QString(), versao);
  }

  void umaNotificacaoPorMudanca() {
    _servico->responderRelease(releaseNova(3 * 1024 * 1024));
    const auto estado = estadoVerificado();
    publicarInstalador(conteudoDeTeste(3 * 1024 * 1024));

    QList<QPair<EtapaAtualizacao, double>> vistas;
    // Connected after the start-up check has ended, so the list holds only the changes caused by
    // the calls below.
    connect(estado.get(), &EstadoAtualizacao::mudou, this, [&] {
      vistas.append({estado->etapa(), estado->progresso()});
    });
    QCoro::waitFor(estado->verificar());
    QCOMPARE(vistas, (QList<QPair<EtapaAtualizacao, double>>{{EtapaAtualizacao::verificando, 0.0},
                                                             {EtapaAtualizacao::disponivel, 0.0}}));

    vistas.clear();
    QCoro::waitFor(estado->baixar());
    QVERIFY2(vistas.size() >= 4, "a start, several progress reports and the end");
    QCOMPARE(vistas.first(), qMakePair(EtapaAtualizacao::baixando, 0.0));
    QCOMPARE(vistas.last(), qMakePair(EtapaAtualizacao::pronto, 1.0));
    // Stops before the last entry, which is the change to pronto at 1.0 and may repeat the
    // progress of the report before it. With 5 entries it checks 1, 2 and 3, each against the one
    // before, so the first report has to be above 0.0.
    for (qsizetype i = 1; i + 1 < vistas.size(); ++i) {
      QCOMPARE(vistas[i].first, EtapaAtualizacao::baixando);
      QVERIFY2(vistas[i].second > vistas[i - 1].second, "each report is a change");
    }
  }

  void baixarSemReleaseNaoFazNada() {
    _servico->responderRelease(semNovidade);
    const auto estado = estadoVerificado();
    int notificacoes = 0;
    connect(estado.get(), &EstadoAtualizacao::mudou, this, [&] { ++notificacoes; });
    // With no release known, both calls have to return without changing the stage or emitting
    // mudou, even though the stage is emDia and not an error.
    QCoro::waitFor(estado->baixar());
    estado->instalar();
    QCOMPARE(notificacoes, 0);
    QCOMPARE(estado->etapa(), EtapaAtualizacao::emDia);
  }

  void tentarDeNovo() {
    const QByteArray conteudo = conteudoDeTeste(2048);
    _servico->responderRelease(releaseNova());
    const auto estado = estadoVerificado();
    // The fourth member ends the reply after 1000 bytes of the 2048 announced. The partial file
    // has to be gone and arquivo() empty, so that the second attempt starts from nothing.
    publicarInstalador(conteudo, RespostaFalsa{200, {}, {}, 1000, {}, false});
    QCoro::waitFor(estado->baixar());
    QCOMPARE(estado->etapa(), EtapaAtualizacao::erro);
    QCOMPARE(estado->erro(), QStringLiteral("Download incompleto (1000 de 2048 bytes)."));
    QCOMPARE(estado->arquivo(), std::nullopt);
    QCOMPARE(_downloads->conteudo(), QStringList());

    publicarInstalador(conteudo);
    QCoro::waitFor(estado->baixar());
    QCOMPARE(estado->etapa(), EtapaAtualizacao::pronto);
    QCOMPARE(estado->erro(), std::nullopt);
    QFile baixado(estado->arquivo().value());
    QVERIFY(baixado.open(QIODevice::ReadOnly));
    QCOMPARE(baixado.readAll(), conteudo);
  }

  void instalar_data() {
    QTest::addColumn<QByteArray>("instalador");
    QTest::addColumn<bool>("removido");
    // Only the beginning of the message, since a path follows it; empty means that the
    // installation must start.
    QTest::addColumn<QString>("erro");
    // The downloaded file is not executable: the shell runs it.
    QTest::newRow("an installer that starts ends the program")
        << QByteArray(
               "#!/bin/sh\nINSTALADO_KB=1\nprintf '%s\\n' \"$@\" \"$LUMORA_PID\" > \"$0.argumentos\"\n")
        << false << QString();
    QTest::newRow("no room to install is an error")
        << QByteArray("#!/bin/sh\nINSTALADO_KB=999999999999999\ntouch \"$0.argumentos\"\n") << false
        << QStringLiteral("Espaço insuficiente em ");
    QTest::newRow("an installer gone before it starts is an error")
        << QByteArray("#!/bin/sh\n") << true << QStringLiteral("O instalador baixado não está mais em ");
  }

  void instalar() {
    QFETCH(QByteArray, instalador);
    QFETCH(bool, removido);
    QFETCH(QString, erro);
    _servico->responderRelease(releaseNova(instalador.size()));
    const auto estado = estadoVerificado();
    publicarInstalador(instalador);
    QCoro::waitFor(estado->baixar());
    QCOMPARE(estado->etapa(), EtapaAtualizacao::pronto);
    QList<int> saidas;
    // Records the exit code in place of ending the test process, so it has to be set before
    // instalar is called.
    estado->atualizador().definirEncerramento([&saidas](int codigo) { saidas << codigo; });
    QVERIFY(!QFileInfo(*estado->arquivo()).isExecutable());
    if (removido)
      QVERIFY(QFile::remove(*estado->arquivo()));
    int notificacoes = 0;
    // Counting begins after the download, so only what instalar itself emits is seen: nothing when
    // the installer starts, one change when it is refused.
    connect(estado.get(), &EstadoAtualizacao::mudou, this, [&] { ++notificacoes; });

    estado->instalar();
    if (erro.isEmpty()) {
      QCOMPARE(saidas, QList<int>{0});
      QCOMPARE(estado->etapa(), EtapaAtualizacao::pronto);
      QCOMPARE(notificacoes, 0);
      // The four arguments, and the updater's own process id for the installer to wait for.
      QFile argumentos(*estado->arquivo() + ".argumentos");
      // The shell creates the file before printf writes to it, so existence alone could be seen
      // while it is still empty.
      QTRY_VERIFY(argumentos.exists() && argumentos.size() > 0);
      QVERIFY(argumentos.open(QIODevice::ReadOnly));
      QCOMPARE(argumentos.readAll(),
               QByteArray("/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n/CLOSEAPPLICATIONS\n") +
                   QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    } else {
      // The program goes on, and the notice shows why and offers the download again.
      QCOMPARE(saidas, QList<int>());
      QCOMPARE(estado->etapa(), EtapaAtualizacao::erro);
      QCOMPARE(notificacoes, 1);
      QVERIFY2(estado->erro().value_or(QString()).startsWith(erro), qPrintable(estado->erro().value_or("")));
      // A script started by mistake would write its file a little later, so its absence means
      // something only after a wait.
      QTest::qWait(200);
      QVERIFY(!QFile::exists(*estado->arquivo() + ".argumentos"));
    }
  }

  void semRepositorio() {
    ConfiguracaoAtualizacao c = _servico->configuracao();
    c.repositorio.clear();
    EstadoAtualizacao estado(c);
    // Gives the silent check time to act. Without a repository it has to stay quiet, while the
    // explicit check below reports the reason, and neither may send a request.
    QTest::qWait(50);
    QCOMPARE(estado.etapa(), EtapaAtualizacao::parado);
    QCOMPARE(estado.erro(), std::nullopt);
    QCoro::waitFor(estado.verificar());
    QCOMPARE(estado.etapa(), EtapaAtualizacao::parado);
    QCOMPARE(estado.erro(),
             QStringLiteral("A verificação de atualizações não está configurada nesta instalação."));
    QVERIFY(_servico->pedidos().isEmpty());
  }

  void morrerNoMeio_data() {
    QTest::addColumn<bool>("baixando");
    QTest::newRow("during a check") << false;
    QTest::newRow("during a download") << true;
  }

  // The state may go away while a request is suspended; nothing may touch it afterwards.
  void morrerNoMeio() {
    QFETCH(bool, baixando);
    // In the check row the reply is held at 0 body bytes, so the request has reached the service
    // but cannot finish. In the download row the installer is held after 100 of 2048 bytes, a
    // progress of 0.048828125.
    _servico->responderRelease(baixando ? releaseNova()
                                        : RespostaFalsa{200, {}, semNovidade.corpo, {}, 0, false});
    auto estado = std::make_unique<EstadoAtualizacao>(comChave(_servico->configuracao()));
    if (baixando) {
      QTRY_COMPARE(estado->etapa(), EtapaAtualizacao::disponivel);
      publicarInstalador(conteudoDeTeste(2048), RespostaFalsa{200, {}, {}, {}, 100, false});
      estado->baixar();
      QTRY_COMPARE(estado->progresso(), 100.0 / 2048.0);
    } else {
      QTRY_VERIFY(!_servico->pedidos().isEmpty());
    }
    // Taken while the state still exists. It has to be null right after the reset, which shows
    // that the updater goes with its state and not at some later turn of the event loop. Only then
    // is the held reply released, and the wait lets anything late arrive.
    QPointer<Atualizador> atualizador(&estado->atualizador());
    estado.reset();
    QVERIFY(!atualizador);
    _servico->liberar();
    QTest::qWait(100);
    // An abandoned download leaves nothing behind.
    QCOMPARE(_downloads->conteudo(), QStringList());
  }
};

// Creates a QCoreApplication, which is enough for the event loop and network without a display.
QTEST_GUILESS_MAIN(TesteEstadoAtualizacao)
#include "teste_estado_atualizacao.moc"
