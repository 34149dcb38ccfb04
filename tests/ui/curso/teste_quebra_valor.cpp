/*
 * Checks how quebrarValor splits a printed value into lines no wider than a number of columns.
 * Rows go from a value that needs no break, through breaks between outer and inner entries, to a
 * plain cut when there is nowhere to break.
 */
#include "ui/curso/quebra_valor.h"

#include <QTest>

class TesteQuebraValor : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void quebra_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("colunas");
    QTest::addColumn<QStringList>("linhas");
    const QString carrinho = QStringLiteral(
        "[{ nome: \"Café\", preco: 3, quantidade: 2 }, { nome: \"Queijo\", preco: 14, quantidade: 1 }]");
    QTest::newRow("fits: one line") << carrinho << 100 << QStringList{carrinho};
    QTest::newRow("objects of a list whole, one per line")
        << carrinho << 50
        << QStringList{QStringLiteral("[{ nome: \"Café\", preco: 3, quantidade: 2 },"),
                       QStringLiteral(" { nome: \"Queijo\", preco: 14, quantidade: 1 }]")};
    // Continuation lines are indented by one space for each bracket still open: two inside an
    // object of the list, one back in the list.
    QTest::newRow("an object wider than a line breaks between its own entries")
        << carrinho << 30
        << QStringList{QStringLiteral("[{ nome: \"Café\", preco: 3,"), QStringLiteral("  quantidade: 2 },"),
                       QStringLiteral(" { nome: \"Queijo\", preco: 14,"),
                       QStringLiteral("  quantidade: 1 }]")};
    // The first line has 12 characters; adding 40 and its comma would make 16, over the limit of
    // 14.
    QTest::newRow("numbers fill each line")
        << QStringLiteral("[10, 20, 30, 40, 50, 60]") << 14
        << QStringList{QStringLiteral("[10, 20, 30,"), QStringLiteral(" 40, 50, 60]")};
    QTest::newRow("a comma inside a string is no place to break")
        << QStringLiteral("[\"a, b, c\", \"d\"]") << 12
        << QStringList{QStringLiteral("[\"a, b, c\","), QStringLiteral(" \"d\"]")};
    QTest::newRow("an escaped quote does not end the string")
        << QStringLiteral("[\"x\\\", y\", \"z\"]") << 11
        << QStringList{QStringLiteral("[\"x\\\", y\","), QStringLiteral(" \"z\"]")};
    // The 12 characters are cut 6 and 6, with no indent added.
    QTest::newRow("no place to break: cut at the column")
        << QStringLiteral("\"abcdefghij\"") << 6
        << QStringList{QStringLiteral("\"abcde"), QStringLiteral("fghij\"")};
  }

  void quebra() {
    QFETCH(QString, valor);
    QFETCH(int, colunas);
    QFETCH(QStringList, linhas);
    const QStringList obtidas = quebrarValor(valor, colunas);
    QCOMPARE(obtidas, linhas);
    // Also catches a row whose own expected lines are wider than its columns.
    for (const QString& l : obtidas)
      QVERIFY2(l.size() <= colunas, qPrintable(l));
  }
};

QTEST_MAIN(TesteQuebraValor)
#include "teste_quebra_valor.moc"
