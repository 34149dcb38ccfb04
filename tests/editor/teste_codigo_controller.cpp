/*
 * Checks that the editor's controller keeps a valid state and announces only real changes. Each
 * test drives a fresh CodigoController through its setters and reads back the stored value or
 * something derived from it, such as the cursor's line and column. Signal spies count the notices,
 * so they are attached after any set-up call that must stay out of the count.
 */
#include "editor/codigo_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Column, message and code are fixed, so two calls with the same arguments build equal
// diagnostics; umAvisoPorMudanca needs that for its repeated setDiagnosticos.
Diagnostico diagnostico(qint64 linha, bool erro, qint64 inicio = 0, qint64 fim = 1) {
  return Diagnostico{inicio, fim, linha, 1, QStringLiteral("m"), erro, 2322};
}

} // namespace

class TesteCodigoController : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void comecaVazio() {
    const CodigoController c;
    QCOMPARE(c.texto(), QString());
    QCOMPARE(c.linguagem(), Linguagem::js);
    QVERIFY(c.diagnosticos().isEmpty());
    QCOMPARE(c.pedidosDeFoco(), 0);
    QCOMPARE(c.posicaoCursor(), (CodigoController::Posicao{1, 1}));
  }

  // One notification per change of state, none when nothing changes.
  void umAvisoPorMudanca() {
    CodigoController c;
    QSignalSpy mudou(&c, &CodigoController::mudou);
    c.setValor(ValorEditor{QStringLiteral("abc"), Selecao::em(1), {}});
    c.setValor(ValorEditor{QStringLiteral("abc"), Selecao::em(1), {}});
    c.setSelecao(Selecao{0, 3});
    c.setLinguagem(Linguagem::ts);
    c.setLinguagem(Linguagem::ts);
    c.setDiagnosticos({diagnostico(1, true)});
    c.setDiagnosticos({diagnostico(1, true)});
    c.setDiagnosticos({});
    // Five of the eight calls change something: the first setValor, setSelecao, the first
    // setLinguagem, the first setDiagnosticos and the one that empties the list.
    QCOMPARE(mudou.count(), 5);
  }

  void selecaoNormalizada_data() {
    QTest::addColumn<Selecao>("dada");
    QTest::addColumn<Selecao>("guardada");
    QTest::newRow("inside the text") << Selecao{1, 3} << Selecao{1, 3};
    QTest::newRow("past the end") << Selecao{2, 50} << Selecao{2, 4};
    QTest::newRow("one negative offset means none") << Selecao{2, -1} << Selecao{};
  }

  void selecaoNormalizada() {
    QFETCH(Selecao, dada);
    QFETCH(Selecao, guardada);
    CodigoController c;
    // The composition 3 to 9 overruns the four characters and is dropped whole, while a selection
    // end of 50 is cut back to 4.
    c.setValor(ValorEditor{QStringLiteral("abcd"), dada, Composicao{3, 9}});
    QCOMPARE(c.selecao(), guardada);
    QCOMPARE(c.valor().composicao, Composicao{});
  }

  void posicaoCursor_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Selecao>("selecao");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::newRow("no selection counts as the start") << "ab\ncd" << Selecao{} << 1 << 1;
    QTest::newRow("end of the first line") << "ab\ncd" << Selecao::em(2) << 1 << 3;
    QTest::newRow("start of the second line") << "ab\ncd" << Selecao::em(3) << 2 << 1;
    // Offset 7 lies between "e" and "f": the third line starts at 6, so the column, counted from
    // 1, is 2.
    QTest::newRow("the extent counts, not the base") << "ab\ncd\nef" << Selecao{0, 7} << 3 << 2;
  }

  void posicaoCursor() {
    QFETCH(QString, texto);
    QFETCH(Selecao, selecao);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    CodigoController c;
    c.setValor(ValorEditor{texto, selecao, {}});
    QCOMPARE(c.posicaoCursor(), (CodigoController::Posicao{linha, coluna}));
  }

  void gravidadePorLinha() {
    CodigoController c;
    c.setDiagnosticos(
        {diagnostico(3, false), diagnostico(3, true), diagnostico(5, false), diagnostico(5, false)});
    const QMap<qint64, bool> esperado{{3, true}, {5, false}};
    QCOMPARE(c.gravidadePorLinha(), esperado);
  }

  void focarEm() {
    CodigoController c;
    c.setTexto(QString(20, u'x'));
    QSignalSpy mudou(&c, &CodigoController::mudou);
    QSignalSpy foco(&c, &CodigoController::focoPedido);
    c.focarEm(10000);
    QCOMPARE(c.selecao(), Selecao::em(20));
    QCOMPARE(c.pedidosDeFoco(), 1);
    c.focarEm(20);
    QCOMPARE(c.pedidosDeFoco(), 2);
    // The second focarEm leaves the caret at 20, so mudou stays silent, yet the focus request is
    // still counted and signalled.
    QCOMPARE(mudou.count(), 1);
    QCOMPARE(foco.count(), 2);
  }
};

QTEST_MAIN(TesteCodigoController)
#include "teste_codigo_controller.moc"
