#include "tela_curso.h"
#include "ui/boot/sons_ouvidos.h"
#include "ui/componentes/barra_progresso.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/icone.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/deslizador.h"
#include "ui/curso/item_trilha.h"
#include "ui/curso/pratica.h"
#include "ui/curso/trilha.h"
#include "ui/curso/vista_codigo.h"
#include "ui/curso/visualizador.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

// The course as a learner goes through it, from the training screen's header, with real mouse and
// key events: lesson 1 played to the end with Space (stored in the database file), new data, the
// keys, the speeds and the slider, lesson 10 from the trail, a practice button into the trainer and
// back. Pictures of the stages go to build/capturas/curso/fluxo-*.
class TesteFluxoCurso : public QObject {
  Q_OBJECT

  Navegador* _janela = nullptr;

  void capturar(const QString& etapa) {
    QTest::qWait(450);
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/curso");
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(_janela->grab().save(pasta + QStringLiteral("/fluxo-") + etapa + QStringLiteral(".png")));
  }

private Q_SLOTS:
  void fluxo() {
    construirTema(*qApp, Brilho::escuro);
    AmbienteTreino amb;
    amb.criar(conceitos());
    QVERIFY(!amb.iniciar());
    Navegador janela;
    _janela = &janela;
    janela.resize(1440, 900);
    auto* treino = new TreinoPage(*amb.c);
    janela.empilhar(treino);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    // From the training screen to the course, on its first lesson.
    auto* curso = abrirCurso(treino, *amb.c);
    QVERIFY(curso);
    QCOMPARE(curso->atual(), 0);
    ConteudoLicao* licao = curso->conteudo();
    Visualizador* v = licao->visualizador();
    ControlesVisualizador& controles = *v->controles();
    curso->rolagem()->ensureWidgetVisible(v, 0, 0);
    capturar(QStringLiteral("1-licao-1"));

    // A click on the code gives the example the keyboard; at 2x Space plays it to the end.
    QTest::mouseClick(v->codigo(), Qt::LeftButton, {}, QPoint(60, 30));
    QTRY_COMPARE(QApplication::focusWidget(), v);
    QTest::mouseClick(controles.velocidade(), Qt::LeftButton);
    QCOMPARE(controles.velocidade()->text(), QStringLiteral("2x"));
    QCOMPARE(QApplication::focusWidget(), v);
    amb.limparSom();
    QTest::keyClick(v, Qt::Key_Space);
    QVERIFY(v->estado().tocando());
    QTRY_VERIFY_WITH_TIMEOUT(curso->trilha()->item(0)->concluida(), 20000);
    QCOMPARE(v->estado().passoAtual(), v->estado().totalPassos() - 1);
    QVERIFY(!v->estado().tocando());
    QCOMPARE(curso->trilha()->contador()->text(), QStringLiteral("1/10"));
    QCOMPARE(curso->trilha()->progresso()->valor(), 0.1);
    QVERIFY(licao->marca()->isVisible());
    QCOMPARE(licoesGuardadas(amb), QStringLiteral("tipos"));
    QTRY_COMPARE(vezesOuvido(*amb.saida, Som::acerto), 1);
    QVERIFY(vezesOuvido(*amb.saida, Som::boot) >= 1);
    capturar(QStringLiteral("2-licao-1-concluida"));

    // New data twice: the scripts of seeds 2 and 3, from their first step.
    for (int i = 0; i < 2; ++i)
      QTest::mouseClick(controles.novosDados(), Qt::LeftButton);
    QCOMPARE(v->estado().semente(), 3);
    QCOMPARE(v->estado().passoAtual(), 0);

    // The arrows step, and the buttons did not take the keyboard away.
    for (Qt::Key tecla : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left})
      QTest::keyClick(v, tecla);
    QCOMPARE(v->estado().passoAtual(), 2);

    // The speeds go round.
    for (const QString& rotulo : {QStringLiteral("0,5x"), QStringLiteral("1x"), QStringLiteral("2x")}) {
      QTest::mouseClick(controles.velocidade(), Qt::LeftButton);
      QCOMPARE(controles.velocidade()->text(), rotulo);
    }

    // Dragging the slider.
    Deslizador& d = *controles.deslizador();
    QTest::mousePress(&d, Qt::LeftButton, {}, d.posicaoDe(2));
    QTest::mouseMove(&d, d.posicaoDe(5));
    QTest::mouseRelease(&d, Qt::LeftButton, {}, d.posicaoDe(5));
    QCOMPARE(v->estado().passoAtual(), 5);
    capturar(QStringLiteral("3-licao-1-passo-6"));

    // Lesson 10 from the trail: a fresh example, at the top of its page.
    QTest::mouseClick(curso->trilha()->item(9), Qt::LeftButton);
    QCOMPARE(curso->atual(), 9);
    licao = curso->conteudo();
    QCOMPARE(licao->visualizador()->estado().semente(), 1);
    QCOMPARE(curso->rolagem()->verticalScrollBar()->value(), 0);
    licao->visualizador()->estado().irPara(7);
    curso->rolagem()->ensureWidgetVisible(licao->visualizador(), 0, 0);
    QVERIFY(licao->visualizador()->codigo()->linhaDaBolha().has_value());
    capturar(QStringLiteral("4-licao-10"));

    // Into the trainer from the practice block, and back to the same lesson.
    BotaoPratica* pratica = licao->pratica()->botoes().front();
    curso->rolagem()->ensureWidgetVisible(pratica);
    QTest::mouseClick(pratica, Qt::LeftButton);
    auto* treinoDaPratica = qobject_cast<TreinoPage*>(janela.currentWidget());
    QVERIFY(treinoDaPratica);
    QCOMPARE(amb.c->sessao()->conceito.id, pratica->conceito().id);
    capturar(QStringLiteral("5-treino"));
    QTest::mouseClick(treinoDaPratica->cabecalho()->findChild<BotaoIcone*>(QStringLiteral("voltar")),
                      Qt::LeftButton);
    QCOMPARE(janela.currentWidget(), curso);
    QCOMPARE(curso->atual(), 9);
    QCOMPARE(curso->conteudo(), licao);
    QCOMPARE(licao->visualizador()->estado().passoAtual(), 7);
    capturar(QStringLiteral("6-de-volta"));

    // "Início" closes the course.
    QTest::mouseClick(curso->trilha()->voltar(), Qt::LeftButton);
    QCOMPARE(janela.currentWidget(), treino);
    _janela = nullptr;
  }
};

QTEST_MAIN(TesteFluxoCurso)
#include "teste_fluxo_curso.moc"
