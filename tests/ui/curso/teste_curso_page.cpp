/*
 * Drives the course screen as a learner would, clicking through lessons, practice buttons and the
 * trail, and checks what the page shows and what the database keeps. Most tests build a TelaCurso,
 * whose montar stores the completed lessons before the controller starts, then opens the page and
 * shows the window. From there they read the page's parts (trail, content, visualiser) and act on
 * them with simulated mouse and keys. The practice list and the lesson's text blocks are also
 * tested alone, without the page. Lesson indices count from 0, while the labels on screen count
 * from 1.
 */
#include "tela_curso.h"
#include "ui/boot/sons_ouvidos.h"
#include "ui/componentes/barra_progresso.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/icone.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/deslizador.h"
#include "ui/curso/item_trilha.h"
#include "ui/curso/pratica.h"
#include "ui/curso/texto_licao.h"
#include "ui/curso/trilha.h"
#include "ui/curso/visualizador.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/treino_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A rich paragraph read back from what it draws: code spans in [brackets], bold between
// *asterisks*, plain pieces as they are, in reading order and joined by "|".
QString lido(const TextoRico& texto) {
  QTextDocument doc;
  // Parses the HTML the label holds, not the marked-up source it was made from, so the result
  // reflects the formatting really applied.
  doc.setHtml(texto.text());
  // Code spans are recognised by this background, taken from the palette in force for the widget,
  // so the test does not depend on a fixed colour.
  const QColor fundoCodigo = Paleta::de(&texto).superficieAlt;
  QStringList partes;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // Trimming drops both the blanks drawn inside code spans and the spaces between words and
      // spans, so "Use `map` e" reads as "Use|[map]|e".
      const QString t = it.fragment().text().replace(QChar::Nbsp, u' ').trimmed();
      partes << (f.background().color() == fundoCodigo ? u'[' + t + u']'
                 : f.fontWeight() >= 700               ? u'*' + t + u'*'
                                                       : t);
    }
  }
  return partes.join(u'|');
}

} // namespace

