#include "arena/fases.h"
#include "data/banco.h"
#include "editor/codigo_controller.h"
#include "state/ambiente_treino.h"
#include "ui/arena/arena_page.h"
#include "ui/arena/estado_arena.h"
#include "ui/arena/faixa_final.h"
#include "ui/arena/lista_fases.h"
#include "ui/arena/painel_codigo.h"
#include "ui/arena/palco.h"
#include "ui/boot/sons_ouvidos.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/botao_rotulado.h"
#include "ui/componentes/rotulo.h"
#include "ui/editor/code_editor.h"
#include "ui/navegacao.h"
#include "ui/treino/treino_page.h"

#include <QTest>

// Phase 1 as a learner plays it, through the widgets, from the training screen's header: the
// starter code loses, a loop typed into the editor wins, the victory is stored in the database
// file and opens phase 2, and a new visit to the arena still shows the star.
class TesteArenaFluxo : public QObject {
  Q_OBJECT

  // Clicks "Lutar!", then waits for the battle's result band, playing back at "2,5x".
  static void lutarAteOFim(ArenaPage& arena) {
    PainelCodigo& codigo = *arena.painelCodigo();
    QTest::mouseClick(codigo.lutar(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(arena.estado().modo() == Modo::rodando, 60000);
    if (!arena.estado().rapido())
      QTest::mouseClick(codigo.velocidade(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(arena.palco()->faixa()->isVisible(), 30000);
  }

private Q_SLOTS:
  void faseUm() {
    AmbienteTreino amb;
    amb.criar({});
    QVERIFY(!amb.iniciar());
    Navegador janela;
    janela.resize(1440, 900);
    auto* treino = new TreinoPage(*amb.c);
    janela.empilhar(treino);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    auto* arena = abrirArena(treino, *amb.c);
    QVERIFY(arena);
    QCOMPARE(arena->estado().posicao(), 0);
    QVERIFY(!arena->lista()->linha(1)->liberada());

    // The starter code strikes once and loses.
    lutarAteOFim(*arena);
    FaixaFinal* faixa = arena->palco()->faixa();
    QCOMPARE(faixa->titulo(), QStringLiteral("DERROTA"));
    QCOMPARE(faixa->rotuloTexto()->text(), QStringLiteral("O código terminou com 1 inimigo(s) de pé."));
    QTRY_COMPARE(vezesOuvido(*amb.saida, Som::solucao), 1);
    QVERIFY(amb.c->fasesVencidas().isEmpty());

    // Back to the editor; the learner replaces the starter with a loop, typing it.
    QTest::mouseClick(faixa->editar(), Qt::LeftButton);
    CodeEditor* editor = arena->painelCodigo()->editor();
    QVERIFY(editor->isVisible());
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("while (inimigo) {"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("atacar();"));
    QCOMPARE(arena->estado().codigo().texto(), QStringLiteral("while (inimigo) {\n  atacar();\n}"));

    lutarAteOFim(*arena);
    QCOMPARE(faixa->titulo(), QStringLiteral("VITÓRIA!"));
    QVERIFY(faixa->proxima()->isVisible());
    QTRY_COMPARE(vezesOuvido(*amb.saida, Som::perfeito), 1);
    QCOMPARE(amb.c->fasesVencidas(), QStringList{QStringLiteral("f1")});
    {
      Banco banco;
      banco.abrir(amb.arquivo());
      QCOMPARE(banco.lerConfig(QStringLiteral("arena_vencidas")),
               std::optional<QString>(QStringLiteral("f1")));
    }
    QVERIFY(arena->lista()->linha(1)->liberada());
    QVERIFY(arena->lista()->linha(0)->vencida());
    QCOMPARE(arena->lista()->contador()->text(), QStringLiteral("1/10"));

    QTest::mouseClick(faixa->proxima(), Qt::LeftButton);
    QCOMPARE(arena->estado().posicao(), 1);
    QCOMPARE(arena->estado().codigo().texto(), fasePorId(QStringLiteral("f2"))->codigoInicial);

    // Leaving and coming back: the star stays, and the arena opens on the first phase not won.
    QTest::mouseClick(arena->lista()->voltar(), Qt::LeftButton);
    QTRY_COMPARE(janela.currentWidget(), static_cast<QWidget*>(treino));
    arena = abrirArena(treino, *amb.c);
    QVERIFY(arena);
    QVERIFY(arena->lista()->linha(0)->vencida());
    QCOMPARE(arena->estado().posicao(), 1);
  }
};

QTEST_MAIN(TesteArenaFluxo)
#include "teste_arena_fluxo.moc"
