#include "tela_arena.h"
#include "ui/arena/painel_missao.h"
#include "ui/arena/palco.h"
#include "ui/arena/registro_batalha.h"
#include "ui/componentes/texto_rico.h"
#include "ui/editor/painel_problemas.h"
#include "ui/tamanhos_de_tela.h"
#include "ui/tema/tema.h"

#include <QScrollArea>

namespace {

// `filho`'s rectangle in `pai`'s coordinates.
QRect em(const QWidget& filho, const QWidget& pai) {
  return QRect(filho.mapTo(&pai, QPoint(0, 0)), filho.size());
}

QString texto(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The arena at the sizes learners' screens have: the stage, the editor with eight lines at least,
// the objective and "💡 Ver dica" in view without scrolling anything, the fight button inside the
// window, and every phase's name whole in the list.
class TesteArenaTamanhos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }

  void geometria_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<qsizetype>("fase");
    for (const QSize s : tamanhosDeTela())
      for (const qsizetype fase : {qsizetype(0), qsizetype(6)})
        QTest::newRow(qPrintable(nomeDoTamanho(s) + QStringLiteral(" phase %1").arg(fase + 1))) << s << fase;
  }

  void geometria() {
    QFETCH(QSize, tamanho);
    QFETCH(qsizetype, fase);
    TelaArena t;
    t.montar(primeirasFases(fase));
    QCOMPARE(t.estado().posicao(), fase);
    t.janela->resize(tamanho);
    QTest::qWait(100);
    QWidget& janela = *t.janela;
    const QRect tudo = janela.rect();

    const Palco& palco = *t.pagina->palco();
    QVERIFY(tudo.contains(em(palco, janela)));
    QVERIFY(palco.height() >= Palco::alturaMinima);

    const CodeEditor& editor = *t.codigo().editor();
    QVERIFY(tudo.contains(em(editor, janela)));
    QVERIFY2(editor.viewport()->height() / CodeEditor::alturaLinha >= 8,
             qPrintable(QStringLiteral("%1 px of editor").arg(editor.viewport()->height())));
    QVERIFY(tudo.contains(em(*t.codigo().lutar(), janela)));

    // Four problems listed under the code: the editor keeps its lines, the list scrolls inside.
    QList<Diagnostico> erros;
    for (int i = 1; i <= 4; ++i)
      erros << Diagnostico{
          0, 1, i, 1, QStringLiteral("Não foi possível encontrar o nome 'atacr%1'.").arg(i), true, 2304};
    t.estado().codigo().setDiagnosticos(erros);
    QTest::qWait(50);
    QWidget& problemas = *t.codigo().problemas();
    QVERIFY(problemas.isVisible());
    QVERIFY(tudo.contains(em(problemas, janela)));
    QVERIFY(problemas.height() >= 44);
    QVERIFY2(
        editor.viewport()->height() / CodeEditor::alturaLinha >= PainelCodigo::linhasMinimas,
        qPrintable(QStringLiteral("%1 px of editor over the problems").arg(editor.viewport()->height())));
    t.estado().codigo().setDiagnosticos({});

    PainelMissao& missao = *t.pagina->painelMissao();
    const QWidget& visivel = *missao.rolagem()->viewport();
    const QRect objetivo = em(*missao.objetivo(), visivel);
    QVERIFY2(visivel.rect().contains(objetivo),
             qPrintable(texto(objetivo) + QStringLiteral(" in ") + texto(visivel.rect())));
    BotaoRotulado& verDica = *missao.verDica();
    QVERIFY(verDica.isVisible());
    QVERIFY2(em(missao, janela).contains(em(verDica, janela)), qPrintable(texto(em(verDica, janela))));
    QVERIFY(tudo.contains(em(verDica, janela)));

    // The hint, once asked for, is brought into view.
    QTest::mouseClick(&verDica, Qt::LeftButton);
    QTRY_VERIFY(missao.dica()->isVisible());
    QTest::qWait(50);
    const QRect dica = em(*missao.dica(), visivel);
    QVERIFY2(visivel.rect().contains(dica.topLeft()), qPrintable(texto(dica)));

    // In the full list each name is whole: wrapped in its row, never cut short.
    ListaFases& lista = *t.pagina->lista();
    QCOMPARE(lista.compacta(), tamanho.width() < ArenaPage::larguraListaCompacta);
    for (qsizetype i = 0; !lista.compacta() && i < static_cast<qsizetype>(fases().size()); ++i) {
      const LinhaFase& linha = *lista.linha(i);
      const QFontMetrics m(fonteInterface(14, 700));
      const QRect nome =
          m.boundingRect(QRect(0, 0, linha.width() - 56, 1000), Qt::TextWordWrap,
                         QStringLiteral("%1. ").arg(i + 1) + fases()[static_cast<size_t>(i)].nome);
      QVERIFY2(nome.height() + QFontMetrics(estiloMono(QColor(), 11.5).fonte).height() <= linha.height(),
               qPrintable(fases()[static_cast<size_t>(i)].nome));
    }
  }

  // An empty battle log keeps only its heading; with lines it takes its share.
  void registroVazioCedeEspaco() {
    TelaArena t;
    t.montar();
    t.janela->resize(1024, 600);
    QTest::qWait(50);
    PainelMissao& missao = *t.pagina->painelMissao();
    QVERIFY(!missao.registro()->isVisible());
    const int antes = missao.rolagem()->height();
    t.escrever(QStringLiteral("atacr();\n"));
    t.lutar();
    QTRY_VERIFY(missao.registro()->isVisible());
    QTest::qWait(50);
    QVERIFY(missao.registro()->height() > 3 * QFontMetrics(missao.registro()->font()).lineSpacing());
    QVERIFY(missao.rolagem()->height() < antes);
  }
};

QTEST_MAIN(TesteArenaTamanhos)
#include "teste_arena_tamanhos.moc"
