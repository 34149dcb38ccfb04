/*
 * Checks how the text around a run is built and read back, using fixed strings instead of a
 * process. On the way in, the learner's code gets imports and wrapped calls, and a separate
 * harness module receives the run's marker. On the way out, result lines become records, error
 * text loses temporary paths and Node's own lines, and a short line or a hint is drawn from it.
 * The functions are tested apart, so no slot depends on another having run.
 */
#include "runner/fluxo_limitado.h"
#include "runner/harness.h"

#include <QRegularExpression>
#include <QTest>

// The text work of a run without Node.js: harness, output reading, error cleaning, bounded streams.
class TesteHarness : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The harness's own syntax is checked by teste_textos_js; here, how the code and calls go in.
  void harness() {
    // TypeScript without calls passes through unchanged, while JavaScript without calls gets the
    // CommonJS import. In the cases below that add something, the code stays first, so its line
    // numbers still match what the learner sees.
    QCOMPARE(montarArquivo(QStringLiteral("let x = 1"), Linguagem::ts, {}), QStringLiteral("let x = 1"));
    const QString livre = montarArquivo(QStringLiteral("let x = 1"), Linguagem::js, {});
    QVERIFY(livre.startsWith(QStringLiteral("let x = 1\n")));
    QVERIFY(livre.contains(QStringLiteral("import \"./") + QLatin1String(arquivoCommonJs) + u'"'));
    QVERIFY(!livre.contains(QLatin1String(arquivoHarness)));
    const QString r = montarArquivo(QStringLiteral("let x = 1"), Linguagem::ts,
                                    {QStringLiteral("f(1)"), QStringLiteral("{ a: 1 }")});
    QVERIFY(r.startsWith(QStringLiteral("let x = 1\n")));
    QVERIFY(!r.contains(QLatin1String(arquivoCommonJs)));
    QVERIFY(r.contains(QStringLiteral("from \"./") + QLatin1String(arquivoHarness) + u'"'));
    // The calls become arrow functions, so they are not evaluated while the list is being built.
    // The inner parentheses matter for `{ a: 1 }`: without them the braces would be a function
    // body with a label, and the result would be undefined.
    QVERIFY(r.contains(QStringLiteral("\n  () => (f(1)),\n  () => ({ a: 1 }),\n")));
    // A name in capitals between double underscores is a template slot; one left over means that a
    // replacement was missed.
    QVERIFY(!r.contains(QRegularExpression(QStringLiteral("__[A-Z]+__"))));
    // The learner's file never holds the run's marker; the harness's module does.
    const QByteArray marca = novaMarca();
    QVERIFY(!r.contains(QString::fromLatin1(marca)));
    const QString h = montarHarness(marca, {QStringLiteral("f(1)")});
    QVERIFY(h.contains(QString::fromLatin1(marca)));
    QVERIFY(!h.contains(QRegularExpression(QStringLiteral("__[A-Z]+__"))));
  }

  void marcas() {
    const QByteArray a = novaMarca(), b = novaMarca();
    QVERIFY(a.startsWith(marcadorResultado));
    // sizeof counts the terminating zero of the array, hence the -1; the marker is the fixed
    // prefix plus 32 more characters. This works because marcadorResultado is an array; on a
    // pointer sizeof would give another size.
    QCOMPARE(a.size(), qsizetype(sizeof marcadorResultado - 1 + 32));
    QVERIFY(a != b);
  }

  // Windows line ends become plain ones and the blank end of the text is cut, but the indentation
  // of `b` stays.
  void saida() { QCOMPARE(lerSaida(QStringLiteral("a\r\n  b  \r\n\n")), QStringLiteral("a\n  b")); }

  void resultados_data() {
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<int>("esperados");
    QTest::addColumn<int>("lidos"); // -1: not a result line
    QTest::addColumn<bool>("continua");
    // `esperados` is the number of calls made, which the reader compares with the number of
    // results in the line.
    QTest::newRow("results, the program done")
        << QByteArray("{\"resultados\":[{\"ok\":true}],\"continua\":false}") << 1 << 1 << false;
    // Zero results are valid when zero calls were made, so this must differ from the -1 of an
    // unreadable line.
    QTest::newRow("the program still busy")
        << QByteArray("{\"resultados\":[],\"continua\":true}") << 0 << 0 << true;
    QTest::newRow("not JSON") << QByteArray("oops") << 1 << -1 << false;
    QTest::newRow("an array, not the object") << QByteArray("[{\"ok\":true}]") << 1 << -1 << false;
    QTest::newRow("results of non-objects") << QByteArray("{\"resultados\":[1]}") << 1 << -1 << false;
    // A short list is refused as a whole, because results are matched to calls by their place and
    // a missing one would leave the pairing in doubt.
    QTest::newRow("fewer results than calls")
        << QByteArray("{\"resultados\":[{\"ok\":true}]}") << 2 << -1 << false;
  }

  void resultados() {
    QFETCH(QByteArray, linha);
    QFETCH(int, esperados);
    QFETCH(int, lidos);
    QFETCH(bool, continua);
    const std::optional<ResultadosLidos> r = lerResultados(linha, esperados);
    QCOMPARE(r ? static_cast<int>(r->resultados.size()) : -1, lidos);
    // `continua` is compared as false when the line was refused, so those rows expect false.
    QCOMPARE(r && r->continua, continua);
  }

  void camposDosResultados() {
    const std::optional<ResultadosLidos> r = lerResultados(
        "{\"resultados\":[{\"ok\":true,\"json\":\"[1,\\\"a\\\"]\"},{\"ok\":true,\"undef\":true},"
        "{\"ok\":false,\"error\":\"TypeError: "
        "x\"},{\"ok\":\"true\",\"undef\":1},{\"ok\":true,\"inspecao\":\"10n\"}]}",
        5);
    QVERIFY(r);
    // The values are in the field order of ResultadoTeste: success, JSON text, undefined flag,
    // error and, in the last row, the inspected text. The fourth result sends the string "true"
    // and the number 1, and both must read as false. The fifth is a BigInt, which JSON cannot
    // hold, so it comes as inspected text.
    const std::vector<ResultadoTeste> esperados{
        {true, QStringLiteral("[1,\"a\"]"), false, std::nullopt},
        {true, std::nullopt, true, std::nullopt},
        {false, std::nullopt, false, QStringLiteral("TypeError: x")},
        {false, std::nullopt, false, std::nullopt}, // only a JSON true counts
        {true, std::nullopt, false, std::nullopt, QStringLiteral("10n")},
    };
    QCOMPARE(r->resultados, esperados);
  }

  void erros_data() {
    QTest::addColumn<QString>("bruta");
    QTest::addColumn<QString>("limpa");

    const QString caminho = QStringLiteral("/tmp/lumora_ab12/somar.mjs");
    // The file URL and its path give way to the name the learner knows, with `:3` kept. Stack
    // frames and the version footer go, and so do the blank lines left at the end.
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
    // When nothing but Node's own lines was printed, the result is empty.
    QTest::newRow("only frames and the footer")
        << QStringLiteral("    at f (x.js:1:1)\n\tat g\nNode.js v22.0.0\n") << QString();
    // An indented line that begins with "at" is taken for a stack frame and dropped, even when it
    // is prose; "at" in the middle of a line is not enough.
    QTest::newRow("a line merely containing 'at' stays")
        << QStringLiteral("what at last\n  at the start") << QStringLiteral("what at last");
    // Two more blocks go here: the leading one, which points into node:internal, and the property
    // list that the brace after the last frame opens, up to its closing brace.
    QTest::newRow("where inside Node the error surfaced, and the error's properties")
        << QStringLiteral(
               "node:internal/modules/run_main:123\n"
               "    triggerUncaughtException(\n"
               "    ^\n"
               "\n"
               "file:///tmp/lumora_ab12/somar.mjs:1\n"
               "enum A { x }\n"
               "\n"
               "SyntaxError [ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX]: TypeScript enum is not supported\n"
               "    at parseTypeScript (node:internal/modules/typescript:63:40)\n"
               "    at ModuleLoader.getModuleJobForImport (node:internal/x:321:41) {\n"
               "  code: 'ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX'\n"
               "}\n"
               "\n"
               "Node.js v22.24.0\n")
        << QStringLiteral(
               "somar.js:1\nenum A { x }\n\n"
               "SyntaxError [ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX]: TypeScript enum is not supported");
    // No blank line separates the caret from the thrown text here, so the leading block has to end
    // at the caret or `texto` would be lost. The advice in parentheses goes as well.
    QTest::newRow("a thrown value that is no error")
        << QStringLiteral("node:internal/modules/run_main:123\n    triggerUncaughtException(\n    ^\ntexto\n"
                          "(Use `node --trace-uncaught ...` to show where the exception was thrown)\n")
        << QStringLiteral("texto");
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
    // The first line is only a location, so a later line that starts with an error name is
    // preferred.
    QTest::newRow("error name wins over earlier lines")
        << "somar.js:2\n  x(\n   ^\n\nSyntaxError: Unexpected end of input"
        << "SyntaxError: Unexpected end of input";
    QTest::newRow("plain Error") << "  Error: boom  "
                                 << "Error: boom";
    QTest::newRow("no error name: first non-empty line") << "\n\n  algo deu errado\noutra"
                                                         << "algo deu errado";
    // "Error:" in the middle of a line does not count and "MyErrorX" has no colon, so the choice
    // falls back to the first line with text.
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

  void dicas_data() {
    QTest::addColumn<QString>("erros");
    QTest::addColumn<QString>("dica"); // the line added under the error; empty: none
    // The variable's name is taken from the message and quoted in the hint.
    QTest::newRow("undeclared variable") << "x.js:2\ntotal = 1;\n\nReferenceError: total is not defined"
                                         << "  dica: `total` não foi declarada";
    QTest::newRow("syntax Node cannot strip") << "SyntaxError [ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX]: "
                                                 "TypeScript enum is not supported in strip-only mode"
                                              << "  dica: o Node roda TypeScript apagando só os tipos";
    QTest::newRow("missing package")
        << "Error [ERR_MODULE_NOT_FOUND]: Cannot find package 'express' imported from x.js"
        << "  dica: esse módulo não existe aqui";
    // Node words a missing file differently from a missing package, and both must lead to the same
    // hint.
    QTest::newRow("missing file") << "Error: Cannot find module '/tmp/util.js' imported from x.js"
                                  << "  dica: esse módulo não existe aqui";
    QTest::newRow("await outside async")
        << "SyntaxError: await is only valid in async functions and the top level bodies of modules"
        << "  dica: `await` só pode ser usado dentro de uma função `async`";
    // This message does not say which word was reserved. The row and the next one share it and
    // differ only in the source line and its carets, so the hint must depend on those.
    QTest::newRow("await in a function that is not async, in a module")
        << "x.js:3\n  await f();\n  ^^^^^\n\nSyntaxError: Unexpected reserved word"
        << "  dica: `await` só pode ser usado dentro de uma função `async`";
    QTest::newRow("another reserved word gets none")
        << "x.js:1\nlet enum = 1;\n    ^^^^\n\nSyntaxError: Unexpected reserved word"
        << "";
    QTest::newRow("other errors get none") << "TypeError: x is not a function"
                                           << "";
  }

  void dicas() {
    QFETCH(QString, erros);
    QFETCH(QString, dica);
    const QStringList linhas = comDicas(erros).split(u'\n');
    const QStringList antes = erros.split(u'\n');
    // The original lines must come through untouched and in order; a hint is one extra line at the
    // end.
    QCOMPARE(linhas.mid(0, antes.size()), antes);
    QCOMPARE(linhas.size(), antes.size() + (dica.isEmpty() ? 0 : 1));
    // The rows hold just the start of the hint, so the rest of its wording may change without
    // breaking them.
    if (!dica.isEmpty())
      QVERIFY2(linhas.last().startsWith(dica), qPrintable(linhas.last()));
  }

  // Chunks as a pipe may deliver them; the stream's text must not depend on where they split.
  void fluxo_data() {
    QTest::addColumn<QList<QByteArray>>("pedacos");
    QTest::addColumn<qsizetype>("limite");
    QTest::addColumn<QString>("texto");

    const QByteArray e = QStringLiteral("é😀").toUtf8(); // 2 + 4 bytes
    // The six bytes arrive as 1, 2 and 3: the first cut falls inside `é` and the second inside the
    // emoji. Decoding the chunks one by one would give replacement characters.
    QTest::newRow("characters split between chunks")
        << QList<QByteArray>{e.left(1), e.mid(1, 2), e.mid(3)} << qsizetype(100) << QStringLiteral("é😀");
    // The bound of 4 falls inside the second chunk: "abc" fits, one byte of "defgh" is kept and
    // "ij" is dropped. The note is added to the text on top of the bound.
    QTest::newRow("over the bound: kept part and the note")
        << QList<QByteArray>{"abc", "defgh", "ij"} << qsizetype(4)
        << QStringLiteral("abcd") + FluxoLimitado::nota;
  }

  void fluxo() {
    QFETCH(QList<QByteArray>, pedacos);
    QFETCH(qsizetype, limite);
    QFETCH(QString, texto);
    FluxoLimitado f(limite);
    for (const QByteArray& p : pedacos)
      f.acrescentar(p);
    // The text is read once, after the last chunk, when the split characters are complete.
    QCOMPARE(f.texto(), texto);
  }
};

QTEST_GUILESS_MAIN(TesteHarness)
#include "teste_harness.moc"
