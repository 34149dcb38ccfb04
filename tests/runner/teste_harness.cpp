#include "runner/fluxo_limitado.h"
#include "runner/harness.h"

#include <QTest>

// The text work of a run without Node.js: harness, output reading, error cleaning, bounded streams.
class TesteHarness : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The harness's own syntax is checked by teste_textos_js; here, how the code and calls go in.
  void harness() {
    QCOMPARE(montarHarness(QStringLiteral("let x = 1"), {}), QStringLiteral("let x = 1"));
    const QString r =
        montarHarness(QStringLiteral("let x = 1"), {QStringLiteral("f(1)"), QStringLiteral("{ a: 1 }")});
    QVERIFY(r.startsWith(QStringLiteral("let x = 1\n")));
    QVERIFY(r.contains(QStringLiteral("\n    () => (f(1)),\n    () => ({ a: 1 }),\n")));
    QVERIFY(!r.contains(QStringLiteral("__CHAMADAS__")));
    QVERIFY(r.contains(QStringLiteral("\"\\n@@LUMORA_RESULT@@\"")));
  }

  void saida_data() {
    QTest::addColumn<QString>("bruta");
    QTest::addColumn<QString>("stdout");
    QTest::addColumn<int>("resultados"); // -1: none
    QTest::addColumn<bool>("ilegivel");

    QTest::newRow("no marker: whole text, right-trimmed") << "a\n  b  \n\n"
                                                          << "a\n  b" << -1 << false;
    QTest::newRow("windows line ends") << "a\r\nb\r\n\n@@LUMORA_RESULT@@[{\"ok\":true,\"json\":\"1\"}]\r\n"
                                       << "a\nb" << 1 << false;
    QTest::newRow("only the last marker counts")
        << "@@LUMORA_RESULT@@[1]\nx\n@@LUMORA_RESULT@@[{\"ok\":true},{\"ok\":false,\"error\":\"E\"}]\n"
        << "@@LUMORA_RESULT@@[1]\nx" << 2 << false;
    QTest::newRow("text after the marker is not JSON") << "a\n@@LUMORA_RESULT@@oops\n"
                                                       << "a" << -1 << true;
    QTest::newRow("a JSON value that is not an array") << "@@LUMORA_RESULT@@{\"ok\":true}"
                                                       << "" << -1 << true;
    QTest::newRow("an array of non-objects") << "@@LUMORA_RESULT@@[1,2]"
                                             << "" << -1 << true;
    QTest::newRow("cut output keeps the note before the results")
        << QStringLiteral("xx") + FluxoLimitado::nota + QStringLiteral("\n@@LUMORA_RESULT@@[]\n")
        << QStringLiteral("xx") + FluxoLimitado::nota << 0 << false;
  }

  void saida() {
    QFETCH(QString, bruta);
    QFETCH(QString, stdout);
    QFETCH(int, resultados);
    QFETCH(bool, ilegivel);
    const SaidaLida lida = lerSaida(bruta);
    QCOMPARE(lida.stdout, stdout);
    QCOMPARE(lida.resultados ? static_cast<int>(lida.resultados->size()) : -1, resultados);
    QCOMPARE(lida.ilegivel, ilegivel);
  }

  void camposDosResultados() {
    const SaidaLida lida = lerSaida(QStringLiteral(
        "@@LUMORA_RESULT@@[{\"ok\":true,\"json\":\"[1,\\\"a\\\"]\"},{\"ok\":true,\"undef\":true},"
        "{\"ok\":false,\"error\":\"TypeError: x\"},{\"ok\":\"true\",\"undef\":1}]"));
    QVERIFY(lida.resultados);
    const std::vector<ResultadoTeste> esperados{
        {true, QStringLiteral("[1,\"a\"]"), false, std::nullopt},
        {true, std::nullopt, true, std::nullopt},
        {false, std::nullopt, false, QStringLiteral("TypeError: x")},
        {false, std::nullopt, false, std::nullopt}, // only a JSON true counts
    };
    QCOMPARE(*lida.resultados, esperados);
  }

  void erros_data() {
    QTest::addColumn<QString>("bruta");
    QTest::addColumn<QString>("limpa");

    const QString caminho = QStringLiteral("/tmp/lumora_ab12/somar.mjs");
    QTest::newRow("url, path and frames")
        << QStringLiteral("file:///tmp/lumora_ab12/somar.mjs:3\n"
                          "  throw new Error(\"x\")\n"
                          "\n"
                          "Error: x\n"
                          "    at file:///tmp/lumora_ab12/somar.mjs:3:9\n"
                          "    at ModuleJob.run (node:internal/x:1:1)\n"
                          "\n"
                          "Node.js v22.1.0\n")
        << QStringLiteral("somar.js:3\n  throw new Error(\"x\")\n\nError: x");
    QTest::newRow("native path in a message") << QStringLiteral("Cannot open /tmp/lumora_ab12/somar.mjs\r\n")
                                              << QStringLiteral("Cannot open somar.js");
    QTest::newRow("only frames and the footer")
        << QStringLiteral("    at f (x.js:1:1)\n\tat g\nNode.js v22.0.0\n") << QString();
    QTest::newRow("a line merely containing 'at' stays")
        << QStringLiteral("what at last\n  at the start") << QStringLiteral("what at last");
  }

  void erros() {
    QFETCH(QString, bruta);
    QFETCH(QString, limpa);
    QCOMPARE(limparErros(bruta, QStringLiteral("/tmp/lumora_ab12/somar.mjs"), QStringLiteral("somar.js")),
             limpa);
  }

  void primeiraLinha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linha");
    QTest::newRow("error name wins over earlier lines")
        << "somar.js:2\n  x(\n   ^\n\nSyntaxError: Unexpected end of input"
        << "SyntaxError: Unexpected end of input";
    QTest::newRow("plain Error") << "  Error: boom  "
                                 << "Error: boom";
    QTest::newRow("no error name: first non-empty line") << "\n\n  algo deu errado\noutra"
                                                         << "algo deu errado";
    QTest::newRow("name must start the line") << "MyErrorX\nnot an Error: x"
                                              << "MyErrorX";
    QTest::newRow("empty") << ""
                           << "";
  }

  void primeiraLinha() {
    QFETCH(QString, texto);
    QFETCH(QString, linha);
    QCOMPARE(primeiraLinhaUtil(texto), linha);
  }

  // Chunks as a pipe may deliver them; the stream's text must not depend on where they split.
  void fluxo_data() {
    QTest::addColumn<QList<QByteArray>>("pedacos");
    QTest::addColumn<qsizetype>("limite");
    QTest::addColumn<QString>("texto");

    const QByteArray e = QStringLiteral("é😀").toUtf8(); // 2 + 4 bytes
    QTest::newRow("characters split between chunks")
        << QList<QByteArray>{e.left(1), e.mid(1, 2), e.mid(3)} << qsizetype(100) << QStringLiteral("é😀");
    QTest::newRow("over the bound: kept part and the note")
        << QList<QByteArray>{"abc", "defgh", "ij"} << qsizetype(4)
        << QStringLiteral("abcd") + FluxoLimitado::nota;
    QTest::newRow("marker in the dropped part is kept")
        << QList<QByteArray>{"aaaa", "bbbb@@LUMORA_RESULT@@[]", "\n"} << qsizetype(4)
        << QStringLiteral("aaaa") + FluxoLimitado::nota + QStringLiteral("@@LUMORA_RESULT@@[]\n");
    QTest::newRow("marker split across dropped chunks")
        << QList<QByteArray>{"aaaaxx@@LUMO", "RA_RESULT@@[1]"} << qsizetype(4)
        << QStringLiteral("aaaa") + FluxoLimitado::nota + QStringLiteral("@@LUMORA_RESULT@@[1]");
    QTest::newRow("marker straddling the bound")
        << QList<QByteArray>{"aa@@LUMORA_RESULT@@[2]"} << qsizetype(5)
        << QStringLiteral("aa@@L") + FluxoLimitado::nota + QStringLiteral("@@LUMORA_RESULT@@[2]");
    QTest::newRow("a later marker replaces the earlier tail")
        << QList<QByteArray>{"aaaa", "@@LUMORA_RESULT@@[1]zzz", "@@LUMORA_RESULT@@[2]"} << qsizetype(4)
        << QStringLiteral("aaaa") + FluxoLimitado::nota + QStringLiteral("@@LUMORA_RESULT@@[2]");
    QTest::newRow("a tail past its bound is cut too, keeping the marker")
        << QList<QByteArray>{"aaaa", "@@LUMORA_RESULT@@", QByteArray(50, 'x')} << qsizetype(4)
        << QStringLiteral("aaaa") + FluxoLimitado::nota + QStringLiteral("@@LUMORA_RESULT@@xxxxxxx");
  }

  void fluxo() {
    QFETCH(QList<QByteArray>, pedacos);
    QFETCH(qsizetype, limite);
    QFETCH(QString, texto);
    FluxoLimitado f(limite, QByteArray(marcadorResultado), 24);
    for (const QByteArray& p : pedacos)
      f.acrescentar(p);
    QCOMPARE(f.texto(), texto);
  }
};

QTEST_GUILESS_MAIN(TesteHarness)
#include "teste_harness.moc"
