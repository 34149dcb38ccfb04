/*
 * Checks the helpers that build exercise tests and draw random numbers. testes and testesSaida are
 * judged by the data they return, while the JavaScript from capturarSaida is also run for real:
 * avaliar hands it to a node process and returns what was printed. This needs Node.js on the PATH.
 * The random checks use fixed seeds, so their results repeat from run to run.
 */
#include "domain/construtores.h"

#include <QProcess>
#include <QTest>

class TesteConstrutores : public QObject {
  Q_OBJECT

  // Evaluates an expression with the real Node.js and returns what it printed.
  static QString avaliar(const QString& expressao) {
    QProcess node;
    node.start(
        QStringLiteral("node"),
        {QStringLiteral("-e"), QStringLiteral("process.stdout.write(JSON.stringify(%1))").arg(expressao)});
    // A node that cannot start or takes longer than 10 s yields this text, which matches no
    // expected value, so the row fails with a readable reason.
    if (!node.waitForFinished(10000))
      return QStringLiteral("(node não respondeu)");
    return QString::fromUtf8(node.readAllStandardOutput());
  }

private Q_SLOTS:
  void somenteOPrimeiroTesteAparece() {
    const auto t =
        testes({{QStringLiteral("f(1)"), 1}, {QStringLiteral("f(2)"), 2}, {QStringLiteral("f(3)"), 3}});
    QCOMPARE(t.size(), size_t(3));
    QVERIFY(!t[0].oculto);
    QVERIFY(t[1].oculto && t[2].oculto);
    QVERIFY(!t[0].rotulo && !t[0].porSaida);
    QVERIFY(!testes({{QStringLiteral("f(1)"), 1}})[0].oculto);

    // An output test keeps the plain call as its label, because chamada holds the wrapped code.
    const auto s = testesSaida({{QStringLiteral("g()"), {QStringLiteral("a")}}, {QStringLiteral("h()"), {}}});
    QVERIFY(!s[0].oculto && s[1].oculto);
    QCOMPARE(s[0].rotulo, QStringLiteral("g()"));
    QVERIFY(s[0].porSaida);
  }

  void envoltorio() {
    const auto t =
        testesSaida({{QStringLiteral("piramide(3)"), {QStringLiteral("  *"), QStringLiteral(" ***")}}});
    QCOMPARE(t[0].chamada, capturarSaida(QStringLiteral("piramide(3)")));
    QVERIFY(t[0].chamada.contains(QStringLiteral("piramide(3);")));
    QVERIFY(!t[0].chamada.contains(QStringLiteral("__TRECHO__")));
    QVERIFY(!t[0].chamada.startsWith(QStringLiteral("//")));
    QCOMPARE(t[0].esperado.texto(), QStringLiteral("  *\n ***"));
  }

  // The expected column is JSON text, quotes included, because avaliar prints the result through
  // JSON.stringify.
  void envoltorioNoNode_data() {
    QTest::addColumn<QString>("trecho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("two calls, blank-joined arguments") << R"(console.log("a"); console.log(1, 2))"
                                                       << R"("a\n1 2")";
    QTest::newRow("nothing logged") << "0"
                                    << R"("")";
    QTest::newRow("leading spaces kept, trailing dropped") << R"(console.log("  x  "))"
                                                           << R"("  x")";
    // The snippet catches its own throw, so this row shows that a log after it is still captured.
    QTest::newRow("console restored after a throw")
        << R"(try { (() => { throw 1 })() } catch {}; console.log("z"))"
        << R"("z")";
    QTest::newRow("Node's own formatting")
        << R"(console.log("%d x %s = %o", 3, "4", 12); console.log({ a: [1, "b"] }))"
        << R"("3 x 4 = 12\n{ a: [ 1, 'b' ] }")";
    QTest::newRow("console taken apart, and its other methods")
        << R"(const { log } = console; log("a"); console.info("b"); console.error("c"); console.group("g"); log(1); console.groupEnd())"
        << R"("a\nb\nc\ng\n  1")";
    QTest::newRow("process.stdout.write, in pieces")
        << R"(process.stdout.write("a"); process.stdout.write("b\n"))"
        << R"("ab")";
    // The calls write an empty line, then x, then two more empty lines; the first newline stays
    // and those after x go.
    QTest::newRow("trailing empty lines ignored, leading kept")
        << R"(console.log(); console.log("x"); console.log("\n"))"
        << R"("\nx")";
  }

  void envoltorioNoNode() {
    QFETCH(QString, trecho);
    QFETCH(QString, esperado);
    QCOMPARE(avaliar(capturarSaida(trecho)), esperado);
  }

  void sorteios() {
    Aleatorio a(5);
    for (int i = 0; i < 100; ++i)
      QCOMPARE(entre(a, 3, 3), qint64(3));
    for (int i = 0; i < 1000; ++i) {
      const qint64 x = entre(a, -2, 4);
      QVERIFY(x >= -2 && x <= 4);
    }
    // Every element is reachable and the bounded draw covers the whole range.
    QList<int> vistos(5, 0);
    // 2000 draws over 5 values average 400 each with a standard deviation of about 18, so the
    // bounds of 300 and 500 leave wide room. The draws go on from where the loops above left the
    // generator, so changing those loops changes the counts.
    for (int i = 0; i < 2000; ++i)
      ++vistos[static_cast<int>(a.inteiro(5))];
    for (const int n : vistos)
      QVERIFY2(n > 300 && n < 500, qPrintable(QString::number(n)));
  }

  void mesmaSementeMesmaSequencia() {
    Aleatorio a(123), b(123), c(124);
    std::vector<int> x{1, 2, 3, 4, 5, 6, 7, 8}, y = x, z = x;
    a.embaralhar(x);
    b.embaralhar(y);
    c.embaralhar(z);
    QCOMPARE(x, y);
    QVERIFY(x != z);
    // Equal next draws show that the two shuffles left their generators at the same point.
    QCOMPARE(a.bruto(), b.bruto());
  }
};

QTEST_APPLESS_MAIN(TesteConstrutores)
#include "teste_construtores.moc"
