/*
 * Tests of the updater from end to end: version order, the release query, the installer download
 * with its digest and signature checks, the download folder, free space, request headers and
 * settings. Each test, and each row of a table, gets a new fake service and new folders. A test
 * registers answers, builds an `Atualizador` aimed at the service, runs an operation through
 * `resultado`, and compares either the value or the exact failure text. The request log and the
 * listing of the folders then show what was asked and what was left on disk.
 */
#include "apoio.h"
#include "atualizacao/armazenamento.h"
#include "atualizacao/assinatura.h"
#include "atualizacao/atualizador.h"
#include "atualizacao/configuracao.h"
#include "servico_falso.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

// Lets the test tables have a column of this type; the two declarations further down do the same
// for theirs.
Q_DECLARE_METATYPE(std::optional<Atualizacao>)

namespace {

// The single text expected whether the connection is refused, the answer never comes or a release
// body ends early.
const QString semConexao = QStringLiteral("Sem conexão com o GitHub.");
const QString naoConfere =
    QStringLiteral("O instalador baixado não confere com o SHA-256 da release. Atualização cancelada.");
const QString semDigesto =
    QStringLiteral("Esta versão não publica o SHA-256 do instalador, então o download não "
                   "pode ser conferido. Atualização cancelada.");

// A whole answer without extra headers: neither cut nor paused.
RespostaFalsa json(int status, QByteArray corpo) {
  return RespostaFalsa{status, {}, std::move(corpo), {}, {}, false};
}

RespostaFalsa releaseCom(const QString& tag, const QList<AssetFalso>& assets,
                         const std::optional<QString>& notas = QStringLiteral("Correções.")) {
  return json(200, jsonRelease(tag, notas, assets));
}

const QString nomeInstalador = QStringLiteral("Lumora-Setup-1.1-linux-x86_64.run");

// Holds the signature as well as the digest: ids 10, 11 and 12, with 2048 bytes announced for the
// installer. `atualizacao()` below repeats these figures, so the two must change together.
const QList<AssetFalso> instaladorComDigesto = assetsDoInstalador(nomeInstalador, 2048);

// The release `tag` offers with the test's installer assets.
Atualizacao atualizacao(const QString& tag, const QString& notas, std::optional<qint64> idSha256 = 11,
                        std::optional<qint64> idAssinatura = 12) {
  // One leading v or V is removed from the version, but the page address keeps the tag as it was
  // written: "V1.1" gives version "1.1" and a page ending in "/tag/V1.1".
  return Atualizacao{QString(tag).remove(QRegularExpression(QStringLiteral("^[vV]"))),
                     notas,
                     nomeInstalador,
                     10,
                     2048,
                     idSha256,
                     idAssinatura,
                     QStringLiteral("https://github.com/lumora-app/lumora/releases/tag/") + tag};
}

// A release body whose "html_url" is `pagina`.
QByteArray comPagina(const QByteArray& corpo, const QString& pagina) {
  // `insert` overwrites the address `jsonRelease` wrote and leaves the rest of the release as it
  // was.
  QJsonObject o = QJsonDocument::fromJson(corpo).object();
  o.insert(QStringLiteral("html_url"), pagina);
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The .minisig the release key makes of `conteudo` for version `versao`.
QByteArray assinado(const QByteArray& conteudo, const QString& versao = QStringLiteral("1.1")) {
  return ChaveDeTeste::versoes().assinar(conteudo, comentarioDaVersao(versao));
}

// The release query and the download both refuse a size of 0 with this text, so both tables share
// it.
QString tamanhoInvalido(qint64 tamanho) {
  return QStringLiteral("A release do GitHub informa o tamanho %1 para o instalador, então o download "
                        "não pode ser conferido.")
      .arg(tamanho);
}

// The failure of conferirEspaco, empty when it passes.
QString conferirEspacoFalha(const QString& pasta, qint64 bytes) {
  try {
    // The last argument is the verb that appears in the message, as in "para baixar a
    // atualização".
    conferirEspaco(pasta, bytes, QStringLiteral("baixar"));
  } catch (const FalhaAtualizacao& e) {
    return e.texto();
  }
  return QString();
}

} // namespace

Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(FormaDeAtualizar)

class TesteAtualizador : public QObject {
  Q_OBJECT

  std::unique_ptr<ServicoFalso> _servico;
  std::unique_ptr<DownloadsIsolados> _downloads;

  std::unique_ptr<Atualizador> atualizador(std::optional<QString> token = std::nullopt) {
    // Reads the addresses from the service that exists at the time of the call, so a test that
    // replaces `_servico` must do so first.
    ConfiguracaoAtualizacao c = comChave(_servico->configuracao());
    c.tokenAtualizacao = std::move(token);
    return std::make_unique<Atualizador>(c);
  }

  // Publishes an installer (id 10), unless `digesto` is null its digest file (id 11), and unless
  // `assinatura` is null its signature (id 12), by default the release key's of `conteudo`.
  Atualizacao publicar(const QString& nome, const QByteArray& conteudo, qint64 tamanho,
                       const QByteArray& digesto, RespostaFalsa forma = {},
                       std::optional<QByteArray> assinatura = std::nullopt) {
    // `forma` shapes the installer's download alone; the digest and the signature are served
    // whole.
    _servico->publicar(10, conteudo, std::move(forma));
    // Null and empty differ here. `QByteArray()` publishes no digest and leaves its id out of the
    // release, while `QByteArray("")` publishes a digest file with nothing in it.
    if (!digesto.isNull())
      _servico->publicar(11, digesto);
    // There are three cases: no argument signs `conteudo` with the release key, a given signature
    // is published as it is, and a given but null one publishes nothing.
    const QByteArray minisig = assinatura.value_or(assinado(conteudo));
    if (!minisig.isNull())
      _servico->publicar(12, minisig);
    // `tamanho` is the size the release announces and may differ on purpose from what is served.
    // The version is fixed at 1.1, the one `assinado` signs by default.
    return Atualizacao{QStringLiteral("1.1"),
                       QString(),
                       nome,
                       10,
                       tamanho,
                       digesto.isNull() ? std::nullopt : std::optional<qint64>(11),
                       minisig.isNull() ? std::nullopt : std::optional<qint64>(12),
                       QString()};
  }

  // Whether the service was asked for the installer's bytes.
  bool pediuInstalador() const {
    // Looks for the API's asset path, so the answer is yes as soon as the installer is requested,
    // even if the redirect or the download then fails.
    for (const PedidoRecebido& p : _servico->pedidos()) {
      if (p.caminho.endsWith("/assets/10"))
        return true;
    }
    return false;
  }

private Q_SLOTS:
  // QTest calls this before each row as well as each plain test, so neither an answer nor a file
  // carries over from one row to the next.
  void init() {
    _servico = std::make_unique<ServicoFalso>();
    _downloads = std::make_unique<DownloadsIsolados>();
  }

  // The service goes first; resetting the folders then restores the environment variables and
  // deletes what the test left.
  void cleanup() {
    _servico.reset();
    _downloads.reset();
  }

