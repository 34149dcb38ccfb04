/*
 * Checks the text the boot screen prints against literal expected strings: the lines of the boot
 * script, the progress bar, the bar character for a grade and the difficulty label. Each test
 * comes as a pair of slots. The one ending in _data fills a table, and Qt Test then runs the slot
 * of the same name once per row, reading the columns back with QFETCH. The class has no fields, so
 * rows share nothing and a new case is just a new row.
 */
#include "ui/boot/roteiro_boot.h"

#include <QTest>

class TesteRoteiroBoot : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Each row looks at a single line of the script, picked by its zero-based index; the other
  // inputs in the row are only there to fill the struct.
  void linhas_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<qint64>("pendentes");
    QTest::addColumn<qint64>("semente");
    QTest::addColumn<qint64>("testes");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("esperada");

    const QString semNode = QStringLiteral("-");
    QTest::newRow("seed 255 padded to eight hex digits")
        << "v22.3.0" << qint64(1) << qint64(255) << qint64(3) << 4 << "Lendo cartucho .......... #000000FF";
    QTest::newRow("seed 3054 in capitals")
        << "v22.3.0" << qint64(1) << qint64(3054) << qint64(3) << 4 << "Lendo cartucho .......... #00000BEE";
    // 0x7FFFFFFF already takes eight hex digits, so this row shows the number whole, with no zeros
    // put in front.
    QTest::newRow("largest seed") << "v22.3.0" << qint64(1) << qint64(0x7FFFFFFF) << qint64(3) << 4
                                  << "Lendo cartucho .......... #7FFFFFFF";
    QTest::newRow("node version") << "v22.3.0" << qint64(1) << qint64(0) << qint64(3) << 2
                                  << "Detectando Node.js ...... v22.3.0";
    QTest::newRow("no node is AUSENTE")
        << semNode << qint64(1) << qint64(0) << qint64(3) << 2 << "Detectando Node.js ...... AUSENTE";
    QTest::newRow("due reviews") << "v22.3.0" << qint64(17) << qint64(0) << qint64(3) << 3
                                 << "Fila de revisão ......... 17 card(s)";
    QTest::newRow("tests on screen") << "v22.3.0" << qint64(0) << qint64(0) << qint64(6) << 6
                                     << "Carregando testes ....... 6 OK";
    QTest::newRow("firmware banner first")
        << "v22.3.0" << qint64(0) << qint64(0) << qint64(6) << 0 << "LUMORA BIOS v1.0.6";
    QTest::newRow("empty line before the prompt")
        << "v22.3.0" << qint64(0) << qint64(0) << qint64(6) << 8 << "";
    QTest::newRow("prompt") << "v22.3.0" << qint64(0) << qint64(0) << qint64(6) << 9
                            << "C:\\> treino --iniciar";
    QTest::newRow("ready last") << "v22.3.0" << qint64(0) << qint64(0) << qint64(6) << 10 << "PRONTO.";
  }

  void linhas() {
    QFETCH(QString, node);
    QFETCH(qint64, pendentes);
    QFETCH(qint64, semente);
    QFETCH(qint64, testes);
    QFETCH(int, indice);
    QFETCH(QString, esperada);
    // A table column of type QString can't hold a missing value, so "-" stands for no Node and
    // becomes nullopt here. The fields are filled by position: node, due cards, seed, tests.
    const DadosBoot dados{node == QStringLiteral("-") ? std::nullopt : std::optional(node), pendentes,
                          semente, testes};
    const QStringList roteiro = roteiroBoot(dados);
    // The size comes first because a failed comparison leaves the slot, so at() is not reached
    // with an index outside the list.
    QCOMPARE(roteiro.size(), 11);
    QCOMPARE(roteiro.at(indice), esperada);
  }

  void barra_data() {
    QTest::addColumn<qint64>("mostradas");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("blocos");
    QTest::addColumn<QString>("porcento");

    QTest::newRow("nothing yet") << qint64(0) << qint64(11) << 0 << "0%";
    QTest::newRow("one line rounds up to 3 blocks") << qint64(1) << qint64(11) << 3 << "10%";
    QTest::newRow("ten of eleven: 27 blocks, 90 not 91") << qint64(10) << qint64(11) << 27 << "90%";
    // The percentage follows the rounded blocks, not the lines: 5 of 11 gives 13.6 blocks, rounded
    // to 14, and 14 of 30 is 47%, where 5/11 itself would be 45%.
    QTest::newRow("half rounds the blocks, not the share") << qint64(5) << qint64(11) << 14 << "47%";
    QTest::newRow("all lines") << qint64(11) << qint64(11) << 30 << "100%";
    // A total of zero must give an empty bar, not a division by zero.
    QTest::newRow("no script") << qint64(0) << qint64(0) << 0 << "0%";
  }

  void barra() {
    QFETCH(qint64, mostradas);
    QFETCH(qint64, total);
    QFETCH(int, blocos);
    QFETCH(QString, porcento);
    const QString texto = barraDeProgresso(mostradas, total);
    // The bar is 30 cells wide whatever the input, so the empty cells are what the filled ones
    // leave.
    QCOMPARE(texto, u'[' + QString(blocos, QChar(0x2588)) + QString(30 - blocos, QChar(0x2591)) +
                        QStringLiteral("] ") + porcento);
  }

  void sparkline_data() {
    QTest::addColumn<qint64>("nota");
    QTest::addColumn<QString>("barra");

    // The grades fall on eight bar heights, nota * 8 / 100 rounded: 50 gives the 4th, 93 gives
    // 7.44 and so the 7th, 94 gives 7.52 and so the 8th. 6 gives 0.48, which would be no bar,
    // hence the clamp to the 1st.
    QTest::newRow("zero still shows the lowest bar") << qint64(0) << "▁";
    QTest::newRow("six rounds to nothing, clamped") << qint64(6) << "▁";
    QTest::newRow("fifty is the middle") << qint64(50) << "▄";
    QTest::newRow("93 rounds down") << qint64(93) << "▇";
    QTest::newRow("94 rounds up to full") << qint64(94) << "█";
    QTest::newRow("hundred is full") << qint64(100) << "█";
  }

  void sparkline() {
    QFETCH(qint64, nota);
    QFETCH(QString, barra);
    QCOMPARE(QString(barraDaNota(nota)), barra);
  }

  void dificuldade_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("decimal comma") << 5.34 << "5,3 / 10";
    QTest::newRow("one decimal kept") << 10.0 << "10,0 / 10";
  }

  void dificuldade() {
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(textoDificuldade(valor), texto);
  }
};

// No application object is created, as these tests show no widget and wait for no event.
QTEST_APPLESS_MAIN(TesteRoteiroBoot)
#include "teste_roteiro_boot.moc"
