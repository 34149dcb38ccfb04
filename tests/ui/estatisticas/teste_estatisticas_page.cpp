/*
 * Drives the statistics screen as a user would, with keys, clicks and window sizes, over a store
 * that is either empty or holds three weeks of reviews. TelaEstatisticas fills the store, opens
 * the window and puts the page on the screen stack; the tests then compare what the widgets show
 * with the figures in p.estatisticas() or with fixed texts. Navigation and export finish through
 * the event loop, so their results are awaited with the QTRY macros. Each test builds its own
 * fixture, so no stored data passes from one to the next.
 */
#include "tela_estatisticas.h"

#include "atualizacao/estado_atualizacao.h"
#include "estatisticas/estatisticas.h"
#include "ui/componentes/aviso_dispensavel.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/estatisticas/calendario_anual.h"
#include "ui/estatisticas/grafico_calibracao.h"
#include "ui/estatisticas/grafico_evolucao.h"
#include "ui/estatisticas/grafico_previsao.h"
#include "ui/estatisticas/modelo_conceitos.h"
#include "ui/estatisticas/painel_calibracao.h"
#include "ui/estatisticas/resumo_estatisticas.h"
#include "ui/estatisticas/tabela_conceitos.h"
#include "ui/estatisticas/tabela_retencao.h"
#include "ui/inicio/inicio_page.h"
#include "ui/inicio/tela_inicio.h"
#include "ui/treino/cabecalho.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The concept ids of the table, top to bottom.
QStringList ordemDaTabela(const TabelaConceitos& tabela) {
  // Reads through the table's own model, so the result follows the current sort order.
  QStringList ids;
  for (int i = 0; i < tabela.model()->rowCount(); ++i)
    ids << tabela.model()->index(i, 0).data(ModeloConceitos::papelId).toString();
  return ids;
}

} // namespace

