/*
 * Checks where the main window opens and how its state survives a close. The table-driven half
 * feeds screen rectangles and an optional kept state to a pure calculation and compares geometry,
 * maximised flag and least size. The other half drives a real widget with its keeper object
 * through a settings file: one pair writes it, a second pair reads it back, and damaged files must
 * yield no state.
 */
#include "host/janela_lembrada.h"
#include "host/posicao_janela.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(std::optional<EstadoJanela>)

namespace {

const QSize minimo = posicao_janela::tamanhoMinimo;

} // namespace

// Where the main window opens on the screens there are, from nothing kept or from the state kept at
// the last close, and the file that keeps that state.
class TestePosicaoJanela : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The rectangles are the areas left by the desktop's panels: a 1440×900 panel appears as 876
  // high. The first one in the list is the primary screen. Two allowances of 32 pixels recur in
  // the expected values: the margin around a first window, and the room kept above the window for
  // its title bar.
  void posicionar_data() {
    QTest::addColumn<QList<QRect>>("telas");
    QTest::addColumn<std::optional<EstadoJanela>>("guardado");
    QTest::addColumn<Posicionamento>("esperado");
    const QRect fullHd(0, 0, 1920, 1040);
    // An empty optional stands for a first start, with no state kept.
    const std::optional<EstadoJanela> nada;

    // Centring: (1920 - 1440) / 2 = 240 across and (1040 - 900) / 2 = 70 down.
    QTest::newRow("first start on a large screen: the default size, centred")
        << QList{fullHd} << nada << Posicionamento{QRect(240, 70, 1440, 900), false, minimo};
    // The default 1440×900 does not fit, so 32 pixels go from each side: 1440 - 64 = 1376 and 876
    // - 64 = 812.
    QTest::newRow("first start on a 1440×900 panel: the screen less the margin")
        << QList{QRect(0, 0, 1440, 876)} << nada << Posicionamento{QRect(32, 32, 1376, 812), false, minimo};
    QTest::newRow("first start on a 1280×720 screen with its panel on the left")
        << QList{QRect(48, 0, 1232, 720)} << nada << Posicionamento{QRect(80, 32, 1168, 656), false, minimo};
    // The margin would leave 1024 - 64 = 960, under the least width of 1024, so the width gives up
    // its margin while the height keeps it: 670 - 64 = 606.
    QTest::newRow("first start where the margin would cut the least size")
        << QList{QRect(0, 0, 1024, 670)} << nada << Posicionamento{QRect(0, 32, 1024, 606), false, minimo};
    // The least size itself must shrink here, or the window could not fit: 576 - 32 for the title
    // bar gives 544.
    QTest::newRow("first start on a screen under the least size: maximised")
        << QList{QRect(0, 0, 1024, 576)} << nada
        << Posicionamento{QRect(0, 0, 1024, 576), true, QSize(1024, 544)};
    // The least height of 600 equals the screen's, but with 32 more for the title bar it would
    // need 632.
    QTest::newRow("first start where the least size fits but not its title bar: maximised")
        << QList{QRect(0, 0, 1024, 600)} << nada
        << Posicionamento{QRect(0, 0, 1024, 600), true, QSize(1024, 568)};
    // The offset of the screen counts too: 1920 + (2560 - 1440) / 2 = 2480.
    QTest::newRow("first start on the primary screen, right of another")
        << QList{QRect(1920, 0, 2560, 1400), fullHd} << nada
        << Posicionamento{QRect(2480, 250, 1440, 900), false, minimo};

    QTest::newRow("kept place on a screen that is still there")
        << QList{fullHd} << std::optional(EstadoJanela{QRect(100, 80, 1200, 700), false})
        << Posicionamento{QRect(100, 80, 1200, 700), false, minimo};
    QTest::newRow("kept maximised") << QList{fullHd}
                                    << std::optional(EstadoJanela{QRect(100, 80, 1200, 700), true})
                                    << Posicionamento{QRect(100, 80, 1200, 700), true, minimo};
    // Cut to the screen's width and to 740 - 32 = 708 in height, starting below the room for the
    // title bar.
    QTest::newRow("kept size larger than the screen now")
        << QList{QRect(0, 0, 1366, 740)} << std::optional(EstadoJanela{QRect(10, 10, 1900, 1000), false})
        << Posicionamento{QRect(0, 32, 1366, 708), false, minimo};
    // Moved just far enough for the far edges to meet the screen's: 1920 - 1100 = 820 and 1040 -
    // 700 = 340. The size is untouched.
    QTest::newRow("kept place half off the screen: moved onto it")
        << QList{fullHd} << std::optional(EstadoJanela{QRect(1500, 900, 1100, 700), false})
        << Posicionamento{QRect(820, 340, 1100, 700), false, minimo};
    QTest::newRow("kept size under the least size")
        << QList{fullHd} << std::optional(EstadoJanela{QRect(100, 100, 600, 400), false})
        << Posicionamento{QRect(100, 100, 1024, 600), false, minimo};
    QTest::newRow("kept on a second screen that is still there")
        << QList{fullHd, QRect(1920, 0, 1280, 1000)}
        << std::optional(EstadoJanela{QRect(2000, 100, 1150, 800), false})
        << Posicionamento{QRect(2000, 100, 1150, 800), false, minimo};
    // The kept size and the maximised flag survive; only the place is worked out anew, (1920 -
    // 1200) / 2 = 360 and (1040 - 800) / 2 = 120.
    QTest::newRow("kept on a second screen that is gone: centred on the primary one")
        << QList{fullHd} << std::optional(EstadoJanela{QRect(2000, 100, 1200, 800), true})
        << Posicionamento{QRect(360, 120, 1200, 800), true, minimo};
    QTest::newRow("kept on a screen that is gone, the primary one now small")
        << QList{QRect(0, 0, 1280, 690)} << std::optional(EstadoJanela{QRect(-1800, 0, 1600, 1000), false})
        << Posicionamento{QRect(0, 32, 1280, 658), false, minimo};
    QTest::newRow("no screen reported")
        << QList<QRect>{} << nada
        << Posicionamento{QRect(QPoint(0, 0), posicao_janela::tamanhoPadrao), false, minimo};
  }

  // The parts are compared one by one, so a failure shows which of them differs.
  void posicionar() {
    QFETCH(QList<QRect>, telas);
    QFETCH(std::optional<EstadoJanela>, guardado);
    QFETCH(Posicionamento, esperado);
    const Posicionamento obtido = posicao_janela::posicionar(telas, guardado);
    QCOMPARE(obtido.geometria, esperado.geometria);
    QCOMPARE(obtido.maximizada, esperado.maximizada);
    QCOMPARE(obtido.minimo, esperado.minimo);
  }

  void fecharGuardaEAbrirRestaura() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // The config folder does not exist yet in the temporary folder, so keeping the state has to
    // create it.
    const QString arquivo = pasta.filePath(QStringLiteral("config/janela.ini"));
    {
      // The inner scope ends the first window and its keeper before the second pair is built, so
      // the state can only come back through the file.
      QWidget janela;
      JanelaLembrada lembranca(janela, arquivo);
      QVERIFY(!lembranca.guardado());
      janela.setGeometry(QRect(40, 30, 700, 500));
      janela.show();
      QVERIFY(QTest::qWaitForWindowExposed(&janela));
      janela.close();
    }
    QWidget janela;
    JanelaLembrada lembranca(janela, arquivo);
    // 700×500 is under the least size and still comes back unchanged: the kept state is raw, and
    // raising it is left to posicionar.
    QCOMPARE(lembranca.guardado(), std::optional(EstadoJanela{QRect(40, 30, 700, 500), false}));
  }

  void arquivoIlegivelNaoGuardaNada_data() {
    QTest::addColumn<QByteArray>("conteudo");
    // The length is given because the bytes contain nulls; without it the array would end at the
    // first one, after 8 of the 16 bytes.
    QTest::newRow("not a settings file") << QByteArray("\x89PNG\r\n\x1a\n\0\0binary", 16);
    QTest::newRow("a geometry that is no rectangle") << QByteArray("[janela]\ngeometria=largo\n");
    // This is QSettings' own notation for a QRect, so it reads without error and has to be refused
    // for its zero size.
    QTest::newRow("an empty rectangle") << QByteArray("[janela]\ngeometria=@Rect(10 10 0 0)\n");
  }

  void arquivoIlegivelNaoGuardaNada() {
    QFETCH(QByteArray, conteudo);
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("janela.ini")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
    // Closing flushes the buffered bytes, so the keeper below reads the full content from disk.
    arquivo.close();
    QWidget janela;
    QVERIFY(!JanelaLembrada(janela, arquivo.fileName()).guardado());
  }
};

QTEST_MAIN(TestePosicaoJanela)
#include "teste_posicao_janela.moc"
