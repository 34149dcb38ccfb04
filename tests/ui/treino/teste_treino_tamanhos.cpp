#include "tela_treino.h"
#include "ui/tamanhos_de_tela.h"

#include "domain/catalogo/catalogo.h"
#include "ui/componentes/medidor.h"
#include "ui/editor/code_editor.h"
#include "ui/treino/baralho.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/linha_teste.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/resultado.h"
#include "ui/treino/seletor_nivel.h"

#include <QScrollArea>

#include <algorithm>

namespace {

// A concept of the real catalogue with a long statement and several tests, hidden ones among them.
const QString conceitoMedido = QStringLiteral("classificar-imc");

// Rows of widgets laid out in wrapping rows: a widget whose top is below the bottom of the row so
// far starts a new one.
int linhas(std::vector<QWidget*> widgets) {
  std::sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  int contagem = 0;
  int fundo = -1;
  for (QWidget* w : widgets) {
    if (w->y() >= fundo)
      ++contagem;
    fundo = std::max(fundo, w->geometry().bottom());
  }
  return contagem;
}

// Tests whose whole line lies inside the list's visible part.
int testesVisiveis(const PainelValidador& v) {
  const QRect vista = v.lista()->viewport()->rect();
  return static_cast<int>(std::count_if(v.linhas().begin(), v.linhas().end(), [&](const LinhaTeste* l) {
    const QRect r(l->mapTo(v.lista()->viewport(), QPoint()), l->size());
    return l->isVisible() && vista.contains(r);
  }));
}

// The widget is shown and lies whole inside the window.
bool dentroDaJanela(const QWidget* w) {
  const QWidget* janela = w->window();
  return w->isVisible() && janela->rect().contains(QRect(w->mapTo(janela, QPoint()), w->size()));
}

} // namespace

// The training screen at the sizes learners' screens have, from 1024 × 600 up: the header in at
// most two rows, twelve lines of code in the editor, the actions inside the window and, after a
// validation, at least three tests in view in the validator.
class TesteTreinoTamanhos : public QObject {
  Q_OBJECT

  std::unique_ptr<TelaTreino> tela;

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  void init() { tela = std::make_unique<TelaTreino>(); }
  void cleanup() { tela.reset(); }

  void geometria_data() {
    QTest::addColumn<QSize>("tamanho");
    for (const QSize s : tamanhosDeTela())
      QTest::newRow(qPrintable(nomeDoTamanho(s))) << s;
  }

  void geometria() {
    QFETCH(QSize, tamanho);
    TelaTreino& t = *tela;
    t.montar(conceitos());
    const auto achado = std::find_if(t.c().catalogo().begin(), t.c().catalogo().end(),
                                     [](const Conceito& c) { return c.id == conceitoMedido; });
    QVERIFY(achado != t.c().catalogo().end());
    t.c().abrir(&*achado);
    t.ativar();
    t.janela->resize(tamanho);
    QTRY_COMPARE(t.pagina->size(), tamanho);
    TreinoPage& p = *t.pagina;
    PainelEditor& editor = *p.painelEditor();
    PainelValidador& validador = *p.painelValidador();
    Cabecalho& cabecalho = *p.cabecalho();

    QTRY_VERIFY(editor.editor()->isVisible());
    const std::vector<QWidget*> grupos{
        cabecalho.findChild<QWidget*>(QStringLiteral("voltar"))->parentWidget(),
        cabecalho.pendentes()->parentWidget(), static_cast<QWidget*>(cabecalho.seletor()),
        cabecalho.som()->parentWidget()};
    QTRY_VERIFY2(linhas(grupos) <= 2, qPrintable(QString::number(linhas(grupos))));
    QVERIFY2(editor.editor()->linhasVisiveis() >= 12,
             qPrintable(QString::number(editor.editor()->linhasVisiveis())));
    for (QWidget* acao :
         std::initializer_list<QWidget*>{editor.executar(), editor.validar(), editor.dica(), editor.solucao(),
                                         p.baralho()->alternar(), cabecalho.zerar()})
      QVERIFY2(dentroDaJanela(acao), acao->metaObject()->className());
    // The footer keeps one row, the spinner's place included.
    QCOMPARE(editor.validar()->y(), editor.solucao()->y());

    // A failed validation: its tests come into view.
    t.clicarEsperar(editor.validar());
    QVERIFY(!t.c().sessao()->fechamento);
    QTRY_VERIFY2(testesVisiveis(validador) >= std::min<int>(3, static_cast<int>(validador.linhas().size())),
                 qPrintable(QString::number(testesVisiveis(validador))));
    QVERIFY(validador.linhas().size() >= 3);
    QVERIFY2(editor.editor()->linhasVisiveis() >= 12,
             qPrintable(QString::number(editor.editor()->linhasVisiveis())));

    // Solved: the result and its button join, the tests stay in view.
    t.amb.digitar(t.c().sessao()->variacao.solucao);
    t.clicarEsperar(editor.validar());
    QTRY_VERIFY(t.c().sessao()->fechamento);
    QTRY_VERIFY(validador.resultado()->isVisible());
    QTRY_VERIFY2(testesVisiveis(validador) >= 3, qPrintable(QString::number(testesVisiveis(validador))));
    QVERIFY(dentroDaJanela(validador.resultado()->findChild<Botao*>()));
  }
};

QTEST_MAIN(TesteTreinoTamanhos)
#include "teste_treino_tamanhos.moc"