class TesteEstatisticasPage : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Runs once before the tests, so the pages are built with the light theme already in place.
  void initTestCase() { construirTema(*qApp, Brilho::claro); }

  // With nothing reviewed every figure is there, empty, and the calibration says it has too little.
  void semRevisoes() {
    TelaEstatisticas t;
    t.montar(0);
    EstatisticasPage& p = *t.pagina;
    QVERIFY(p.conteudo()->isVisible());
    QCOMPARE(p.resumo()->hoje()->text(), QStringLiteral("0"));
    QCOMPARE(p.resumo()->diasSeguidos()->text(), QStringLiteral("0"));
    // The catalogue has 12 concepts: the four that can receive reviews and eight extras.
    QCOMPARE(p.resumo()->conhecimento()->text(), QStringLiteral("≈ 0,0 de 12 conceitos lembrados agora"));
    QCOMPARE(p.retencao()->celula(0, 0)->text(), QStringLiteral("0"));
    // A count without reviews is 0, but a rate without reviews has no value and shows a dash.
    QCOMPARE(p.retencao()->celula(4, 1)->text(), QStringLiteral("—"));
    QVERIFY(p.calibracao()->poucosDados()->isVisible());
    QVERIFY(!p.calibracao()->grafico()->isVisible());
    // The calendar and the evolution chart keep their full length of 365 and 90 days even with
    // nothing to show.
    QCOMPARE(p.calendario()->quantidade(), 365);
    QCOMPARE(p.calendario()->legenda().endsWith(QStringLiteral(": nenhuma revisão")), true);
    QCOMPARE(p.evolucao()->quantidade(), 90);
    QCOMPARE(p.previsao()->legenda(), QStringLiteral("Hoje: 0 conceitos para revisar, atrasados incluídos"));
    QCOMPARE(p.conceitos()->model()->rowCount(), 12);
    // A concept never reviewed has no stability, which is shown as a dash and not as zero.
    QCOMPARE(p.conceitos()->model()->index(0, ModeloConceitos::estabilidade).data().toString(),
             QStringLiteral("—"));
  }

  // Three weeks of reviews: the screen shows the figures the core works out from the same store.
  void algumasSemanas() {
    TelaEstatisticas t;
    // For 21 days the first four concepts get 6, 8, 11 and 22 reviews, 47 in all. Day 0 is
    // divisible by each interval, so all four have one in the last hours before the controller's
    // clock.
    t.montar(21);
    EstatisticasPage& p = *t.pagina;
    QVERIFY(p.estatisticas());
    const Estatisticas& e = *p.estatisticas();
    // Below this minimum the page shows the note about too little data instead of the chart, and
    // the visibility checks further down would fail.
    QVERIFY(e.calibracao.revisoes >= minimoParaCalibracao);
    QVERIFY(e.resumo.hoje > 0);
    QCOMPARE(p.resumo()->hoje()->text(), QString::number(e.resumo.hoje));
    QCOMPARE(p.resumo()->semana()->text(), QString::number(e.resumo.semana));
    QCOMPARE(p.resumo()->diasSeguidos()->text(), QString::number(e.resumo.diasSeguidos));
    QCOMPARE(p.retencao()->celula(3, 0)->text(), QString::number(e.retencao[3].taxas.revisoes));
    QVERIFY(p.calibracao()->grafico()->isVisible());
    QVERIFY(!p.calibracao()->poucosDados()->isVisible());
    QVERIFY(p.calibracao()->perda()->text().startsWith(QStringLiteral("Log loss: ")));
    QVERIFY(p.calibracao()->perdaBase()->text().startsWith(QStringLiteral("Referência: ")));
    // The caption opens on the last day. The second alternative accepts the singular form, used
    // when that day has a single review.
    QVERIFY2(
        p.calendario()->legenda().endsWith(QString::number(e.resumo.hoje) + QStringLiteral(" revisões")) ||
            p.calendario()->legenda().endsWith(QStringLiteral("1 revisão")),
        qPrintable(p.calendario()->legenda()));
    // Index 364 is the last of the 365 days, which is today.
    QVERIFY(p.calendario()->nivel(364) > 0);
    // Before any sorting the rows follow the order of e.conceitos, so row 1 belongs to
    // conceitos[1].
    QCOMPARE(p.conceitos()->model()->index(1, ModeloConceitos::revisoes).data().toString(),
             QString::number(e.conceitos[1].revisoes));
  }

  void ordenacao_data() {
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("peloTeclado");
    QTest::addColumn<int>("vezes");
    QTest::addColumn<QStringList>("inicio");
    // Reviewed concepts: ultimo, somar, caixa and eco, each more often than the one before; the
    // rest were never seen.
    QTest::newRow("title, by a click") << int(ModeloConceitos::titulo) << false << 1
                                       << QStringList{QStringLiteral("caixa"), QStringLiteral("eco"),
                                                      QStringLiteral("extra0"), QStringLiteral("extra1")};
    QTest::newRow("title twice: reversed") << int(ModeloConceitos::titulo) << false << 2
                                           << QStringList{QStringLiteral("ultimo"), QStringLiteral("somar"),
                                                          QStringLiteral("extra7"), QStringLiteral("extra6")};
    // Ascending order starts with the eight concepts never seen. They tie, and the expected list
    // has them in catalogue order.
    QTest::newRow("reviews, by Space") << int(ModeloConceitos::revisoes) << true << 1
                                       << QStringList{QStringLiteral("extra0"), QStringLiteral("extra1")};
    // Descending by review count: eco 22, caixa 11, somar 8, ultimo 6.
    QTest::newRow("reviews twice: most reviewed first")
        << int(ModeloConceitos::revisoes) << true << 2
        << QStringList{QStringLiteral("eco"), QStringLiteral("caixa"), QStringLiteral("somar"),
                       QStringLiteral("ultimo")};
  }

  void ordenacao() {
    QFETCH(int, coluna);
    QFETCH(bool, peloTeclado);
    QFETCH(int, vezes);
    QFETCH(QStringList, inicio);
    TelaEstatisticas t;
    t.montar(21);
    TabelaConceitos& tabela = *t.pagina->conceitos();
    for (int i = 0; i < vezes; ++i) {
      if (peloTeclado) {
        tabela.setFocus(Qt::TabFocusReason);
        // Space sorts by the column of the current cell, so row 3 only serves to pick a cell in
        // that column. The cell is set again on each pass, as sorting moves the rows.
        tabela.setCurrentIndex(tabela.model()->index(3, coluna));
        QTest::keyClick(&tabela, Qt::Key_Space);
      } else {
        QHeaderView& cabecalho = *tabela.horizontalHeader();
        // The header receives mouse events on its viewport. The click lands 5 pixels inside the
        // section, away from the border, where a header may take a press for a resize.
        QTest::mouseClick(cabecalho.viewport(), Qt::LeftButton, {},
                          QPoint(cabecalho.sectionViewportPosition(coluna) + 5, cabecalho.height() / 2));
      }
    }
    // Compares only as many rows as the data row lists, since the rest of the order is not under
    // test.
    QCOMPARE(ordemDaTabela(tabela).mid(0, static_cast<int>(inicio.size())), inicio);
  }

  // Missing values go last whichever way a column is sorted.
  void semValorPorUltimo() {
    ModeloConceitos modelo;
    LinhaConceito visto;
    visto.id = QStringLiteral("visto");
    visto.estabilidade = 3;
    // Starts as a copy so that the two rows differ only in id and stability, 3 against 9.
    LinhaConceito outro = visto;
    outro.id = QStringLiteral("outro");
    outro.estabilidade = 9;
    // Gets no stability, which makes it the row with the missing value.
    LinhaConceito novo;
    novo.id = QStringLiteral("novo");
    modelo.definir({novo, visto, outro}, 0);
    const auto ordem = [&] {
      QStringList ids;
      for (int i = 0; i < 3; ++i)
        ids << modelo.index(i, 0).data(ModeloConceitos::papelId).toString();
      return ids;
    };
    // definir keeps the order it is given; nothing is sorted until sort is called.
    QCOMPARE(ordem(),
             (QStringList{QStringLiteral("novo"), QStringLiteral("visto"), QStringLiteral("outro")}));
    modelo.sort(ModeloConceitos::estabilidade, Qt::AscendingOrder);
    QCOMPARE(ordem(),
             (QStringList{QStringLiteral("visto"), QStringLiteral("outro"), QStringLiteral("novo")}));
    modelo.sort(ModeloConceitos::estabilidade, Qt::DescendingOrder);
    // Simply reversing the ascending order would give novo, outro, visto. The missing value has to
    // be handled apart from the direction, so that only the other two swap.
    QCOMPARE(ordem(),
             (QStringList{QStringLiteral("outro"), QStringLiteral("visto"), QStringLiteral("novo")}));
  }

  void enterAbreConceito_data() {
    QTest::addColumn<bool>("comTreino");
    QTest::newRow("back to the training screen below") << true;
    QTest::newRow("from the start page, the training screen in its place") << false;
  }

  // Enter on a row opens that concept in the training screen, with a new exercise.
  void enterAbreConceito() {
    QFETCH(bool, comTreino);
    TelaEstatisticas t;
    t.montar(21, QSize(1440, 900), comTreino);
    TabelaConceitos& tabela = *t.pagina->conceitos();
    tabela.setFocus(Qt::TabFocusReason);
    tabela.setCurrentIndex(tabela.model()->index(2, 0));
    // Read before the key press, because Enter leaves the page and the table may be gone
    // afterwards.
    const QString id = tabela.currentIndex().data(ModeloConceitos::papelId).toString();
    QTest::keyClick(&tabela, Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<TreinoPage*>(t.janela->currentWidget()));
    // Both cases end at depth 2. With training the stack holds the base widget, the training
    // screen and this page, and this page is removed; without it the stack holds the base widget
    // and this page, which the training screen replaces.
    QCOMPARE(t.janela->profundidade(), 2);
    // With a training screen below, that same object has to come back, not a second one.
    QVERIFY(!comTreino || t.janela->currentWidget() == t.treino);
    QVERIFY(t.c().sessao());
    QCOMPARE(t.c().sessao()->conceito.id, id);
  }

  void exportacao() {
    TelaEstatisticas t;
    t.montar(21);
    const QString destino = t.amb.pasta.filePath(QStringLiteral("revisoes.csv"));
    t.pagina->exportarPara(destino);
    // The button is disabled while the export runs. This is checked before the event loop runs
    // again, so the end of the export cannot have been handled yet.
    QVERIFY(!t.pagina->exportar()->isEnabled());
    QTRY_VERIFY(t.pagina->aviso()->isVisible());
    QCOMPARE(t.pagina->aviso()->tom(), TomAviso::informacao);
    QVERIFY(t.pagina->exportar()->isEnabled());
    QCOMPARE(t.pagina->exportar()->text(), QStringLiteral("Exportar revisões (CSV)"));
    QFile csv(destino);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Splitting text that ends in a line break leaves an empty last piece, so 47 reviews give 49
    // pieces.
    const QList<QByteArray> linhas = csv.readAll().split('\n');
    QVERIFY(linhas.first().startsWith("id,conceito_id,semente,"));
    // The first four concepts are enough for the total, because montar stores reviews for no
    // others.
    const qint64 revisoes =
        t.pagina->estatisticas()->conceitos[0].revisoes + t.pagina->estatisticas()->conceitos[1].revisoes +
        t.pagina->estatisticas()->conceitos[2].revisoes + t.pagina->estatisticas()->conceitos[3].revisoes;
    // A header, a line per review, and nothing after the last line break.
    QCOMPARE(linhas.size(), revisoes + 2);
    QVERIFY2(t.pagina->aviso()->texto()->text().startsWith(QString::number(revisoes) +
                                                           QStringLiteral(" revisões exportadas")),
             qPrintable(t.pagina->aviso()->texto()->text()));
    // The folder "nao" does not exist, so the file cannot be created.
    t.pagina->exportarPara(t.amb.pasta.filePath(QStringLiteral("nao/existe.csv")));
    // The notice from the first export is still visible, so the wait is for its tone to change and
    // not for it to appear.
    QTRY_COMPARE(t.pagina->aviso()->tom(), TomAviso::falha);
    QVERIFY(t.pagina->aviso()->texto()->text().startsWith(
        QStringLiteral("Não foi possível exportar as revisões")));
  }

  void teclado_data() {
    QTest::addColumn<QString>("grafico");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("deslocamento");
    QTest::newRow("evolution, one day back") << QStringLiteral("evolucao") << int(Qt::Key_Left) << -1;
    // The chart opens on the last of its 90 days, index 89, so Home moves it by -89 to index 0.
    QTest::newRow("evolution, Home to the first day")
        << QStringLiteral("evolucao") << int(Qt::Key_Home) << -89;
    QTest::newRow("forecast, a day on") << QStringLiteral("previsao") << int(Qt::Key_Right) << 1;
    // The calendar has a column per week with the days running downwards, so Left moves 7 days and
    // Up moves 1.
    QTest::newRow("calendar, a week back") << QStringLiteral("calendario") << int(Qt::Key_Left) << -7;
    QTest::newRow("calendar, a day back") << QStringLiteral("calendario") << int(Qt::Key_Up) << -1;
    // It opens on the last day, and a week further would be past the end, so the selection does
    // not move.
    QTest::newRow("calendar, past the last day stays")
        << QStringLiteral("calendario") << int(Qt::Key_Right) << 0;
    QTest::newRow("calibration, a band down") << QStringLiteral("calibracao") << int(Qt::Key_Left) << -1;
  }

  // Tab reaches every chart; the arrows move the value whose description the caption shows.
  void teclado() {
    QFETCH(QString, grafico);
    QFETCH(int, tecla);
    QFETCH(int, deslocamento);
    TelaEstatisticas t;
    t.montar(21);
    EstatisticasPage& p = *t.pagina;
    // The casts give the branches of the conditional one common type, which the different chart
    // classes would not have by themselves.
    Grafico* alvo = grafico == QStringLiteral("evolucao")   ? static_cast<Grafico*>(p.evolucao())
                    : grafico == QStringLiteral("previsao") ? static_cast<Grafico*>(p.previsao())
                    : grafico == QStringLiteral("calendario")
                        ? static_cast<Grafico*>(p.calendario())
                        : static_cast<Grafico*>(p.calibracao()->grafico());
    QWidget* focado = nullptr;
    // Tries at most 12 Tabs, so a chart that cannot be reached fails the comparison below instead
    // of looping for ever.
    for (int i = 0; i < 12 && focado != alvo; ++i) {
      // Until a widget has the focus, the key goes to the window itself.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t.janela.get(),
                      Qt::Key_Tab);
      focado = QApplication::focusWidget();
    }
    QCOMPARE(focado, alvo);
    const int antes = alvo->selecionado();
    const QString legenda = alvo->legenda();
    QTest::keyClick(alvo, static_cast<Qt::Key>(tecla));
    QCOMPARE(alvo->selecionado(), antes + deslocamento);
    // The caption must change exactly when the selection does, which also covers the row where the
    // key has no effect.
    QCOMPARE(alvo->legenda() != legenda, deslocamento != 0);
    QCOMPARE(alvo->legenda(), alvo->descricao(alvo->selecionado()));
    // Escape leaves the screen from a chart.
    QTest::keyClick(alvo, Qt::Key_Escape);
    // The page closes on Escape, so alvo must not be used from here on.
    QTRY_COMPARE(t.janela->currentWidget(), static_cast<QWidget*>(t.treino));
  }

  void tamanhos_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<bool>("emPares");
    QTest::newRow("1024 × 600") << QSize(1024, 600) << false;
    QTest::newRow("1920 × 1080") << QSize(1920, 1080) << true;
  }

  // The way back and the export stay in the window; the concept table shows its rows.
  void tamanhos() {
    QFETCH(QSize, tamanho);
    QFETCH(bool, emPares);
    TelaEstatisticas t;
    t.montar(21, tamanho);
    EstatisticasPage& p = *t.pagina;
    // The narrow window stacks the charts and the wide one sets them in pairs; the last check
    // confirms this from their positions.
    QCOMPARE(p.emPares(), emPares);
    const QRect janela = t.janela->rect();
    // The positions are mapped to the window, as both buttons sit inside nested widgets and their
    // own coordinates say nothing about the window's edges.
    for (QWidget* w : {static_cast<QWidget*>(p.voltar()), static_cast<QWidget*>(p.exportar())})
      QVERIFY(janela.contains(QRect(w->mapTo(t.janela.get(), QPoint(0, 0)), w->size())));
    // At least 10 of the 12 rows have to fit in the table without scrolling it.
    QVERIFY(p.conceitos()->viewport()->height() >= 10 * p.conceitos()->rowHeight(0));
    // Every column fits: nothing to scroll sideways for.
    QVERIFY(!p.conceitos()->horizontalScrollBar()->isVisible());
    QVERIFY(p.calendario()->width() <= p.conteudo()->width());
    // Side by side the forecast is beside the evolution; one above the other, below it.
    const QPoint evolucao = p.evolucao()->mapTo(p.conteudo(), QPoint(0, 0));
    // Both charts are mapped to the content widget, so the page's scroll position does not affect
    // the comparison.
    const QPoint previsao = p.previsao()->mapTo(p.conteudo(), QPoint(0, 0));
    // An equal top edge means side by side, so the comparison has to be true exactly when emPares
    // is.
    QCOMPARE(previsao.y() == evolucao.y(), emPares);
  }

  // The start page's training card and the training header lead here.
  void entradas() {
    TelaInicio inicio;
    inicio.montar();
    QVERIFY(inicio.pagina->estatisticas()->isVisible());
    inicio.pagina->estatisticas()->click();
    QTRY_VERIFY(qobject_cast<EstatisticasPage*>(inicio.janela->currentWidget()));
    // Alt+Left is the keyboard's way back and has to return to the very start page that opened the
    // screen.
    QTest::keyClick(inicio.janela->currentWidget(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(inicio.janela->currentWidget(), static_cast<QWidget*>(inicio.pagina));

    TelaTreino treino;
    treino.montar();
    treino.pagina->cabecalho()->estatisticas()->click();
    QTRY_VERIFY(qobject_cast<EstatisticasPage*>(treino.janela->currentWidget()));
    // The cast relies on the qobject_cast check just above, which has already confirmed the type.
    auto* pagina = static_cast<EstatisticasPage*>(treino.janela->currentWidget());
    // The same way back, this time with the page's own button and from the training screen.
    pagina->voltar()->click();
    QTRY_COMPARE(treino.janela->currentWidget(), static_cast<QWidget*>(treino.pagina));
  }
};

QTEST_MAIN(TesteEstatisticasPage)
#include "teste_estatisticas_page.moc"
