#include "tela_curso.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/narracao.h"
#include "ui/curso/trilha.h"
#include "ui/curso/vista_codigo.h"
#include "ui/curso/vista_console.h"
#include "ui/curso/vista_paineis.h"
#include "ui/curso/visualizador.h"
#include "ui/tamanhos_de_tela.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// The step whose lit lines hold the script's widest line.
int passoDaLinhaMaisLarga(const Roteiro& r) {
  const QStringList linhas = r.codigo.split(u'\n');
  int maisLarga = 1;
  for (int i = 1; i <= linhas.size(); ++i)
    if (linhas.at(i - 1).size() > linhas.at(maisLarga - 1).size())
      maisLarga = i;
  for (size_t i = 0; i < r.passos.size(); ++i)
    if (r.passos[i].linha <= maisLarga && maisLarga <= r.passos[i].ate)
      return static_cast<int>(i);
  return 0;
}

// `filho`'s rectangle in `pai`'s coordinates.
QRect em(const QWidget& filho, const QWidget& pai) {
  return QRect(filho.mapTo(&pai, QPoint(0, 0)), filho.size());
}

} // namespace

// The course screen at the sizes learners' screens have: lesson 10's example, scrolled into view,
// fits the visible page whole, its widest line lit and not cut, its console and controls in view.
class TesteCursoTamanhos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }

  void licao10_data() {
    QTest::addColumn<QSize>("tamanho");
    for (const QSize s : tamanhosDeTela())
      QTest::newRow(qPrintable(nomeDoTamanho(s))) << s;
  }

  void licao10() {
    QFETCH(QSize, tamanho);
    TelaCurso t;
    t.montar(QString(), QStringLiteral("reduce"));
    t.janela->resize(tamanho);
    Visualizador& v = *t.pagina->conteudo()->visualizador();
    EstadoVisualizador& e = v.estado();
    e.irPara(passoDaLinhaMaisLarga(e.roteiro()));
    QTest::qWait(50);
    QScrollArea& pagina = *t.pagina->rolagem();
    pagina.ensureWidgetVisible(&v, 0, 0);
    // The transitions are over.
    QTest::qWait(500);

    QCOMPARE(t.pagina->trilha()->compacta(), tamanho.width() < CursoPage::larguraTrilhaCompacta);
    const QRect visivel = pagina.viewport()->rect();
    QVERIFY2(visivel.contains(em(v, *pagina.viewport())),
             qPrintable(QStringLiteral("visualiser %1 px high in %2").arg(v.height()).arg(visivel.height())));

    // The widest line, lit, is seen whole inside the code view.
    const Passo& passo = e.passo();
    QScrollArea& codigo = *v.areaCodigo();
    for (int linha = passo.linha; linha <= passo.ate; ++linha) {
      const QRectF texto = v.codigo()->retanguloTexto(linha).translated(
          -codigo.horizontalScrollBar()->value(), -codigo.verticalScrollBar()->value());
      QVERIFY2(QRectF(codigo.viewport()->rect()).contains(texto),
               qPrintable(QStringLiteral("line %1 at %2..%3 in a view %4 wide")
                              .arg(linha)
                              .arg(texto.left())
                              .arg(texto.right())
                              .arg(codigo.viewport()->width())));
    }

    // The console keeps its two lines at least, and it and the controls stand inside the window.
    QWidget& janela = *t.janela;
    const QRect console = em(*v.areaConsole(), janela);
    QVERIFY(console.height() >= VistaConsole::alturaMinima());
    QVERIFY(janela.rect().contains(console));
    QVERIFY(janela.rect().contains(em(*v.controles(), janela)));
    QVERIFY(janela.rect().contains(em(*v.narracao(), janela)));
    QVERIFY(v.areaPaineis()->height() > 0);

    // The cart's products stand whole, one or more to a line, where the panels have the room for
    // one; on the smallest screen the code's lit line comes first.
    const QStringList produtos = v.paineis()->linhasDoValor(QStringLiteral("produtos"));
    QVERIFY(!produtos.isEmpty());
    if (tamanho.width() >= 1280)
      for (const QString& linha : produtos)
        QVERIFY2(linha.count(u'{') == linha.count(u'}'), qPrintable(produtos.join(u'\n')));
  }
};

QTEST_MAIN(TesteCursoTamanhos)
#include "teste_curso_tamanhos.moc"