  void compararVersoes_data() {
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QString>("atual");
    QTest::addColumn<int>("esperado");
    QTest::newRow("a leading v is ignored") << "v1.0.6"
                                            << "1.0.6" << 0;
    QTest::newRow("a leading V on the running version too") << "1.0.6"
                                                            << "V1.0.6" << 0;
    QTest::newRow("a pre-release suffix is ignored") << "1.0.6-beta"
                                                     << "1.0.6" << 0;
    QTest::newRow("build metadata is ignored") << "1.0.6+7"
                                               << "1.0.6" << 0;
    // Compared as text, "1.0.10" would come before "1.0.6", because the character 1 sorts before
    // 6.
    QTest::newRow("numeric, not textual: 1.0.10 is newer") << "1.0.10"
                                                           << "1.0.6" << 1;
    // 1.1 is read as 1.1.0, and its second piece, 1 against 0, decides before the third is looked
    // at.
    QTest::newRow("a missing piece counts as 0: 1.1 is newer") << "1.1"
                                                               << "1.0.6" << 1;
    QTest::newRow("1.0 is older") << "1.0"
                                  << "1.0.6" << -1;
    QTest::newRow("the major piece decides first") << "2.0.0"
                                                   << "1.9.9" << 1;
    QTest::newRow("pieces after the third are ignored") << "1.0.6.9"
                                                        << "1.0.6" << 0;
    // 1.x.7 is read as 1.0.7, which is newer than 1.0.6 by its third piece.
    QTest::newRow("a piece that is no number counts as 0") << "1.x.7"
                                                           << "1.0.6" << 1;
    QTest::newRow("a text that is no version is 0.0.0") << "latest"
                                                        << "1.0.6" << -1;
    // Splitting first would leave "7-rc" as the third piece, which is no number and would count as
    // 0, making this version older than 1.0.7 instead of equal.
    QTest::newRow("the suffix is cut before the pieces are split") << "1.0.7-rc.9"
                                                                   << "1.0.7" << 0;
  }

  void compararVersoes() {
    QFETCH(QString, versao);
    QFETCH(QString, atual);
    QFETCH(int, esperado);
    // The `::` reaches the function under test, which this slot's own name hides. Comparing the
    // other way round must give the opposite sign, so each row checks both directions.
    QCOMPARE(::compararVersoes(versao, atual), esperado);
    QCOMPARE(::compararVersoes(atual, versao), -esperado);
  }

  // There are three outcomes: a release to offer, nothing to offer (no release and an empty
  // error), and a failure with its text.
  void verificar_data() {
    QTest::addColumn<RespostaFalsa>("resposta");
    QTest::addColumn<std::optional<Atualizacao>>("esperada");
    QTest::addColumn<QString>("erro");
    const std::optional<Atualizacao> nenhuma;
    const auto recusa = [](int status) {
      return QStringLiteral(
                 "O GitHub recusou a consulta (HTTP %1). O token de atualização pode ter expirado.")
          .arg(status);
    };

    // The service reads the request and stays silent, so the 700 ms response limit is what ends
    // the wait.
    QTest::newRow("no answer within the response limit")
        << RespostaFalsa{200, {}, {}, {}, {}, true} << nenhuma << semConexao;
    // The service sends 40 bytes of the JSON and closes, while Content-Length announced the whole.
    // The updater must report this as a lost connection and not try to read the fragment as a
    // release.
    QTest::newRow("a body cut short is no answer")
        << RespostaFalsa{200, {}, jsonRelease("1.1", {}, instaladorComDigesto), 40, {}, false} << nenhuma
        << semConexao;
    QTest::newRow("401 blames the token")
        << json(401, R"({"message":"Bad credentials"})") << nenhuma << recusa(401);
    QTest::newRow("403 blames the token")
        << json(403, R"({"message":"rate limit"})") << nenhuma << recusa(403);
    // A repository with no release is an ordinary state, so there is no failure text and no
    // release.
    QTest::newRow("404 means nothing published")
        << json(404, R"({"message":"Not Found"})") << nenhuma << QString();
    QTest::newRow("500") << json(500, "erro") << nenhuma << QStringLiteral("O GitHub respondeu HTTP 500.");
    // The redirect points back to the same path. Following it would add a second request, which
    // the count at the end of `verificar` would catch.
    QTest::newRow("a redirect is not followed")
        << RespostaFalsa{302, {{"Location", "/repos/lumora-app/lumora/releases/latest"}}, {}, {}, {}, false}
        << nenhuma << QStringLiteral("O GitHub respondeu HTTP 302.");
    QTest::newRow("a body that is no JSON")
        << json(200, "<html>") << nenhuma << QStringLiteral("O GitHub respondeu algo que não é uma release.");
    QTest::newRow("a release without tag_name")
        << json(200, R"({"assets":[]})") << nenhuma
        << QStringLiteral("A release do GitHub não informa a sua versão.");

    // The running version is 1.0.6. The first four tags equal it once the v, the suffix and the
    // build number are dropped, and 1.0 is older, so each of them must end with nothing to offer
    // and no failure.
    for (const char* tag : {"v1.0.6", "1.0.6", "1.0.6-beta", "1.0.6+7", "1.0"})
      QTest::addRow("tag %s is no update", tag)
          << releaseCom(tag, instaladorComDigesto) << nenhuma << QString();
    QTest::newRow("tag 1.0.10 is newer") << releaseCom("1.0.10", instaladorComDigesto)
                                         << std::optional(atualizacao("1.0.10", "Correções.")) << QString();
    // The page is opened in the browser: an address of another kind is replaced by the tag's page.
    QTest::newRow("a release page that is no web address")
        << json(200, comPagina(jsonRelease("1.1", QStringLiteral("Correções."), instaladorComDigesto),
                               QStringLiteral("file:///etc/passwd")))
        << std::optional(atualizacao("1.1", "Correções.")) << QString();
    QTest::newRow("tag V1.1 loses its V") << releaseCom("V1.1", instaladorComDigesto)
                                          << std::optional(atualizacao("V1.1", "Correções.")) << QString();
    // Being newer is not enough: 2.0.0 is offered only if it has an installer for this system.
    QTest::newRow("a zip-only release is no update")
        << releaseCom("2.0.0", {{"Lumora-2.0.0.zip", 5, 100}, {"Lumora-2.0.0.zip.sha256", 6, 90}}) << nenhuma
        << QString();
    QTest::newRow("a Windows installer is no update here")
        << releaseCom("2.0.0", {{"Lumora-Setup-2.0.0.exe", 5, 100}, {"Lumora-Setup-2.0.0.exe.sha256", 6, 90}})
        << nenhuma << QString();
    // Near misses of the expected name: another program, another processor, an extra extension
    // after .run, and a digest whose installer is missing. None may be taken for the installer.
    QTest::newRow("installers for another program or machine are no update")
        << releaseCom("2.0.0", {{"Outro-Setup-2.0.0-linux-x86_64.run", 5, 100},
                                {"Lumora-Setup-2.0.0-linux-aarch64.run", 6, 100},
                                {"Lumora-Setup-2.0.0-linux-x86_64.run.zip", 7, 100},
                                {"Lumora-Setup-2.0.0-linux-x86_64.run.sha256", 8, 90}})
        << nenhuma << QString();
    QTest::newRow("an installer of size 0 is refused")
        << releaseCom("1.1", {{nomeInstalador, 10, 0}, {nomeInstalador + ".sha256", 11, 90}}) << nenhuma
        << tamanhoInvalido(0);
    // The notes alone are 3 MB, which takes a release that is otherwise valid past the limit.
    QTest::newRow("a release body past 2 MB is refused")
        << releaseCom("1.1", instaladorComDigesto, QString(3 * 1024 * 1024, u'x')) << nenhuma
        << QStringLiteral("A resposta do GitHub passou de 2 MB e foi recusada.");
    // Only the ends are trimmed; the line break between the heading and the list stays.
    QTest::newRow("notes are trimmed")
        << releaseCom("1.1", instaladorComDigesto, QStringLiteral("\n\n  ## Novidades\n- editor\t \r\n"))
        << std::optional(atualizacao("1.1", "## Novidades\n- editor")) << QString();
    QTest::newRow("null notes are empty") << releaseCom("1.1", instaladorComDigesto, std::nullopt)
                                          << std::optional(atualizacao("1.1", QString())) << QString();
    // Two installers fit, and the first in the list wins: id 10, not 13. Its digest is found by
    // name, so id 11 is used although another installer's digest, id 4, is listed earlier.
    QTest::newRow("the first installer and the digest of its own name")
        << releaseCom("1.1", {{"Lumora-1.1.zip", 3, 1},
                              {"Lumora-Setup-1.1-beta-linux-x86_64.run.sha256", 4, 90},
                              {nomeInstalador, 10, 2048},
                              {"Lumora-Setup-1.1-beta-linux-x86_64.run", 13, 4096},
                              {nomeInstalador + ".sha256", 11, 90},
                              {nomeInstalador + ".minisig", 12, 400}})
        << std::optional(atualizacao("1.1", "Correções.")) << QString();
    // The query does not judge the missing files. It passes on the absent ids, and it is `baixar`
    // that refuses such a release.
    QTest::newRow("an installer without digest or signature is still offered")
        << releaseCom("1.1", {{nomeInstalador, 10, 2048}})
        << std::optional(atualizacao("1.1", "Correções.", std::nullopt, std::nullopt)) << QString();
  }

