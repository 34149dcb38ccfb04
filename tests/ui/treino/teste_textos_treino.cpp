/*
 * Table-driven checks of four free functions that turn a number, a band or received text into
 * display text. Qt runs a test slot once per row of the slot with the same name plus "_data"; the
 * body fetches the columns by name and compares the function's result with the expected text. No
 * screen or database is involved.
 */
#include "ui/treino/textos_treino.h"

#include <QTest>

// The texts of the training screen that are worked out from the state alone.
class TesteTextosTreino : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void mmss_data() {
    QTest::addColumn<qint64>("segundos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << qint64(0) << "00:00";
    QTest::newRow("seconds only") << qint64(59) << "00:59";
    QTest::newRow("minutes and seconds") << qint64(75) << "01:15";
    // Hours are never split off: 3600 s give 60 minutes, and 6007 s give 100 minutes and 7 s, so
    // the minutes may take three digits.
    QTest::newRow("an hour stays in minutes") << qint64(3600) << "60:00";
    QTest::newRow("past 99 minutes") << qint64(6000 + 7) << "100:07";
  }

  void mmss() {
    QFETCH(qint64, segundos);
    QFETCH(QString, texto);
    // The leading :: is required, since the slot's own name hides the global function.
    QCOMPARE(::mmss(segundos), texto);
  }

  void saidaRecebida_data() {
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("saida");
    // The input holds a backslash and an n between quotes; the expected text holds a real line
    // break.
    QTest::newRow("a JSON string is read") << "\"oi\\ntchau\""
                                           << "oi\ntchau";
    QTest::newRow("the empty JSON string is nothing printed") << "\"\""
                                                              << "";
    QTest::newRow("escapes inside the string") << "\"aspas \\\" e \\u00e9\""
                                               << "aspas \" e é";
    QTest::newRow("a number stays as it came") << "3"
                                               << "3";
    // The text as a whole must be a JSON string; with anything after the closing quote, even the
    // quotes are kept.
    QTest::newRow("a string followed by a hint stays as it came") << "\"3\"  ← isso é texto, não número"
                                                                  << "\"3\"  ← isso é texto, não número";
    QTest::newRow("an error text stays as it came") << "TypeError: x is not a function"
                                                    << "TypeError: x is not a function";
  }

  void saidaRecebida() {
    QFETCH(QString, recebido);
    QFETCH(QString, saida);
    QCOMPARE(::saidaRecebida(recebido), saida);
  }

  void notaDaFaixa_data() {
    QTest::addColumn<Faixa>("antes");
    QTest::addColumn<Faixa>("depois");
    QTest::addColumn<QString>("nota");
    QTest::newRow("curto to medio") << Faixa::curto << Faixa::medio << " (era curto prazo)";
    QTest::newRow("longo down to curto") << Faixa::longo << Faixa::curto << " (era longo prazo)";
    QTest::newRow("medio to longo") << Faixa::medio << Faixa::longo << " (era médio prazo)";
    QTest::newRow("same band") << Faixa::medio << Faixa::medio << "";
    QTest::newRow("a new concept's first band") << Faixa::novo << Faixa::curto << "";
  }

  void notaDaFaixa() {
    QFETCH(Faixa, antes);
    QFETCH(Faixa, depois);
    QFETCH(QString, nota);
    // An absent note and an empty one both compare as "".
    QCOMPARE(::notaDaFaixa(antes, depois).value_or(QString()), nota);
  }

  void contagem_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("texto");
    QTest::newRow("one") << qint64(1) << "1 erro";
    QTest::newRow("two") << qint64(2) << "2 erros";
    QTest::newRow("zero is plural") << qint64(0) << "0 erros";
  }

  void contagem() {
    QFETCH(qint64, n);
    QFETCH(QString, texto);
    QCOMPARE(::contagem(n, QStringLiteral("erro"), QStringLiteral("erros")), texto);
  }
};

QTEST_MAIN(TesteTextosTreino)
#include "teste_textos_treino.moc"
