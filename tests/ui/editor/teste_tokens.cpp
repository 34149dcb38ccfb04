/*
 * Checks the tokenizer that gives each character a class, and the colouring built on those
 * classes. classesDeToken is compared both with expected digits and with classesPelaExpressao, a
 * second way of computing the same classes, first on fixed cases and then on random texts. In the
 * expected strings 0 is plain text, 1 a comment, 2 a string or template, 3 a number, 4 a control
 * keyword, 5 a declaration keyword, 6 a type or capitalised name and 7 a call. A change to the
 * token rules therefore has to reach both implementations and the table.
 */
#include "referencia_tokens.h"

#include "domain/aleatorio.h"
#include "editor/tokenizador.h"
#include "ui/editor/realce.h"
#include "ui/tema/paleta.h"

#include <QTest>

class TesteTokens : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Each expected string has one digit per character of the text, spaces and line breaks included,
  // so both must have the same length.
  void classes_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("keyword before paren stays a keyword") << "if (x) foo(1)"
                                                          << "4400000777030";
    QTest::newRow("capitalised object and method") << "Math.max("
                                                   << "666607770";
    // The call rule beats the capitalised-name rule here: Date gets 7, while Math above, with no
    // parenthesis after it, gets 6.
    QTest::newRow("capitalised name before paren is a call") << "new Date()"
                                                             << "5550777700";
    // The digits are written with spaces so that they line up with the words; replace turns those
    // spaces into class 0.
    QTest::newRow("every control keyword")
        << "if else for of in while do switch case break continue default return throw try catch finally "
           "import export from await"
        << QString("44 4444 444 44 44 44444 44 444444 4444 44444 44444444 4444444 444444 44444 444 44444 "
                   "4444444 444444 444444 4444 44444")
               .replace(' ', '0');
    QTest::newRow("every declaration keyword")
        << "const let var function new class extends type interface true false null undefined typeof "
           "instanceof async this as keyof readonly"
        << QString("55555 555 555 55555555 555 55555 5555555 5555 555555555 5555 55555 5555 555555555 555555 "
                   "5555555555 55555 5555 55 55555 55555555")
               .replace(' ', '0');
    QTest::newRow("every built-in type")
        << "number string boolean void any unknown never object bigint symbol"
        << QString("666666 666666 6666666 6666 666 6666666 66666 666666 666666 666666").replace(' ', '0');
    QTest::newRow("keyword prefix is no keyword") << "iff double"
                                                  << "0000000000";
    // The dollar sign is not a word character, so a word starts right after it and "if" still
    // counts as a keyword.
    QTest::newRow("keyword after dollar") << "$if"
                                          << "044";
    // The 9 is no number because a letter follows it directly, and the call name is found from the
    // a onwards.
    QTest::newRow("call name may start inside a word") << "9abc("
                                                       << "07770";
    QTest::newRow("call with dollar and digits") << "x1$f ("
                                                 << "777700";
    QTest::newRow("capitalised name ending in dollar") << "Foo$"
                                                       << "6660";
    QTest::newRow("line comment") << "a // b \"c\""
                                  << "0011111111";
    QTest::newRow("block comment on one line") << "/* a */ b"
                                               << "111111100";
    // The line break inside the comment has class 1 as well.
    QTest::newRow("block comment across lines") << "/* a\n b */ c"
                                                << "111111111100";
    // Without its closing mark a comment, string or template is not a token, so its opening
    // characters stay plain.
    QTest::newRow("unterminated block comment is plain") << "/* a"
                                                         << "0000";
    QTest::newRow("unterminated block comment after a closed one") << "/* a */ /* b"
                                                                   << "111111100000";
    // Two strings side by side fill the first seven characters; in the second part the escaped
    // quote does not end the string.
    QTest::newRow("strings with escapes") << "'it''s' \"a\\\"b\""
                                          << "22222220222222";
    QTest::newRow("unterminated string is plain") << "\"abc"
                                                  << "0000";
    QTest::newRow("string does not cross lines") << "\"a\nb\""
                                                 << "00000";
    // The whole template has class 2, including the ${b} inside it.
    QTest::newRow("template across lines") << "`a\n${b}\n`"
                                           << "222222222";
    // A backslash escapes the character after it, but not a line break, so this template never
    // matches and stays plain.
    QTest::newRow("template with backslash before a line break") << "`a\\\nb`"
                                                                 << "000000";
    QTest::newRow("unterminated template") << "x = `abc"
                                           << "00000000";
    QTest::newRow("comment inside a string") << "'// no'"
                                             << "2222222";
    // "3.x" colours just the 3, as no digit follows the point. In "12.5a" the 5 touches a letter,
    // so the fraction is given up and only 12 is a number. The 1 in "a1" belongs to a word.
    QTest::newRow("numbers") << "1.5 12 3.x 12.5a a1"
                             << "3330330300033000000";
    // Whitespace between a name and its parenthesis may include a line break, so a line's colours
    // can depend on the line after it.
    QTest::newRow("call name with paren on the next line") << "foo\n  (1)"
                                                           << "777000030";
    QTest::newRow("keyword called like a function") << "typeof(x)"
                                                    << "555555000";
  }

  // Both implementations have to give the expected digits, so a row also guards the reference used
  // by the random test.
  void classes() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(digitos(classesDeToken(texto)), esperado);
    QCOMPARE(digitos(classesPelaExpressao(texto)), esperado);
  }

  // The line walk agrees with the expression walked over the whole text.
  void igualAExpressao() {
    // Besides token fragments there are a carriage return, a no-break space, U+2028 and an
    // accented letter, where two implementations could disagree on what is whitespace, a line end
    // or part of a word.
    const QStringList pecas{QStringLiteral("if"),         QStringLiteral("const"),  QStringLiteral("foo"),
                            QStringLiteral("Bar"),        QStringLiteral("x"),      QStringLiteral("$"),
                            QStringLiteral("_a1"),        QStringLiteral("12"),     QStringLiteral(".5"),
                            QStringLiteral(" "),          QStringLiteral("  "),     QStringLiteral("\n"),
                            QStringLiteral("\r"),         QStringLiteral("\u00a0"), QStringLiteral("\u2028"),
                            QStringLiteral("("),          QStringLiteral(")"),      QStringLiteral("/"),
                            QStringLiteral("*"),          QStringLiteral("/*"),     QStringLiteral("*/"),
                            QStringLiteral("//"),         QStringLiteral("\""),     QStringLiteral("'"),
                            QStringLiteral("`"),          QStringLiteral("\\"),     QStringLiteral("${"),
                            QStringLiteral("}"),          QStringLiteral("é"),      QStringLiteral("typeof"),
                            QStringLiteral("instanceof"), QStringLiteral("number"), QStringLiteral("Foo$")};
    Aleatorio a(20240611);
    for (int caso = 0; caso < 3000; ++caso) {
      QString texto;
      // From 0 to 39 pieces, so the empty text can come up too.
      const qint64 n = a.inteiro(40);
      for (qint64 i = 0; i < n; ++i)
        texto += pecas[a.inteiro(pecas.size())];
      const QString esperado = digitos(classesPelaExpressao(texto));
      if (digitos(classesDeToken(texto)) != esperado)
        QFAIL(qPrintable(QStringLiteral("texto: ") + texto.toUtf8().toPercentEncoding(" ") +
                         QStringLiteral("\nlinhas: ") + digitos(classesDeToken(texto)) +
                         QStringLiteral("\nesperado: ") + esperado));
    }
  }

  void realcarPorClasse() {
    const Paleta& p = Paleta::escura();
    // The five runs are "let" at 0, " x = " at 3, "1" at 8, a space at 9 and the comment at 10
    // with length 4.
    const QList<QTextLayout::FormatRange> runs = realcar(u"let x = 1 // c", p);
    QCOMPARE(runs.size(), 5);
    QCOMPARE(runs[0].start, 0);
    QCOMPARE(runs[0].length, 3);
    QCOMPARE(runs[0].format.foreground().color(), p.sintaxePalavraChave);
    // Plain text carries no colour of its own, so it is drawn in whatever colour the surrounding
    // text has.
    QVERIFY(!runs[1].format.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(runs[2].format.foreground().color(), p.sintaxeNumero);
    QCOMPARE(runs[4].start, 10);
    QCOMPARE(runs[4].length, 4);
    QVERIFY(runs[4].format.fontItalic());
    QVERIFY(realcar(u"", p).isEmpty());
  }
};

QTEST_MAIN(TesteTokens)
#include "teste_tokens.moc"