  void verificar() {
    QFETCH(RespostaFalsa, resposta);
    QFETCH(std::optional<Atualizacao>, esperada);
    QFETCH(QString, erro);
    _servico->responderRelease(resposta);
    const auto a = atualizador();
    const auto [obtida, falha] = resultado(a->verificar());
    QCOMPARE(falha, erro);
    // `obtida` is an optional around the optional that `verificar` returns. The outer one is empty
    // when the operation failed, so it may be dereferenced only in rows without an error.
    if (erro.isEmpty())
      QCOMPARE(*obtida, esperada);
    // One query costs one request, whatever the answer: no retry and no redirect followed.
    QCOMPARE(_servico->pedidos().size(), 1);
    QCOMPARE(_servico->pedidos()[0].caminho, QByteArray("/repos/lumora-app/lumora/releases/latest"));
  }

  void semConexaoNenhumaResposta() {
    // The release key is set because `baixar` refuses to work without one, and that refusal has a
    // different text from the one expected here.
    ConfiguracaoAtualizacao c = comChave(_servico->configuracao());
    c.enderecoApi = enderecoSemServidor();
    Atualizador a(c);
    QCOMPARE(resultado(a.verificar()).second, semConexao);
    QCOMPARE(resultado(a.baixar(atualizacao("1.1", QString()), [](double) {})).second, semConexao);
  }

  // The connection limit covers only the way to an established connection: a slow answer over a
  // connection that is up is judged by the response limit alone.
  void limiteDeConexaoSoAteConectar() {
    // The figures must keep this order: connection limit 150 ms, answer released at 500 ms,
    // response limit 5000 ms. A connection limit that went on counting after the connection was up
    // would end the query at 150 ms.
    ConfiguracaoAtualizacao c = _servico->configuracao();
    c.limiteConexao = std::chrono::milliseconds(150);
    c.limiteResposta = std::chrono::milliseconds(5000);
    // Pausing at 0 sends the headers at once and holds back the whole body.
    _servico->responderRelease(
        RespostaFalsa{200, {}, jsonRelease("1.1", {}, instaladorComDigesto), {}, 0, false});
    // The timer fires inside the event loop that `resultado` runs while it waits, so it has to be
    // set before that call.
    QTimer::singleShot(500, _servico.get(), &ServicoFalso::liberar);
    Atualizador a(c);
    const auto [achada, falha] = resultado(a.verificar());
    QCOMPARE(falha, QString());
    // The outer optional is the operation's success and the inner one says that there is a release
    // to offer.
    QCOMPARE(achada->value().versao, QStringLiteral("1.1"));
  }

  void baixar_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QByteArray>("digesto");
    QTest::addColumn<RespostaFalsa>("forma");
    QTest::addColumn<QString>("arquivoEsperado");
    QTest::addColumn<QString>("erro");

    // 3145745 bytes, enough to arrive in several pieces, and the 17 extra bytes keep the size off
    // a round multiple.
    const QByteArray grande = conteudoDeTeste(3 * 1024 * 1024 + 17);
    const QByteArray pequeno = conteudoDeTeste(100000);
    const RespostaFalsa normal;

    // The digest file may end in a line break, which is not part of the digest.
    QTest::newRow("a verified installer in several pieces")
        << nomeInstalador << grande << qint64(grande.size()) << sha256Hex(grande) + "\n"
        << normal << nomeInstalador << QString();
    // Covers the layout that sha256sum writes, with the file name after the digest. Only the
    // digest is compared, without regard to case.
    QTest::newRow("an upper-case digest followed by two spaces and the name")
        << nomeInstalador << pequeno << qint64(pequeno.size())
        << sha256Hex(pequeno).toUpper() + "  " + nomeInstalador.toUtf8() + "\r\n"
        << normal << nomeInstalador << QString();
    QTest::newRow("size 0 is refused") << nomeInstalador << pequeno << qint64(0) << sha256Hex(pequeno)
                                       << normal << nomeInstalador << tamanhoInvalido(0);
    // The service closes after 40000 bytes. The message gives what arrived and what the release
    // announced.
    QTest::newRow("a download cut short leaves nothing behind")
        << nomeInstalador << pequeno << qint64(pequeno.size()) << sha256Hex(pequeno)
        << RespostaFalsa{200, {}, {}, 40000, {}, false} << nomeInstalador
        << QStringLiteral("Download incompleto (40000 de 100000 bytes).");
    // Here the connection stays open after 25000 bytes and nothing more comes, so the response
    // limit has to end a download already under way, not only one that has not begun.
    QTest::newRow("a download that stalls ends at the response limit")
        << nomeInstalador << pequeno << qint64(pequeno.size()) << sha256Hex(pequeno)
        << RespostaFalsa{200, {}, {}, {}, 25000, false} << nomeInstalador
        << QStringLiteral("Download incompleto (25000 de 100000 bytes).");
    // The server then holds the rest back: only a download that stops at once ends with this error.
    QTest::newRow("more bytes than announced stop the download at once")
        << nomeInstalador << pequeno << qint64(20000) << sha256Hex(pequeno)
        << RespostaFalsa{200, {}, {}, {}, 30000, false} << nomeInstalador
        << QStringLiteral("O download passou do tamanho anunciado pela release (20000 bytes). Atualização "
                          "cancelada.");
    // The size matches and only the digest is of something else, so the comparison of digests is
    // what refuses the file.
    QTest::newRow("a wrong digest leaves nothing behind")
        << nomeInstalador << pequeno << qint64(pequeno.size()) << sha256Hex("outro") << normal
        << nomeInstalador << naoConfere;
    // The digest asset exists but holds nothing, so the error is the mismatch. Compare the row
    // below without a digest asset, where the updater says that the release does not publish one.
    QTest::newRow("an empty digest file leaves nothing behind")
        << nomeInstalador << pequeno << qint64(pequeno.size()) << QByteArray("") << normal << nomeInstalador
        << naoConfere;
    // The file starts with the right digest and is padded to 70064 bytes, past the limit of 65536,
    // so its size alone is the reason for the refusal.
    QTest::newRow("a digest file past 64 KB is refused")
        << nomeInstalador << pequeno << qint64(pequeno.size()) << sha256Hex(pequeno) + QByteArray(70000, ' ')
        << normal << nomeInstalador
        << QStringLiteral("O arquivo SHA-256 da release passou de 64 KB e foi recusado.");
    QTest::newRow("no digest asset leaves nothing behind")
        << nomeInstalador << pequeno << qint64(pequeno.size()) << QByteArray() << normal << nomeInstalador
        << semDigesto;
    // The name comes from the release, so folders in it must not decide where the file is written:
    // only "fora.run" is used, inside the updater's own folder.
    QTest::newRow("a name with folders keeps only its file name")
        << QStringLiteral("Lumora-Setup-/../../../fora.run") << pequeno << qint64(pequeno.size())
        << sha256Hex(pequeno) << normal << QStringLiteral("fora.run") << QString();
    // The backslash counts as a separator on this system too, although Linux allows it in a file
    // name.
    QTest::newRow("a name with Windows folders keeps only its file name")
        << QStringLiteral("Lumora-Setup-..\\..\\fora.run") << pequeno << qint64(pequeno.size())
        << sha256Hex(pequeno) << normal << QStringLiteral("fora.run") << QString();
  }

