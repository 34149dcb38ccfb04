/*
 * Checks the type that stands for JavaScript values, through its three text forms and its JSON
 * reader. canonico sorts map keys so that equal values give equal text, exibir keeps insertion
 * order, and json keeps it too but writes whole reals with .0. Number and escape rules follow
 * JavaScript, while undefined is written as a bare word inside lists. The reader tests go the
 * other way: lerJson parses a text and exibir turns the result back into one for comparison.
 */
#include "domain/valor.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(Valor)

class TesteValor : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void formas_data() {
    QTest::addColumn<Valor>("valor");
    QTest::addColumn<QString>("canonica");
    QTest::addColumn<QString>("exibida");
    QTest::addColumn<QString>("codigo");

    const Valor ba = Valor::mapa({{"b", 1}, {"a", 2}});
    QTest::newRow("map keys sorted only in canonical form") << ba << R"({"a":2,"b":1})"
                                                            << R"({"b":1,"a":2})"
                                                            << R"({"b":1,"a":2})";
    QTest::newRow("whole real is a whole number") << Valor(2.0) << "2"
                                                  << "2"
                                                  << "2.0";
    QTest::newRow("whole number") << Valor(2) << "2"
                                  << "2"
                                  << "2";
    QTest::newRow("fraction") << Valor(2.5) << "2.5"
                              << "2.5"
                              << "2.5";
    // The sum is not exactly 0.3; these 17 digits are the shortest text that reads back as the
    // same double.
    QTest::newRow("shortest round trip") << Valor(0.1 + 0.2) << "0.30000000000000004"
                                         << "0.30000000000000004"
                                         << "0.30000000000000004";
    // The sign is dropped in all three forms, as JSON.stringify does with -0.
    QTest::newRow("negative zero") << Valor(-0.0) << "0"
                                   << "0"
                                   << "0.0";
    QTest::newRow("text digit stays a text") << Valor("2") << R"("2")"
                                             << R"("2")"
                                             << R"("2")";
    QTest::newRow("undefined inside a list")
        << Valor::lista({1, Valor::indefinido(), Valor()}) << "[1,undefined,null]"
        << "[1,undefined,null]"
        << "[1,undefined,null]";
    // Sorting has to reach the map inside the list as well, and so does the .0 that json adds.
    QTest::newRow("nested values at every depth")
        << Valor::mapa({{"z", Valor::lista({Valor::mapa({{"y", 1.0}, {"x", true}})})}, {"a", false}})
        << R"({"a":false,"z":[{"x":true,"y":1}]})"
        << R"({"z":[{"y":1,"x":true}],"a":false})"
        << R"({"z":[{"y":1.0,"x":true}],"a":false})";
    // (moc cannot read raw strings holding an escaped quote, so these use plain literals)
    const QString escapado = QStringLiteral("\"a\\\"b\\\\c\\n\\t\\u0001/é😀\"");
    // In the C++ literal, \x01 ends at the slash because that is not a hexadecimal digit; a digit
    // or a letter from a to f there would be read as part of the escape.
    QTest::newRow("JSON.stringify escapes")
        << Valor(QStringLiteral("a\"b\\c\n\t\x01/é😀")) << escapado << escapado << escapado;
    // Half a surrogate pair is not valid Unicode text on its own, so it is written as an escape
    // with lower-case hex digits.
    QTest::newRow("lone surrogate escaped") << Valor(QString(QChar(0xD800))) << R"("\ud800")"
                                            << R"("\ud800")"
                                            << R"("\ud800")";
    QTest::newRow("empty containers") << Valor::lista({Valor::lista(), Valor::mapa({})}) << "[[],{}]"
                                      << "[[],{}]"
                                      << "[[],{}]";
  }

  void formas() {
    QFETCH(Valor, valor);
    QFETCH(QString, canonica);
    QFETCH(QString, exibida);
    QFETCH(QString, codigo);
    QCOMPARE(canonico(valor), canonica);
    QCOMPARE(exibir(valor), exibida);
    QCOMPARE(json(valor), codigo);
  }

  void igualdadeParaNotas() {
    QCOMPARE(canonico(Valor::mapa({{"b", 1}, {"a", 2}})), canonico(Valor::mapa({{"a", 2}, {"b", 1}})));
    QCOMPARE(canonico(Valor(2.0)), canonico(Valor(2)));
    // The text keeps its quotes in canonical form and the number has none, so a string answer
    // cannot match a numeric one.
    QVERIFY(canonico(Valor("2")) != canonico(Valor(2)));
    QVERIFY(canonico(Valor::indefinido()) != canonico(Valor()));
    QVERIFY(canonico(Valor("undefined")) != canonico(Valor::indefinido()));
  }

  // The switch points are those of JavaScript: plain digits from 1e-6 up to just below 1e21, and
  // an exponent outside that range, with an explicit plus sign when positive.
  void numerosComoJavaScript_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("texto");
    QTest::newRow("integer") << 123.0 << "123";
    QTest::newRow("1e21 switches to exponent") << 1e21 << "1e+21";
    QTest::newRow("1e20 stays plain") << 1e20 << "100000000000000000000";
    QTest::newRow("small keeps zeros") << 0.000001 << "0.000001";
    QTest::newRow("smaller uses exponent") << 1e-7 << "1e-7";
    QTest::newRow("mantissa with exponent") << 1.5e-9 << "1.5e-9";
    QTest::newRow("negative") << -12.75 << "-12.75";
    QTest::newRow("max double") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
  }

  void numerosComoJavaScript() {
    QFETCH(double, x);
    QFETCH(QString, texto);
    QCOMPARE(numeroJs(x), texto);
  }

  void leituraJson_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("exibida");
    QTest::newRow("order kept") << R"( {"b": 1, "a": [1.5, "x", null, true]} )"
                                << R"({"b":1,"a":[1.5,"x",null,true]})";
    QTest::newRow("whole and real") << "[3, 3.0, -0, 1e2]"
                                    << "[3,3,0,100]";
    // The escaped slash is read as a plain one and comes back without its backslash, while the
    // quote and the newline need their escapes again.
    QTest::newRow("escapes") << "\"a\\u00e9\\n\\/\\\"\""
                             << "\"aé\\n/\\\"\"";
    QTest::newRow("surrogate pair") << R"("\ud83d\ude00")" << QStringLiteral("\"😀\"");
    QTest::newRow("deep nesting") << "[[[[[]]]]]"
                                  << "[[[[[]]]]]";
  }

  void leituraJson() {
    QFETCH(QString, texto);
    QFETCH(QString, exibida);
    const auto v = lerJson(texto);
    // Ends the test here when parsing failed, before *v is read.
    QVERIFY(v.has_value());
    QCOMPARE(exibir(*v), exibida);
  }

  void leituraJsonInvalida_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("empty") << "";
    QTest::newRow("trailing garbage") << "[1] x";
    QTest::newRow("unterminated") << "[1,";
    QTest::newRow("bare word") << "undefined";
    QTest::newRow("control char in text") << "\"a\nb\"";
    // A reader that recursed once per bracket with no depth limit could exhaust the stack here;
    // the text must be refused like the others.
    QTest::newRow("absurd nesting") << QString(100000, u'[');
  }

  void leituraJsonInvalida() {
    QFETCH(QString, texto);
    QVERIFY(!lerJson(texto).has_value());
  }

  void mapaSubstituiChaveNoLugar() {
    Valor m = Valor::mapa({{"a", 1}, {"b", 2}});
    // Setting an existing key changes its value but not its place, so a still comes before b.
    m.definir("a", 3);
    QCOMPARE(exibir(m), QStringLiteral(R"({"a":3,"b":2})"));
    QVERIFY(m.em("b") && m.em("b")->inteiro() == 2);
    QVERIFY(!m.em("c"));
  }
};

QTEST_APPLESS_MAIN(TesteValor)
#include "teste_valor.moc"