class TesteCursoPage : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Sets the light theme once for the whole class; no test here changes it.
  void initTestCase() { construirTema(*qApp, Brilho::claro); }

  // The expected index follows from the completed ids and the requested lesson, if there is one.
  void inicial_data() {
    QTest::addColumn<QString>("concluidas");
    QTest::addColumn<std::optional<QString>>("licao");
    QTest::addColumn<int>("indice");
    const std::optional<QString> nenhuma;
    // A null string makes montar store nothing at all, as on a first run, which is not the same as
    // storing an empty list.
    QTest::newRow("none done") << QString() << nenhuma << 0;
    QTest::newRow("lessons 1 to 3 done") << QStringLiteral("tipos,if-else,funcoes") << nenhuma << 3;
    // Lessons 0 and 2 are done, so the page opens on 1, the first one missing, and not on 3, the
    // one after the last completed.
    QTest::newRow("the first gap counts") << QStringLiteral("tipos,funcoes") << nenhuma << 1;
    QTest::newRow("all done") << todasAsLicoes() << nenhuma << 0;
    QTest::newRow("a given lesson before the earlier ones")
        << QString() << std::optional<QString>(QStringLiteral("reduce")) << 9;
    QTest::newRow("a given lesson already done")
        << QStringLiteral("tipos,if-else") << std::optional<QString>(QStringLiteral("tipos")) << 0;
    // With "tipos" done, the first pending lesson would be index 1; the expected 0 shows that an
    // unknown id opens the first lesson and does not fall back to the pending one.
    QTest::newRow("an id that names no lesson")
        << QStringLiteral("tipos") << std::optional<QString>(QStringLiteral("nada")) << 0;
  }

  void inicial() {
    QFETCH(QString, concluidas);
    QFETCH(std::optional<QString>, licao);
    QFETCH(int, indice);
    TelaCurso t;
    t.montar(concluidas, licao);
    const Licao& esperada = licoes().at(static_cast<size_t>(indice));
    QCOMPARE(t.pagina->atual(), indice);
    QCOMPARE(t.pagina->conteudo()->titulo()->text(), esperada.titulo);
    // The module is shown in capitals and the number is the index plus one, so index 9 reads
    // "ARRAYS · LIÇÃO 10".
    QCOMPARE(t.pagina->conteudo()->rotulo()->text(),
             esperada.modulo.toUpper() + QStringLiteral(" · LIÇÃO %1").arg(indice + 1));
    // Checks all ten entries, so that a second one wrongly marked as current would be noticed too.
    for (int i = 0; i < 10; ++i)
      QCOMPARE(t.pagina->trilha()->item(i)->atual(), i == indice);
    // A newly opened lesson starts from seed 1, the value other tests use to tell a new visualiser
    // from one already used.
    QCOMPARE(t.pagina->conteudo()->visualizador()->estado().semente(), 1);
  }

  void contador_data() {
    QTest::addColumn<QString>("concluidas");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QList<int>>("marcadas");
    QTest::newRow("nothing stored") << QString() << QStringLiteral("0/10") << QList<int>{};
    // Two unknown ids and an empty one between commas are skipped; "tipos" (0) and "for" (3)
    // remain, giving 2/10.
    QTest::newRow("ids of no lesson do not count")
        << QStringLiteral("tipos,licao-antiga,for,,xyz") << QStringLiteral("2/10") << QList<int>{0, 3};
    QTest::newRow("all ten") << todasAsLicoes() << QStringLiteral("10/10")
                             << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  }

  void contador() {
    QFETCH(QString, concluidas);
    QFETCH(QString, contador);
    QFETCH(QList<int>, marcadas);
    TelaCurso t;
    // The lesson is given explicitly, so the content shown is lesson 0 whatever the stored list
    // holds.
    t.montar(concluidas, QStringLiteral("tipos"));
    Trilha& trilha = *t.pagina->trilha();
    QCOMPARE(trilha.contador()->text(), contador);
    // The list of marked lessons also yields the expected bar: two marked entries give 0.2.
    QCOMPARE(trilha.progresso()->valor(), marcadas.size() / 10.0);
    for (int i = 0; i < 10; ++i)
      QCOMPARE(trilha.item(i)->concluida(), marcadas.contains(i));
    // The page shows lesson 0, so its completion mark must agree with whether 0 is in the list.
    QCOMPARE(t.pagina->conteudo()->marca()->isVisible(), marcadas.contains(0));
  }

  // An empty text stands for a button that does not exist, as before the first lesson and after
  // the last one.
  void navegacao_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QString>("proxima");
    QTest::newRow("first lesson") << 0 << QString() << QStringLiteral("Próxima: if / else");
    QTest::newRow("a middle lesson") << 4 << QStringLiteral("Laço for") << QStringLiteral("Próxima: Arrays");
    QTest::newRow("last lesson") << 9 << QStringLiteral("filter") << QString();
  }

  // The buttons at the foot of the page, and where they lead, back at the top of the new page.
  void navegacao() {
    QFETCH(int, indice);
    QFETCH(QString, anterior);
    QFETCH(QString, proxima);
    TelaCurso t;
    t.montar(QString(), licoes().at(static_cast<size_t>(indice)).id);
    const ConteudoLicao* conteudo = t.pagina->conteudo();
    // anterior() and proxima() return null at the ends of the course; that is turned into an empty
    // string to compare with the row.
    QCOMPARE(conteudo->anterior() ? conteudo->anterior()->text() : QString(), anterior);
    QCOMPARE(conteudo->proxima() ? conteudo->proxima()->text() : QString(), proxima);
    QScrollBar* rolagem = t.pagina->rolagem()->verticalScrollBar();
    // The range stays at 0 until the page is laid out. Without this wait the page could not be
    // scrolled, and the later check for position 0 would pass without proving anything.
    QTRY_VERIFY(rolagem->maximum() > 0);
    for (const int passo : {-1, 1}) {
      // Asked of the page again in each round, because opening another lesson may have replaced
      // the content fetched above.
      Botao* botao = passo < 0 ? t.pagina->conteudo()->anterior() : t.pagina->conteudo()->proxima();
      if (!botao)
        continue;
      // Moves away from the top, so that finding 0 after the click shows that opening the lesson
      // reset the position. The button must also be in view to receive the click.
      rolagem->setValue(rolagem->maximum());
      t.pagina->rolagem()->ensureWidgetVisible(botao);
      QTest::mouseClick(botao, Qt::LeftButton);
      QCOMPARE(t.pagina->atual(), indice + passo);
      QCOMPARE(rolagem->value(), 0);
      QCOMPARE(t.pagina->conteudo()->titulo()->text(),
               licoes().at(static_cast<size_t>(indice + passo)).titulo);
      QVERIFY(t.pagina->trilha()->item(indice + passo)->atual());
      // Back where the row started, for the other button.
      QTest::mouseClick(t.pagina->trilha()->item(indice), Qt::LeftButton);
      QCOMPARE(t.pagina->atual(), indice);
    }
  }

  // A lesson of the trail opens with a visualiser of its own, on the first script again.
  void trilhaAbreLicao() {
    TelaCurso t;
    t.montar();
    // Moves the seed away from 1, so that reading 1 after changing lessons means the visualiser
    // started over.
    t.pagina->conteudo()->visualizador()->estado().sortear();
    QTest::mouseClick(t.pagina->trilha()->item(9), Qt::LeftButton);
    QCOMPARE(t.pagina->atual(), 9);
    QCOMPARE(t.pagina->conteudo()->rotulo()->text(), QStringLiteral("ARRAYS · LIÇÃO 10"));
    QCOMPARE(t.pagina->conteudo()->visualizador()->estado().semente(), 1);
    QTest::mouseClick(t.pagina->trilha()->item(0), Qt::LeftButton);
    QCOMPARE(t.pagina->conteudo()->visualizador()->estado().semente(), 1);
    // The lesson shown, again: only the scroll position goes back.
    Visualizador* mesmo = t.pagina->conteudo()->visualizador();
    // The seed becomes 2 here. Clicking the lesson already open must keep both the same object and
    // that seed; a rebuilt visualiser would be back at 1.
    mesmo->estado().sortear();
    QTest::mouseClick(t.pagina->trilha()->item(0), Qt::LeftButton);
    QCOMPARE(t.pagina->conteudo()->visualizador(), mesmo);
    QCOMPARE(mesmo->estado().semente(), 2);
  }

  void praticaIgnoraIdsForaDoCatalogo_data() {
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("botoes");
    QTest::newRow("unknown ids around a known one")
        << QStringList{QStringLiteral("nao-existe"), QStringLiteral("imc"), QStringLiteral("outra")}
        << QStringList{QStringLiteral("imc")};
    QTest::newRow("none known") << QStringList{QStringLiteral("nao-existe")} << QStringList{};
    QTest::newRow("order kept") << QStringList{QStringLiteral("fizzbuzz"), QStringLiteral("imc")}
                                << QStringList{QStringLiteral("fizzbuzz"), QStringLiteral("imc")};
  }

  void praticaIgnoraIdsForaDoCatalogo() {
    QFETCH(QStringList, ids);
    QFETCH(QStringList, botoes);
    AmbienteTreino amb;
    amb.criar(conceitos());
    // Built directly on the controller and the catalogue, with no page or window, as this is about
    // which ids become buttons.
    Pratica pratica(*amb.c, ids);
    QStringList vistos;
    for (const BotaoPratica* b : pratica.botoes())
      vistos << b->conceito().id;
    QCOMPARE(vistos, botoes);
    for (const BotaoPratica* b : pratica.botoes()) {
      QStringList textos;
      for (const Rotulo* r : b->findChildren<Rotulo*>())
        textos << r->text();
      // Each button must hold exactly three labels in this order: the level as bars, the title,
      // and the language's extension in capitals. An extra label would fail the comparison as
      // well.
      QCOMPARE(textos, (QStringList{barras(b->conceito().nivel), b->conceito().titulo,
                                    extensao(b->conceito().linguagem).toUpper()}));
    }
  }

  // A practice button opens the trainer on its concept; closing it comes back to the same lesson,
  // where the example was left.
  void praticaVaiAoTreinoEVolta() {
    TelaCurso t;
    t.montar(QString(), QStringLiteral("reduce"));
    ConteudoLicao* conteudo = t.pagina->conteudo();
    // Leaves the example on a step other than the first, so that a page rebuilt on the way back
    // would be noticed.
    conteudo->visualizador()->estado().irPara(3);
    BotaoPratica* botao = conteudo->pratica()->botoes().back();
    QCOMPARE(botao->conceito().id, QStringLiteral("agrupar-por"));
    t.pagina->rolagem()->ensureWidgetVisible(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
    // The trainer must now be on top of the screen stack; the cast gives null if another kind of
    // page is there.
    auto* treino = qobject_cast<TreinoPage*>(t.janela->currentWidget());
    QVERIFY(treino);
    QCOMPARE(t.c().sessao()->conceito.id, QStringLiteral("agrupar-por"));
    QTest::mouseClick(treino->cabecalho()->findChild<BotaoIcone*>(QStringLiteral("voltar")), Qt::LeftButton);
    QCOMPARE(t.janela->currentWidget(), t.pagina);
    QCOMPARE(t.pagina->atual(), 9);
    // Comparing pointers shows that the course page stayed underneath with its content, and was
    // not closed and opened again.
    QCOMPARE(t.pagina->conteudo(), conteudo);
    QCOMPARE(conteudo->visualizador()->estado().passoAtual(), 3);
  }

  // Reaching the example's last step completes the lesson: marks, counter and bar follow at once,
  // the success sound plays once, and the file keeps it.
  void concluir() {
    TelaCurso t;
    // With only "for" stored, the first missing lesson is "tipos", so the page opens on lesson 0,
    // not yet completed.
    t.montar(QStringLiteral("for"));
    // Forgets the sounds heard while the screen was being set up, so the counts below concern the
    // completion alone.
    t.amb.limparSom();
    ConteudoLicao* conteudo = t.pagina->conteudo();
    QCOMPARE(conteudo->titulo()->text(), QStringLiteral("Tipos de dados"));
    QVERIFY(!conteudo->marca()->isVisible());
    Deslizador* d = conteudo->visualizador()->controles()->deslizador();
    t.pagina->rolagem()->ensureWidgetVisible(d);
    // Clicks the slider where its maximum lies, which jumps straight to the last step without
    // visiting those between.
    QTest::mouseClick(d, Qt::LeftButton, {}, d->posicaoDe(d->maximum()));
    QVERIFY(conteudo->marca()->isVisible());
    QVERIFY(t.pagina->trilha()->item(0)->concluida());
    QCOMPARE(t.pagina->trilha()->contador()->text(), QStringLiteral("2/10"));
    QCOMPARE(t.pagina->trilha()->progresso()->valor(), 0.2);
    // The new id goes to the end, in order of completion: "for" comes first although "tipos"
    // precedes it in the course.
    QCOMPARE(licoesGuardadas(t.amb), QStringLiteral("for,tipos"));
    QTRY_COMPARE(vezesOuvido(*t.amb.saida, Som::acerto), 1);
    // Again: nothing new to store or to celebrate.
    QTest::keyClick(conteudo->visualizador(), Qt::Key_Left);
    QTest::keyClick(conteudo->visualizador(), Qt::Key_Right);
    // A fixed wait is needed to show that nothing happens: a retried comparison would succeed at
    // once, before a second sound had time to play.
    QTest::qWait(300);
    QCOMPARE(vezesOuvido(*t.amb.saida, Som::acerto), 1);
    QCOMPARE(licoesGuardadas(t.amb), QStringLiteral("for,tipos"));
  }

  void fechar_data() {
    QTest::addColumn<bool>("teclado");
    QTest::newRow("back button") << false;
    QTest::newRow("Alt+Left") << true;
  }

  void fechar() {
    QFETCH(bool, teclado);
    TelaCurso t;
    t.montar();
    // The stack holds the start screen and the course above it, so closing the course has to leave
    // one.
    QCOMPARE(t.janela->profundidade(), 2);
    if (teclado)
      QTest::keyClick(t.pagina, Qt::Key_Left, Qt::AltModifier);
    else
      QTest::mouseClick(t.pagina->trilha()->voltar(), Qt::LeftButton);
    QCOMPARE(t.janela->profundidade(), 1);
  }

  void textoRico_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("lido");
    QTest::newRow("two code spans and one bold stretch")
        << QStringLiteral("Use `map` e **depois** o `filter`.")
        << QStringLiteral("Use|[map]|e|*depois*|o|[filter]|.");
    QTest::newRow("bold before code")
        << QStringLiteral("**só um ramo** roda: `if`") << QStringLiteral("*só um ramo*|roda:|[if]");
  }

  void textoRico() {
    QFETCH(QString, texto);
    QFETCH(QString, lido);
    TextoLicao bloco(texto);
    const auto textos = bloco.findChildren<TextoRico*>();
    // A text without line breaks must become a single paragraph widget, which also makes front()
    // valid below.
    QCOMPARE(textos.size(), 1);
    // The fetched variable hides the helper of the same name, so the function is reached through
    // the global scope.
    QCOMPARE(::lido(*textos.front()), lido);
  }

  void marcadores_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QList<bool>>("comMarcador");
    QTest::newRow("hyphen and space")
        << QStringLiteral("- um item") << QStringList{QStringLiteral("um item")} << QList<bool>{true};
    // The blank after the hyphen is what makes a bullet; without it the line stays a paragraph and
    // keeps its hyphen.
    QTest::newRow("hyphen without the space")
        << QStringLiteral("-sem espaço") << QStringList{QStringLiteral("-sem espaço")} << QList<bool>{false};
    QTest::newRow("paragraph, then bullets")
        << QStringLiteral("Antes.\n\n- a\n- b")
        << QStringList{QStringLiteral("Antes."), QStringLiteral("a"), QStringLiteral("b")}
        << QList<bool>{false, true, true};
  }

  // Each line in order, and whether a dot stands on its left.
  void marcadores() {
    QFETCH(QString, texto);
    QFETCH(QStringList, linhas);
    QFETCH(QList<bool>, comMarcador);
    TextoLicao bloco(texto);
    // Gives the block the height it needs at 700 pixels wide, or 300 if it reports no such height,
    // so that its lines can be laid out without being squeezed.
    bloco.resize(700, bloco.heightForWidth(700) > 0 ? bloco.heightForWidth(700) : 300);
    bloco.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bloco));
    const auto textos = bloco.findChildren<TextoRico*>();
    // The dots are found by object name, and the positions compared below are valid because the
    // window has already been shown and laid out.
    const auto marcadores = bloco.findChildren<QWidget*>(QStringLiteral("marcador"));
    QCOMPARE(textos.size(), linhas.size());
    for (qsizetype i = 0; i < textos.size(); ++i) {
      QCOMPARE(textos[i]->texto(), linhas[i]);
      const QRect r = textos[i]->geometry();
      // A line has a dot if one ends to the left of its text and has its top within the line's
      // height. This compares geometry, so a dot placed beside the wrong line is caught.
      const bool marcado = std::any_of(marcadores.begin(), marcadores.end(), [&](const QWidget* m) {
        return m->geometry().right() < r.left() && m->geometry().top() >= r.top() &&
               m->geometry().top() < r.bottom();
      });
      QCOMPARE(marcado, comMarcador[i]);
    }
    // The totals must agree too, so a stray dot beside no line fails: "Antes." with two bullets
    // expects 2.
    QCOMPARE(marcadores.size(), comMarcador.count(true));
  }
};

// Creates the QApplication that the widgets and the theme need, then runs the slots of the class.
QTEST_MAIN(TesteCursoPage)
#include "teste_curso_page.moc"