  void baixar() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    QFETCH(qint64, tamanho);
    QFETCH(QByteArray, digesto);
    QFETCH(RespostaFalsa, forma);
    QFETCH(QString, arquivoEsperado);
    QFETCH(QString, erro);

    const Atualizacao release = publicar(nome, conteudo, tamanho, digesto, forma);
    const auto a = atualizador();
    QList<double> progresso;
    // The callback stores each reported fraction for the checks on progress below.
    const auto [arquivo, falha] = resultado(a->baixar(release, [&progresso](double p) { progresso << p; }));
    QCOMPARE(falha, erro);

    // A verified installer is alone in one new folder of the temporary folder, under its plain
    // name; a failed download leaves neither folder nor file.
    const QStringList entradas = _downloads->conteudo();
    if (!erro.isEmpty()) {
      QCOMPARE(entradas, QStringList());
    } else {
      // The listing is sorted, so entry 0 is the new folder and entry 1 the file in it. A third
      // entry, such as a stray temporary file under "tmp/", would fail the count.
      QVERIFY2(entradas.size() == 2 && entradas[0].startsWith(QLatin1String("lumora_atualizacao_")),
               qPrintable(entradas.join(u',')));
      const QString caminho = _downloads->pasta().filePath(entradas[0] + u'/' + arquivoEsperado);
      QCOMPARE(entradas[1], entradas[0] + u'/' + arquivoEsperado);
      QCOMPARE(*arquivo, caminho);
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), conteudo);
      QCOMPARE(progresso.last(), 1.0);
    }

    // Progress after each piece, rising, within 0..1.
    for (qsizetype i = 0; i < progresso.size(); ++i) {
      QVERIFY(progresso[i] > 0.0 && progresso[i] <= 1.0);
      QVERIFY(i == 0 || progresso[i] >= progresso[i - 1]);
    }
    _servico->liberar();
  }

  // Progress is reported as pieces arrive, not once at the end: the service holds the rest of the
  // body back after its first megabyte for a moment.
  void progressoPorPedaco() {
    // The service sends 1 MB of 3 and pauses, so a report made before the pause is at most one
    // third. The release after 300 ms must stay well under the 700 ms response limit, or the pause
    // would count as a stalled download.
    const QByteArray conteudo = conteudoDeTeste(3 * 1024 * 1024);
    const Atualizacao release = publicar(nomeInstalador, conteudo, conteudo.size(), sha256Hex(conteudo),
                                         RespostaFalsa{200, {}, {}, {}, 1024 * 1024, false});
    QTimer::singleShot(300, _servico.get(), &ServicoFalso::liberar);
    const auto a = atualizador();
    QList<double> progresso;
    const auto [arquivo, falha] = resultado(a->baixar(release, [&progresso](double p) { progresso << p; }));
    QCOMPARE(falha, QString());
    QVERIFY2(progresso.size() > 1 && progresso.first() <= 1.0 / 3.0, "progress before the pause");
    QCOMPARE(progresso.last(), 1.0);
  }

  // `asset` is what the API's address answers for the installer and `download` what the second
  // address answers. Each row breaks one step of the way between them.
  void falhasDoCaminho_data() {
    QTest::addColumn<RespostaFalsa>("asset");
    QTest::addColumn<RespostaFalsa>("download");
    QTest::addColumn<QString>("erro");
    const QString semOrigem = QStringLiteral("O GitHub não informou de onde baixar.");
    const RespostaFalsa arquivo = json(200, "conteudo");
    const auto redirecionar = [](int status, QByteArray local) {
      return RespostaFalsa{status, {{"Location", local}}, {}, {}, {}, false};
    };
    // "DOWNLOAD" stands for the second address's download path, known only once the service runs.
    QTest::newRow("a redirect without location") << json(302, {}) << arquivo << semOrigem;
    QTest::newRow("a redirect to a local file")
        << redirecionar(302, "file:///etc/passwd") << arquivo << semOrigem;
    // A Location without a host is resolved against the API's address. Nothing is registered for
    // asset 999, so the 404 shows that the redirect was followed.
    QTest::newRow("a redirect to a bare path on the API host is followed")
        << redirecionar(307, "/repos/lumora-app/lumora/releases/assets/999") << arquivo
        << QStringLiteral("Download falhou (HTTP 404).");
    QTest::newRow("the asset is missing")
        << json(404, "{}") << arquivo << QStringLiteral("Download falhou (HTTP 404).");
    QTest::newRow("the download address fails") << redirecionar(302, "DOWNLOAD") << json(500, "erro")
                                                << QStringLiteral("Download falhou (HTTP 500).");
    // The download address redirects to itself, so following redirects without a limit would go
    // round in circles. The second 302 is reported as the failure instead.
    QTest::newRow("only one redirect is followed")
        << redirecionar(301, "DOWNLOAD") << redirecionar(302, "DOWNLOAD")
        << QStringLiteral("Download falhou (HTTP 302).");
    // The redirect is followed and then nothing comes back, which reads as a lost connection
    // because not even the headers arrived.
    QTest::newRow("the download address never answers")
        << redirecionar(303, "DOWNLOAD") << RespostaFalsa{200, {}, {}, {}, {}, true} << semConexao;
  }

  void falhasDoCaminho() {
    QFETCH(RespostaFalsa, asset);
    QFETCH(RespostaFalsa, download);
    QFETCH(QString, erro);
    // QFETCH gives a local copy of the row, so putting the real address in place of the marker
    // leaves the table as it was.
    for (auto& [nome, valor] : asset.cabecalhos) {
      if (valor == "DOWNLOAD")
        valor = _servico->enderecoDownload(10).toUtf8();
    }
    for (auto& [nome, valor] : download.cabecalhos) {
      if (valor == "DOWNLOAD")
        valor = _servico->enderecoDownload(10).toUtf8();
    }
    _servico->responderAsset(10, asset);
    _servico->responderDownload(10, download);
    // The digest and the signature are valid and reachable. The signature is fetched before the
    // installer, so without a good one the download would stop there with a different error.
    _servico->publicar(11, sha256Hex("conteudo"));
    _servico->publicar(12, assinado("conteudo"));
    const auto a = atualizador();
    QCOMPARE(resultado(a->baixar(atualizacao("1.1", QString()), [](double) {})).second, erro);
    QCOMPARE(_downloads->conteudo(), QStringList());
  }

  // `emHttp` is the id of the asset whose redirect drops to http; 0 is no asset's id, so that row
  // keeps https for the installer, the digest and the signature.
  void redirecionamentoCifrado_data() {
    QTest::addColumn<qint64>("emHttp");
    QTest::addColumn<QString>("erro");
    const QString recusa =
        QStringLiteral("O GitHub mandou baixar de um endereço sem criptografia (http). Download recusado.");
    QTest::newRow("https throughout") << qint64(0) << QString();
    QTest::newRow("the installer sent to http") << qint64(10) << recusa;
    QTest::newRow("the digest sent to http") << qint64(11) << recusa;
    QTest::newRow("the signature sent to http") << qint64(12) << recusa;
  }

  // Over HTTPS, a redirect that drops to plain HTTP is refused before anything is asked there.
  void redirecionamentoCifrado() {
    QFETCH(qint64, emHttp);
    QFETCH(QString, erro);
    const QTemporaryDir pasta;
    const auto tls = tlsDeTeste(pasta.path());
    if (!tls)
      QSKIP("openssl could not make a certificate");
    // Replaces the plain service made by `init`. It must come before `publicar` and `atualizador`,
    // which take their addresses from `_servico`, and after `tlsDeTeste`, which made this process
    // accept the certificate.
    _servico = std::make_unique<ServicoFalso>(tls);
    const QByteArray conteudo = conteudoDeTeste(5000);
    // Registers the API's answer for one asset again, changing only the scheme of the address; the
    // host, port and path stay the same.
    const auto redirecionar = [this](qint64 id, bool http) {
      QString destino = _servico->enderecoDownload(id);
      if (http)
        destino.replace(QLatin1String("https:"), QLatin1String("http:"));
      _servico->responderAsset(id, RespostaFalsa{302, {{"Location", destino.toUtf8()}}, {}, {}, {}, false});
    };
    const Atualizacao release = publicar(nomeInstalador, conteudo, conteudo.size(), sha256Hex(conteudo));
    // Runs after `publicar`, which registers its own redirects under the same keys; in the other
    // order those would replace these.
    for (const qint64 id : {10, 11, 12})
      redirecionar(id, id == emHttp);
    QVERIFY(_servico->configuracao().enderecoApi.startsWith(QLatin1String("https://")));

    const auto a = atualizador();
    const auto [arquivo, falha] = resultado(a->baixar(release, [](double) {}));
    QCOMPARE(falha, erro);
    for (const PedidoRecebido& p : _servico->pedidos())
      QVERIFY(p.caminho != "/download/" + QByteArray::number(emHttp));
    // The pattern has no slash after the prefix, so it counts download folders and not the files
    // in them: one after a success, none after a refusal.
    const QStringList downloads =
        _downloads->conteudo().filter(QRegularExpression(QStringLiteral("^lumora_atualizacao_[^/]*$")));
    QCOMPARE(downloads.size(), erro.isEmpty() ? 1 : 0);
  }

  // `assinatura` is the .minisig served and `publicado` the installer served; the digest is always
  // computed from `publicado`, so it matches in each row. `pedeInstalador` tells whether the
  // refusal needs the installer's bytes or can come from the signature file and the key alone.
  void assinaturas_data() {
    QTest::addColumn<QByteArray>("assinatura");
    QTest::addColumn<QByteArray>("publicado");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<bool>("pedeInstalador");

    const QByteArray conteudo = conteudoDeTeste(5000);
    QByteArray adulterado = conteudo;
    // Flips one bit in the middle and keeps the size, so neither the size nor the digest of the
    // altered file gives the change away, only the signature.
    adulterado[2500] = static_cast<char>(adulterado[2500] ^ 0x20);
    const QString versoes = ChaveDeTeste::versoes().publica();
    const auto idDe = [](const QString& chave) { return ChavePublica::ler(chave)->idTexto(); };
    // A null signature makes `publicar` leave the asset out of the release.
    const QByteArray semAsset;
    QByteArray outroComentario = assinado(conteudo);
    // The signature over the content still matches, since only the comment changed. minisign signs
    // the comment as well, with a second signature, and that one has to be checked for this row to
    // fail as expected.
    outroComentario.replace("versao:1.1", "versao:1.2");

    QTest::newRow("a prehashed signature of the release key")
        << assinado(conteudo) << conteudo << versoes << QString() << true;
    // Signs the content itself instead of its digest. Both forms must be accepted, and the row
    // further down checks that the legacy form also refuses altered content.
    QTest::newRow("a legacy signature of the release key")
        << ChaveDeTeste::versoes().assinar(conteudo, comentarioDaVersao("1.1"), true) << conteudo << versoes
        << QString() << true;
    QTest::newRow("a tampered installer with a matching digest")
        << assinado(conteudo) << adulterado << versoes
        << QStringLiteral(
               "O instalador baixado não confere com a assinatura da versão 1.1. Atualização cancelada.")
        << true;
    QTest::newRow("a legacy signature of other content")
        << ChaveDeTeste::versoes().assinar(conteudo, comentarioDaVersao("1.1"), true) << adulterado << versoes
        << QStringLiteral(
               "O instalador baixado não confere com a assinatura da versão 1.1. Atualização cancelada.")
        << true;
    // The digest alone is not enough to install, even when it matches.
    QTest::newRow("no signature published")
        << semAsset << conteudo << versoes
        << QStringLiteral(
               "Esta versão não publica a assinatura do instalador (.minisig), então o download não "
               "pode ser conferido. Atualização cancelada.")
        << false;
    // The message names both keys by their ids. The signature file carries the id of the key that
    // made it, so the refusal comes before the installer is requested.
    QTest::newRow("a signature by another key")
        << ChaveDeTeste::outra().assinar(conteudo, comentarioDaVersao("1.1")) << conteudo << versoes
        << QStringLiteral(
               "O instalador foi assinado com outra chave (%1), não com a chave das versões do Lumora "
               "(%2). Atualização cancelada.")
               .arg(idDe(ChaveDeTeste::outra().publica()), idDe(versoes))
        << false;
    QTest::newRow("a trusted comment changed after signing")
        << outroComentario << conteudo << versoes
        << QStringLiteral(
               "O comentário confiável da assinatura não confere com a chave das versões do Lumora. "
               "Atualização cancelada.")
        << false;
    // 1.0.5 also differs from the release's 1.1, but the expected text shows that the comparison
    // with the installed version is made first.
    QTest::newRow("an older signed version")
        << assinado(conteudo, "1.0.5") << conteudo << versoes
        << QStringLiteral("A assinatura é da versão 1.0.5, que não é mais nova que a instalada (1.0.6). "
                          "Atualização cancelada.")
        << false;
    // Equal counts as not newer, so installing the running version again is refused.
    QTest::newRow("the running version signed again")
        << assinado(conteudo, "1.0.6") << conteudo << versoes
        << QStringLiteral("A assinatura é da versão 1.0.6, que não é mais nova que a instalada (1.0.6). "
                          "Atualização cancelada.")
        << false;
    // 1.2 is newer than the installed 1.0.6, so it passes that check and fails only against the
    // version the release announces.
    QTest::newRow("a signed version other than the release's")
        << assinado(conteudo, "1.2") << conteudo << versoes
        << QStringLiteral("A assinatura é da versão 1.2, mas a release anuncia a 1.1. Atualização cancelada.")
        << false;
    QTest::newRow("a trusted comment without a version")
        << ChaveDeTeste::versoes().assinar(conteudo, QStringLiteral("timestamp:1\tfile:x.run")) << conteudo
        << versoes
        << QStringLiteral("A assinatura do instalador não diz de que versão ele é. Atualização cancelada.")
        << false;
    // The first field would fit the release, but with two versions there is no telling which one
    // was meant, so the result is the same as with none.
    QTest::newRow("two versions in the trusted comment")
        << ChaveDeTeste::versoes().assinar(conteudo, QStringLiteral("versao:1.1\tversao:1.0.1")) << conteudo
        << versoes
        << QStringLiteral("A assinatura do instalador não diz de que versão ele é. Atualização cancelada.")
        << false;
    // The file has the usual four lines, but the second and the fourth hold no valid signature.
    QTest::newRow("a damaged signature file")
        << QByteArray("untrusted comment: x\nnão é base64\ntrusted comment: versao:1.1\nxx\n") << conteudo
        << versoes
        << QStringLiteral("A assinatura do instalador (.minisig) está danificada. Atualização cancelada.")
        << false;
    // 17408 bytes against a limit of 16384. The size is judged first, so the text is not the one
    // for a damaged file.
    QTest::newRow("a signature file past 16 KB")
        << QByteArray(17 * 1024, 'x') << conteudo << versoes
        << QStringLiteral("O arquivo de assinatura da release passou de 16 KB e foi recusado.") << false;
    // An empty key has its own message, which sends the user to the download page; the row below
    // has a key that cannot be read.
    QTest::newRow("a build without the release key")
        << assinado(conteudo) << conteudo << QString()
        << QStringLiteral(
               "Esta cópia do Lumora não traz a chave pública das versões, então nenhuma atualização "
               "pode ser conferida. Baixe a versão nova pela página do Lumora.")
        << false;
    QTest::newRow("a release key that is no minisign key")
        << assinado(conteudo) << conteudo << QStringLiteral("RWQ-nada")
        << QStringLiteral(
               "A chave pública das versões (chavePublica) não é uma chave do minisign. Atualização "
               "cancelada.")
        << false;
  }

  // Nothing runs that the release key did not sign for this very release; every refusal says why,
  // and those the signature file alone decides come before the installer is fetched.
  void assinaturas() {
    QFETCH(QByteArray, assinatura);
    QFETCH(QByteArray, publicado);
    QFETCH(QString, chave);
    QFETCH(QString, erro);
    QFETCH(bool, pedeInstalador);
    const Atualizacao release =
        publicar(nomeInstalador, publicado, publicado.size(), sha256Hex(publicado), {}, assinatura);
    // Does not go through `atualizador()`, which would set the release key: some rows need an
    // empty or an unreadable one.
    ConfiguracaoAtualizacao c = _servico->configuracao();
    c.chavePublica = chave;
    Atualizador a(c);
    const auto [arquivo, falha] = resultado(a.baixar(release, [](double) {}));
    QCOMPARE(falha, erro);
    // Checked for accepted and refused rows alike, so fetching the installer earlier than needed
    // fails the test even when the error text is right.
    QCOMPARE(pediuInstalador(), pedeInstalador);
    if (erro.isEmpty()) {
      QFile f(*arquivo);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), publicado);
    } else {
      QCOMPARE(_downloads->conteudo(), QStringList());
    }
  }

  // Both forms in which a key can be pasted into the settings are valid: the bare line and the
  // whole .pub file with its comment.
  void chavePublica_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    const QString linha = ChaveDeTeste::versoes().publica();
    QTest::newRow("the base64 line") << linha << true;
    QTest::newRow("a whole .pub file")
        << QStringLiteral("untrusted comment: minisign public key X\n") + linha + u'\n' << true;
    // Dropping four base64 characters leaves valid base64 that decodes to three bytes fewer, so
    // the length has to be checked too.
    QTest::newRow("a line cut short") << linha.left(linha.size() - 4) << false;
    // With two keys it would be unclear which one counts, so the text is refused instead of taking
    // the first.
    QTest::newRow("two keys") << linha + u'\n' + linha << false;
    // Base64 of "ED" and 40 bytes: a signature's prefix, not a key's.
    QTest::newRow("another algorithm")
        << QString::fromLatin1(("ED" + QByteArray(40, 'k')).toBase64()) << false;
    QTest::newRow("no base64") << QStringLiteral("RWQ não é base64!") << false;
  }

  void chavePublica() {
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    const auto chave = ChavePublica::ler(texto);
    QCOMPARE(chave.has_value(), valida);
    // The id is eight bytes written in hexadecimal, so it has 16 characters, leading zeros
    // included.
    if (valida)
      QCOMPARE(chave->idTexto().size(), 16);
  }

  // The rule the rows spell out: https is accepted for a host anywhere, plain http only for this
  // machine itself, and other schemes or addresses without a host are refused.
  void enderecoSeguro_data() {
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<bool>("seguro");
    QTest::newRow("https") << "https://api.github.com" << true;
    QTest::newRow("https on a port") << "https://git.exemplo.com.br:8443/api/v3" << true;
    QTest::newRow("plain http elsewhere") << "http://api.github.com" << false;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080" << true;
    QTest::newRow("http to another loopback address") << "http://127.0.0.2:8080" << true;
    QTest::newRow("http to localhost") << "http://localhost:9" << true;
    QTest::newRow("http to ::1") << "http://[::1]:9" << true;
    // Comparing only the beginning of the host would let this name through, although it can lead
    // to another machine.
    QTest::newRow("a host that only starts like loopback") << "http://127.0.0.1.exemplo.com" << false;
    QTest::newRow("another scheme") << "ftp://127.0.0.1" << false;
    QTest::newRow("no scheme") << "api.github.com" << false;
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("empty") << "" << false;
  }

  void enderecoSeguro() {
    QFETCH(QString, endereco);
    QFETCH(bool, seguro);
    ConfiguracaoAtualizacao c = ConfiguracaoAtualizacao::padrao();
    c.enderecoApi = endereco;
    QCOMPARE(c.enderecoSeguro(), seguro);
  }

  // A plain-http address is refused before any request, so the token never travels in the clear.
  void enderecoSemCriptografia() {
    ConfiguracaoAtualizacao c = comChave(_servico->configuracao());
    c.enderecoApi = QStringLiteral("http://api.github.com");
    c.tokenAtualizacao = QStringLiteral("ghp_segredo123");
    Atualizador a(c);
    const QString recusa =
        QStringLiteral("O endereço de atualizações precisa usar https; http://api.github.com foi recusado.");
    // Both operations must refuse on their own, since `baixar` can be called with a release that
    // was not just queried. The refusal depends on the settings alone, so the test needs no
    // network.
    QCOMPARE(resultado(a.verificar()).second, recusa);
    QCOMPARE(resultado(a.baixar(atualizacao("1.1", QString()), [](double) {})).second, recusa);
  }

  // `antes` names the state the test sets up before the download. "nada" matches none of the
  // branches, so the updater has to create the folder itself.
  void pastaDeDownloads_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("erro");
    QTest::newRow("a fresh cache folder") << "nada" << QString();
    QTest::newRow("an earlier download goes") << "download antigo" << QString();
    QTest::newRow("a folder open to others is closed") << "aberta" << QString();
    QTest::newRow("a link in the folder's place is refused")
        << "link"
        << QStringLiteral("Não foi possível preparar a pasta do download %1: ela não é uma pasta do seu "
                          "usuário.");
  }

  // Downloads live in a folder only this user can enter, which holds one download at a time.
  void pastaDeDownloads() {
    QFETCH(QString, antes);
    QFETCH(QString, erro);
    const QDir pasta = _downloads->pasta();
    // An empty folder for the link to point to. It can be made inside the cache folder because
    // `DownloadsIsolados` has already created that.
    const QTemporaryDir outroLugar(_downloads->cache() + QStringLiteral("/outro-XXXXXX"));
    if (antes == QLatin1String("download antigo")) {
      // The old folder carries the updater's own prefix, which is how a download left by an
      // earlier run looks.
      QVERIFY(pasta.mkpath(QStringLiteral("lumora_atualizacao_velho")));
      QFile velho(
          pasta.filePath(QStringLiteral("lumora_atualizacao_velho/Lumora-Setup-1.0.9-linux-x86_64.run")));
      QVERIFY(velho.open(QIODevice::WriteOnly));
    } else if (antes == QLatin1String("aberta")) {
      QVERIFY(QDir().mkpath(pasta.path()));
      QVERIFY(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther));
    } else if (antes == QLatin1String("link")) {
      // Only the parent is created, so that the link can take the very place where the updater
      // expects its folder.
      QVERIFY(QDir().mkpath(QFileInfo(pasta.path()).path()));
      QVERIFY(QFile::link(outroLugar.path(), pasta.path()));
    }
    const QByteArray conteudo = conteudoDeTeste(3000);
    const Atualizacao release = publicar(nomeInstalador, conteudo, conteudo.size(), sha256Hex(conteudo));
    const auto a = atualizador();
    const auto [arquivo, falha] = resultado(a->baixar(release, [](double) {}));
    // The expected text has a place for the path only when it is not empty, so `arg` is called
    // only then.
    QCOMPARE(falha, erro.isEmpty() ? erro : erro.arg(pasta.path()));
    if (!erro.isEmpty()) {
      // A refused link must not be written through either, so the folder it points to has to be
      // still empty.
      QCOMPARE(QDir(outroLugar.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
      return;
    }
    // Dropping the last part of the file's folder removes the folder of this one download and must
    // leave the updater's folder.
    QCOMPARE(QFileInfo(*arquivo).path().section(u'/', 0, -2), pasta.path());
    // For a folder of the current user Qt reports the user bits beside the owner bits. They are
    // masked out, and what remains must be read, write and enter for the owner and nothing for
    // group or others.
    QCOMPARE(QFile::permissions(pasta.path()) &
                 ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // One folder and its installer: an earlier download must be gone by now, and the temporary
    // folder must be empty.
    QCOMPARE(_downloads->conteudo().size(), 2);
  }

  // The size in KB is read from a line of the shell header at the start of the installer. A header
  // without that line gives no value, which is not an error.
  void tamanhoInstalado_data() {
    QTest::addColumn<QByteArray>("cabecalho");
    QTest::addColumn<std::optional<qint64>>("kb");
    QTest::newRow("the packager's header")
        << QByteArray("#!/bin/sh\nVERSAO='1.1'\nINSTALADO_KB=187604\n") << std::optional<qint64>(187604);
    QTest::newRow("no size in the header") << QByteArray("#!/bin/sh\nexit 0\n") << std::optional<qint64>();
    // 71680 bytes come before the line, past the 65536 that are searched, so it must not be found.
    QTest::newRow("a size past the header's first 64 KB") << QByteArray(70 * 1024, '#') + "\nINSTALADO_KB=5\n"
                                                          << std::optional<qint64>();
  }

  void tamanhoInstalado() {
    QFETCH(QByteArray, cabecalho);
    QFETCH(std::optional<qint64>, kb);
    const QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("instalador.run")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Zero bytes follow the header, so the reader has to cope with a file that is not text all the
    // way through.
    f.write(cabecalho + QByteArray(1000, '\0'));
    f.close();
    QCOMPARE(::tamanhoInstalado(f.fileName()), kb);
  }

  // More room than any disk has is refused with the figures; a little passes.
  void espaco() {
    const QTemporaryDir pasta;
    // The download folder may not exist yet when the room is checked, so a path with several
    // missing levels must still give an answer.
    QVERIFY(conferirEspacoFalha(pasta.filePath(QStringLiteral("ainda/nao/existe")), 1024 * 1024).isEmpty());
    // 2^60 bytes divided by the 2^20 of a megabyte is 2^40, the 1099511627776 MB in the expected
    // text.
    const QString falha = conferirEspacoFalha(pasta.path(), qint64(1) << 60);
    // Only the beginning is compared, because the free space that follows differs from machine to
    // machine.
    QVERIFY2(
        falha.startsWith(QStringLiteral("Espaço insuficiente em %1 para baixar a atualização: são precisos "
                                        "1099511627776 MB e há ")
                             .arg(pasta.path())),
        qPrintable(falha));
  }

  void cabecalhos_data() {
    QTest::addColumn<std::optional<QString>>("token");
    QTest::newRow("without a token") << std::optional<QString>();
    QTest::newRow("with a token") << std::optional<QString>(QStringLiteral("ghp_segredo123"));
  }

  void cabecalhos() {
    QFETCH(std::optional<QString>, token);
    _servico->responderRelease(releaseCom("1.1", instaladorComDigesto));
    const QByteArray conteudo = conteudoDeTeste(2048);
    const auto a = atualizador(token);
    const auto [achada, falhaVerificar] = resultado(a->verificar());
    QVERIFY(falhaVerificar.isEmpty());
    const Atualizacao release = achada->value();
    // Published only now, under the ids the query returned. The content has 2048 bytes because
    // that is the size `instaladorComDigesto` announces.
    publicar(release.nomeArquivo, conteudo, 2048, sha256Hex(conteudo));
    QCOMPARE(resultado(a->baixar(release, [](double) {})).second, QString());

    QStringList vistos;
    for (const PedidoRecebido& p : _servico->pedidos()) {
      vistos << p.host + QString::fromUtf8(p.caminho);
      QCOMPARE(p.cabecalhos.value("user-agent"), QByteArray("Lumora/1.0.6"));
      // `host` is the address of the listener that took the request, not the Host header, so it
      // tells the API from the download address reliably.
      const bool daApi = p.host == QLatin1String("127.0.0.1");
      if (daApi) {
        QCOMPARE(p.cabecalhos.value("x-github-api-version"), QByteArray("2022-11-28"));
        // The same API is asked for JSON in the release query and for raw bytes at an asset's
        // address, where the redirect comes from.
        QCOMPARE(p.cabecalhos.value("accept"), p.caminho.endsWith("/latest")
                                                   ? QByteArray("application/vnd.github+json")
                                                   : QByteArray("application/octet-stream"));
      } else {
        QVERIFY(!p.cabecalhos.contains("accept"));
        QVERIFY(!p.cabecalhos.contains("x-github-api-version"));
      }
      // The token goes to the API's host and nowhere else, not even in another header.
      const bool levaToken = daApi && token.has_value();
      // `value` gives an empty text for a header that was not sent, so one comparison covers both
      // the exact token and its absence.
      QCOMPARE(p.cabecalhos.value("authorization"), levaToken ? "Bearer " + token->toUtf8() : QByteArray());
      if (token) {
        for (const QByteArray& valor : p.cabecalhos)
          QVERIFY(levaToken || !valor.contains(token->toUtf8()));
      }
    }
    // Seven requests in a fixed order: the query, then two for each file, the API's address and
    // the download it redirects to. The digest comes last, after the installer.
    const QString api = QStringLiteral("127.0.0.1/repos/lumora-app/lumora/releases/");
    // The signature comes first, so that a wrong one stops the download before it starts.
    QCOMPARE(vistos,
             QStringList({api + "latest", api + "assets/12", "127.0.0.2/download/12", api + "assets/10",
                          "127.0.0.2/download/10", api + "assets/11", "127.0.0.2/download/11"}));
  }

  // The expected list has a fixed order: address, repository, token, version, key. A missing token
  // is written as an empty text, and the test builds its list in the same way.
  void configuracao_data() {
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QStringList>("esperada");
    const ConfiguracaoAtualizacao p = ConfiguracaoAtualizacao::padrao();
    const QStringList padrao{p.enderecoApi, p.repositorio, QString(), p.versaoAtual, p.chavePublica};
    QTest::newRow("no file keeps the defaults") << QByteArray() << padrao;
    // Also checks the tidying of values: the final slash of the address and the spaces around the
    // key are dropped.
    QTest::newRow("every key") << QByteArray(R"({"enderecoApi":"http://127.0.0.1:9/","repositorio":"eu/app",)"
                                             R"("tokenAtualizacao":"abc","versaoAtual":"2.0.0",)"
                                             R"("chavePublica":" RWQchave "})")
                               << QStringList{"http://127.0.0.1:9", "eu/app", "abc", "2.0.0", "RWQchave"};
    QTest::newRow("one key") << QByteArray(R"({"repositorio":"eu/app"})")
                             << QStringList{p.enderecoApi, "eu/app", QString(), p.versaoAtual,
                                            p.chavePublica};
    // A value of the wrong type keeps that key's default without rejecting the file.
    QTest::newRow("values that are no text are ignored")
        << QByteArray(R"({"repositorio":7,"tokenAtualizacao":null,"versaoAtual":["1"]})") << padrao;
    QTest::newRow("an empty token is no token") << QByteArray(R"({"tokenAtualizacao":"  "})") << padrao;
    // Unlike a blank token, an empty repository is kept as given and not replaced by the default,
    // so it can be told apart from a missing key.
    QTest::newRow("an empty repository turns the updater off")
        << QByteArray(R"({"repositorio":""})")
        << QStringList{p.enderecoApi, QString(), QString(), p.versaoAtual, p.chavePublica};
    // The repository can be read in the text, but the JSON is not complete, so nothing from the
    // file is used.
    QTest::newRow("a broken file keeps the defaults") << QByteArray(R"({"repositorio":"eu/app",)") << padrao;
  }

  void configuracao() {
    QFETCH(QByteArray, arquivo);
    QFETCH(QStringList, esperada);
    const QTemporaryDir pasta;
    // Null means that no file is written. The inner scope closes the file, which flushes it before
    // `carregar` reads the folder.
    if (!arquivo.isNull()) {
      QFile f(QDir(pasta.path()).filePath(ConfiguracaoAtualizacao::nomeArquivo()));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(arquivo);
    }
    const ConfiguracaoAtualizacao c = ConfiguracaoAtualizacao::carregar(pasta.path());
    QCOMPARE((QStringList{c.enderecoApi, c.repositorio, c.tokenAtualizacao.value_or(QString()), c.versaoAtual,
                          c.chavePublica}),
             esperada);
    // The list above cannot tell an empty token from none, so this checks that a token is either
    // absent or has text.
    QVERIFY(!c.tokenAtualizacao || !c.tokenAtualizacao->isEmpty());
  }

  // The installer is used only in a folder that the user can write and that does not carry the
  // system package's marker; otherwise the update leads to the version's page.
  void forma_data() {
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<FormaDeAtualizar>("forma");
    QTest::newRow("a folder of the user's") << "propria" << FormaDeAtualizar::instalador;
    QTest::newRow("a system package's folder") << "pacote" << FormaDeAtualizar::paginaDaVersao;
    QTest::newRow("a folder the user cannot write") << "somente leitura" << FormaDeAtualizar::paginaDaVersao;
  }

  // Only an installation the user owns installs its updates itself.
  void forma() {
    QFETCH(QString, pasta);
    QFETCH(FormaDeAtualizar, forma);
    // Permission bits do not stop root from writing, so the folder would not be read-only for this
    // process.
    if (pasta == QLatin1String("somente leitura") && ::geteuid() == 0)
      QSKIP("root writes any folder");
    QTemporaryDir programa;
    if (pasta == QLatin1String("pacote")) {
      // The marker counts by existing: the file is created empty, in a folder that the user could
      // write.
      QFile marca(programa.filePath(ConfiguracaoAtualizacao::marcaDePacoteDoSistema()));
      QVERIFY(marca.open(QIODevice::WriteOnly));
    } else if (pasta == QLatin1String("somente leitura")) {
      QVERIFY(QFile::setPermissions(programa.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QCOMPARE(ConfiguracaoAtualizacao::carregar(programa.path()).forma, forma);
    // Gives the write permission back so that QTemporaryDir can clear and remove the folder.
    QFile::setPermissions(programa.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // Pins the values used when no settings file exists. The limits are the real ones, much longer
  // than those `ServicoFalso` sets. The version is written out both here and there, so a new
  // default version has to be changed in this test as well.
  void padroes() {
    const ConfiguracaoAtualizacao p = ConfiguracaoAtualizacao::padrao();
    QCOMPARE(p.enderecoApi, QStringLiteral("https://api.github.com"));
    QCOMPARE(p.versaoAtual, QStringLiteral("1.0.6"));
    QCOMPARE(p.tokenAtualizacao, std::nullopt);
    QCOMPARE(p.limiteConexao, std::chrono::milliseconds(10000));
    QCOMPARE(p.limiteResposta, std::chrono::milliseconds(15000));
    QCOMPARE(p.forma, FormaDeAtualizar::instalador);
  }
};

// Runs with an event loop but no display, which is enough for the sockets, timers and processes
// the tests use.
QTEST_GUILESS_MAIN(TesteAtualizador)
#include "teste_atualizador.moc"
