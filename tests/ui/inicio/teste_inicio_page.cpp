/*
 * Checks the start page by driving a real controller and real widgets: a test puts progress in
 * through the controller or sends keys and mouse events, then reads what the cards, steps and
 * stars show. Tests that come with a _data function run once for each row of it. The fixture in
 * `tela` is new for each run, but holds no window, controller or page until montar() is called, so
 * that call comes before `pagina` or `c()` is used. Opening and closing screens is observed
 * through the window's current widget, mostly with the QTRY macros, which keep the event loop
 * running while they wait.
 */
#include "arena/fases.h"
#include "curso/licoes.h"
#include "tela_inicio.h"
#include "ui/arena/arena_page.h"
#include "ui/componentes/barra_progresso.h"
#include "ui/componentes/foco.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/medidor.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/curso_page.h"
#include "ui/editor/code_editor.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/passo_trilha.h"
#include "ui/inicio/progresso.h"
#include "ui/recuperacao/visao_recuperacao.h"
#include "ui/tamanhos_de_tela.h"
#include "ui/tema/tema.h"
#include "ui/treino/contadores.h"
#include "ui/treino/treino_page.h"

#include <QCoroTask>
#include <QFile>

namespace {

// The screens a card can open, used as a test data column so that one test body serves several
// cards; telaEh and cartaoDe turn a value into the page class and the card.
enum class Tela { curso, treino, arena };

// Positions count from 0, in the order of licoes(), so {1, 2} gives the second and third lessons
// and leaves the first undone.
QStringList idsDasLicoes(std::initializer_list<int> posicoes) {
  QStringList ids;
  for (int i : posicoes)
    ids << licoes().at(static_cast<size_t>(i)).id;
  return ids;
}

// Takes the phases from the front: 3 gives the ids at positions 0, 1 and 2, which is why
// cartaoDaArena can expect the first stars to be the lit ones.
QStringList idsDasFases(int quantas) {
  QStringList ids;
  for (int i = 0; i < quantas; ++i)
    ids << fases().at(static_cast<size_t>(i)).id;
  return ids;
}

// Tells the screens apart by class. The pointer from qobject_cast becomes the bool, and a null `w`
// gives false, so it can be polled while a screen is still opening.
bool telaEh(QWidget* w, Tela tela) {
  switch (tela) {
  case Tela::curso: return qobject_cast<CursoPage*>(w);
  case Tela::treino: return qobject_cast<TreinoPage*>(w);
  case Tela::arena: return qobject_cast<ArenaPage*>(w);
  }
  return false;
}

// The start page's card that opens `tela`.
Caminho* cartaoDe(InicioPage& p, Tela tela) {
  switch (tela) {
  case Tela::curso: return p.curso();
  case Tela::treino: return p.treino();
  case Tela::arena: return p.arena();
  }
  // Reached only with a value outside the enumerators, since each of them returns above.
  return nullptr;
}

} // namespace

// The macro specialises a Qt template, so it stands outside the unnamed namespace, and before the
// addColumn and QFETCH calls that need these types in a QVariant.
Q_DECLARE_METATYPE(Tela)
Q_DECLARE_METATYPE(std::optional<Nivel>)

// The start page: what its cards say for the stored progress, its start-up states, the ways it
// opens the other screens and what it shows when they close again.
class TesteInicioPage : public QObject {
  Q_OBJECT

  std::unique_ptr<TelaInicio> tela;

  // Runs the event loop until the coroutine has finished, so the next line of a test already finds
  // the change made in the controller.
  void esperar(QCoro::Task<> tarefa) { QCoro::waitFor(std::move(tarefa)); }

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  // QtTest calls init and cleanup around each data row, not just each test function, so progress
  // stored by one row does not reach the next.
  void init() { tela = std::make_unique<TelaInicio>(); }
  // The members of TelaInicio are destroyed in reverse order: the window goes first, then the
  // updater state and the controller that were handed to its page.
  void cleanup() { tela.reset(); }

  void cartaoDoCurso_data() {
    QTest::addColumn<QStringList>("concluidas");
    QTest::addColumn<QString>("resumo");
    QTest::addColumn<double>("barra");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QList<bool>>("passos");
    const QList<bool> nenhum(10, false);
    // Steps are marked by position: true at 1 and 2 matches idsDasLicoes({1, 2}), with the first
    // step left open.
    QList<bool> doisTres = nenhum;
    doisTres[1] = doisTres[2] = true;
    QList<bool> primeiro = nenhum;
    primeiro[0] = true;
    QTest::newRow("no lesson done") << QStringList() << "0 de 10 lições concluídas" << 0.0
                                    << "Começar o curso" << nenhum;
    // Two of ten gives the bar 0.2. The button names the lesson at position 0, so the page must
    // look for the first one not done rather than the one after the last done.
    QTest::newRow("some done, the first not: it is the one to continue")
        << idsDasLicoes({1, 2}) << "2 de 10 lições concluídas" << 0.2
        << QStringLiteral("Continuar: ") + licoes()[0].titulo << doisTres;
    QTest::newRow("all ten done") << idsDasLicoes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
                                  << "10 de 10 lições concluídas" << 1.0 << "Rever o curso"
                                  << QList<bool>(10, true);
    // Two ids are stored but only one belongs to a lesson: the count is 1, the bar 0.1, and the
    // lesson at position 1 is next.
    QTest::newRow("an unknown stored id is not counted")
        << QStringList{licoes()[0].id, QStringLiteral("licao-que-nao-existe")} << "1 de 10 lições concluídas"
        << 0.1 << QStringLiteral("Continuar: ") + licoes()[1].titulo << primeiro;
  }

  void cartaoDoCurso() {
    QFETCH(QStringList, concluidas);
    tela->montar();
    // The lessons are completed after the page is already on screen, so the card has to follow the
    // controller's changes and not just read them once when built.
    for (const QString& id : concluidas)
      esperar(tela->c().concluirLicao(id));
    InicioPage& p = *tela->pagina;
    QTEST(p.progressoCurso()->resumo()->text(), "resumo");
    QFETCH(double, barra);
    // QCOMPARE compares doubles with a tolerance, so a fraction such as 0.2 need not match to the
    // last bit.
    QCOMPARE(p.progressoCurso()->barra()->valor(), barra);
    QTEST(p.curso()->botao(), "botao");
    QFETCH(QList<bool>, passos);
    // A failed QCOMPARE returns from the test, so the loop below does not index past the end of a
    // shorter list.
    QCOMPARE(p.passos().size(), size_t(10));
    for (int i = 0; i < 10; ++i)
      QCOMPARE(p.passos()[size_t(i)]->concluida(), passos[i]);
  }

  void cartaoDoTreino_data() {
    QTest::addColumn<bool>("comConceito");
    QTest::addColumn<std::optional<Nivel>>("nivel");
    QTest::addColumn<qint64>("pendentes");
    QTest::addColumn<qint64>("novos");
    QTest::addColumn<QString>("botao");
    // An empty optional means that the row chooses no level; the test then skips definirNivel and
    // the button carries no level name.
    const std::optional<Nivel> todos;
    QTest::newRow("one review due") << true << todos << qint64(1) << qint64(1) << "Treinar agora (1)";
    QTest::newRow("nothing due") << false << todos << qint64(0) << qint64(0) << "Abrir o treino";
    // The counts are then that level's: the button says so.
    QTest::newRow("one review due at the level chosen in the training")
        << true << std::optional(Nivel::iniciante) << qint64(1) << qint64(1)
        << "Treinar agora (1) · Iniciante";
    // The only concept is a beginner one, so at the advanced level both counts drop to 0 although
    // the catalogue is not empty.
    QTest::newRow("nothing due at the level chosen")
        << true << std::optional(Nivel::avancado) << qint64(0) << qint64(0) << "Abrir o treino · Avançado";
  }

  void cartaoDoTreino() {
    QFETCH(bool, comConceito);
    QFETCH(std::optional<Nivel>, nivel);
    tela->montar(comConceito ? std::vector<Conceito>{conceitoDobro()} : std::vector<Conceito>{});
    if (nivel)
      QVERIFY(!AmbienteTreino::esperar(tela->c().definirNivel(nivel)));
    InicioPage& p = *tela->pagina;
    QTEST(p.contadores()->pendentes()->numero(), "pendentes");
    QTEST(p.contadores()->faixa(0)->numero(), "novos");
    // A concept not yet practised counts in band 0 and as due, but in none of the other three
    // bands.
    for (int i = 1; i < 4; ++i)
      QCOMPARE(p.contadores()->faixa(i)->numero(), qint64(0));
    QTEST(p.treino()->botao(), "botao");
  }

  void cartaoDaArena_data() {
    QTest::addColumn<QStringList>("vencidas");
    QTest::addColumn<int>("estrelas");
    QTest::addColumn<QString>("botao");
    QTest::newRow("no phase won") << QStringList() << 0 << "Entrar na arena";
    QTest::newRow("some won") << idsDasFases(3) << 3 << "Continuar a luta";
    QTest::newRow("all ten won") << idsDasFases(10) << 10 << "Rejogar as fases";
    // Ten ids are stored, as many as there are phases, but one matches none. Comparing the number
    // of ids alone would give "Rejogar as fases"; only nine stars may light.
    QTest::newRow("nine won and an unknown stored id: not all won")
        << idsDasFases(9) + QStringList{QStringLiteral("fase-que-nao-existe")} << 9 << "Continuar a luta";
  }

  void cartaoDaArena() {
    QFETCH(QStringList, vencidas);
    QFETCH(int, estrelas);
    tela->montar();
    for (const QString& id : vencidas)
      esperar(tela->c().vencerFase(id));
    const std::vector<bool>& vistas = tela->pagina->estrelas()->vencidas();
    QCOMPARE(vistas.size(), fases().size());
    // Checks the unlit stars too: with 3 expected, positions 0 to 2 must be true and the rest
    // false.
    for (int i = 0; i < int(vistas.size()); ++i)
      QCOMPARE(vistas[size_t(i)], i < estrelas);
    QTEST(tela->pagina->arena()->botao(), "botao");
  }

  void carregandoEErro() {
    // Before the start-up has finished: only the progress indicator.
    tela->montar({conceitoDobro()}, false);
    InicioPage& p = *tela->pagina;
    QVERIFY(p.carregando()->isVisible());
    QVERIFY(p.carregando()->girando());
    // The content may not have been created yet at this point, so a null pointer is accepted as
    // well as a hidden widget.
    QVERIFY(!p.conteudo() || !p.conteudo()->isVisible());
    QVERIFY(!tela->amb.iniciar());
    QVERIFY(!p.carregando()->isVisible());
    QVERIFY(p.conteudo()->isVisible());
    QVERIFY(p.curso()->isVisible());

    // A store that cannot be opened: only its error replaces the page.
    QFile bloqueio(tela->amb.pasta.filePath(QStringLiteral("arquivo")));
    // Leaves an ordinary file named "arquivo". The database path below uses that name as a
    // directory, which cannot work, so opening the store must fail.
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The old page was built on the present controller, so its window is removed before criar()
    // sets up another, the same order as in montar().
    tela->janela.reset();
    tela->amb.criar({conceitoDobro()}, AmbienteTreino::Diagnosticos::ausentes,
                    tela->amb.pasta.filePath(QStringLiteral("arquivo/lumora.db")));
    tela->janela = std::make_unique<Navegador>();
    // `tela->pagina` is not updated here, so the checks below go through this local pointer.
    auto* pagina = new InicioPage(tela->c(), *tela->atualizacao);
    tela->janela->empilhar(pagina);
    tela->janela->show();
    // The result of iniciar() is empty here as well, just as after a good start; the failure to
    // open the store is reported through erro().
    QVERIFY(!tela->amb.iniciar());
    QVERIFY(tela->c().erro());
    QVERIFY(pagina->erro()->isVisible());
    QVERIFY(pagina->erro()->mensagem()->text().startsWith(
        QStringLiteral("Não foi possível abrir o banco de dados: ")));
    QVERIFY(!pagina->carregando()->isVisible());
    QVERIFY(!pagina->conteudo() || !pagina->conteudo()->isVisible());
  }

  void passoAbreOCursoNaLicao_data() {
    QTest::addColumn<int>("passo");
    QTest::addColumn<bool>("teclado");
    QTest::newRow("first step, clicked") << 0 << false;
    QTest::newRow("fifth step, clicked") << 4 << false;
    QTest::newRow("last step, Enter after Tab") << 9 << true;
  }

  // A step's position is also the lesson's position in the course: step 4 must open the course
  // with atual() equal to 4.
  void passoAbreOCursoNaLicao() {
    QFETCH(int, passo);
    QFETCH(bool, teclado);
    tela->montar();
    PassoTrilha* alvo = tela->pagina->passos()[size_t(passo)];
    if (teclado) {
      alvo->setFocus(Qt::TabFocusReason);
      QTest::keyClick(alvo, Qt::Key_Return);
    } else {
      QTest::mouseClick(alvo, Qt::LeftButton);
    }
    auto* curso = qobject_cast<CursoPage*>(tela->janela->currentWidget());
    // The cast is repeated at each poll and its result assigned, so once this passes `curso`
    // points to the open page and can be used below.
    QTRY_VERIFY(curso = qobject_cast<CursoPage*>(tela->janela->currentWidget()));
    QCOMPARE(curso->atual(), passo);
  }

  void seguePaginaEmpilhada_data() {
    QTest::addColumn<Tela>("qual");
    QTest::newRow("a lesson completed in the course") << Tela::curso;
    QTest::newRow("a phase won in the arena") << Tela::arena;
  }

  // The start page stays in the stack under the other screen while progress changes. After Escape
  // it must show the new state without being built again.
  void seguePaginaEmpilhada() {
    QFETCH(Tela, qual);
    tela->montar();
    InicioPage& p = *tela->pagina;
    Caminho* cartao = cartaoDe(p, qual);
    QTest::mouseClick(cartao, Qt::LeftButton);
    QVERIFY(telaEh(tela->janela->currentWidget(), qual));
    // Changed while the other screen is on top, as that screen does.
    esperar(qual == Tela::curso ? tela->c().concluirLicao(licoes()[0].id)
                                : tela->c().vencerFase(fases()[0].id));
    QTest::keyClick(tela->janela->currentWidget(), Qt::Key_Escape);
    QTRY_COMPARE(tela->janela->currentWidget(), &p);
    if (qual == Tela::curso) {
      QCOMPARE(p.progressoCurso()->resumo()->text(), QStringLiteral("1 de 10 lições concluídas"));
      QCOMPARE(p.curso()->botao(), QStringLiteral("Continuar: ") + licoes()[1].titulo);
      QVERIFY(p.passos()[0]->concluida());
    } else {
      QVERIFY(p.estrelas()->vencidas()[0]);
      QCOMPARE(p.arena()->botao(), QStringLiteral("Continuar a luta"));
    }
  }

  // `tabs` counts from a freshly shown page, where no card has the focus: the first Tab reaches
  // the course, the second the training, the third the arena.
  void tecladoAteCadaCartaoEVolta_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<Tela>("qual");
    QTest::addColumn<int>("volta");
    QTest::addColumn<int>("vezes");
    QTest::newRow("course, back with Escape") << 1 << Tela::curso << int(Qt::Key_Escape) << 1;
    QTest::newRow("training, back with Escape") << 2 << Tela::treino << int(Qt::Key_Escape) << 1;
    QTest::newRow("arena, back with Alt+Left") << 3 << Tela::arena << int(Qt::Key_Left) << 1;
    // The arena opens in its code editor, which the first Escape leaves.
    QTest::newRow("arena, back with Escape twice") << 3 << Tela::arena << int(Qt::Key_Escape) << 2;
  }

  void tecladoAteCadaCartaoEVolta() {
    QFETCH(int, tabs);
    QFETCH(Tela, qual);
    QFETCH(int, volta);
    QFETCH(int, vezes);
    tela->montar();
    InicioPage& p = *tela->pagina;
    // The focus is read again before each key, because the Tab before it has moved it.
    for (int i = 0; i < tabs; ++i)
      QTest::keyClick(TelaInicio::focado(), Qt::Key_Tab);
    Caminho* cartao = cartaoDe(p, qual);
    QCOMPARE(TelaInicio::focado(), cartao);
    QVERIFY(foco::anelVisivel(*cartao));
    QTest::keyClick(cartao, Qt::Key_Space);
    QTRY_VERIFY(telaEh(tela->janela->currentWidget(), qual));
    // No part of the new screen shows up as a window of its own and takes the keyboard away.
    QCOMPARE(QApplication::activeWindow(), tela->janela.get());
    QVERIFY(TelaInicio::focado());
    for (int i = 0; i < vezes; ++i) {
      // Checked before each press: with two Escapes, the second pass proves that the first one
      // left the arena on top.
      QVERIFY(telaEh(tela->janela->currentWidget(), qual));
      QTest::keyClick(TelaInicio::focado(), Qt::Key(volta),
                      volta == Qt::Key_Left ? Qt::AltModifier : Qt::NoModifier);
    }
    // Leaving the screen must bring back the same start page object, with the focus on the card
    // used and not on the first one.
    QTRY_COMPARE(tela->janela->currentWidget(), &p);
    // Back on the card that opened it, its ring showing; Enter opens it again.
    QCOMPARE(TelaInicio::focado(), cartao);
    QVERIFY(foco::anelVisivel(*cartao));
    QTest::keyClick(cartao, Qt::Key_Return);
    QTRY_VERIFY(telaEh(tela->janela->currentWidget(), qual));
  }

  void cartaoClicadoNaoDaAsTeclasAUmBotao_data() {
    QTest::addColumn<Tela>("qual");
    QTest::newRow("course") << Tela::curso;
    QTest::newRow("training") << Tela::treino;
    QTest::newRow("arena") << Tela::arena;
  }

  // Opened with the mouse, a screen does not leave the keys on the control Qt moves them to when the
  // start page hides (its back button, where Enter or Ctrl+Enter would go back at once); the arena
  // has them in its editor.
  void cartaoClicadoNaoDaAsTeclasAUmBotao() {
    QFETCH(Tela, qual);
    tela->montar();
    InicioPage& p = *tela->pagina;
    Caminho* cartao = cartaoDe(p, qual);
    QTest::mouseClick(cartao, Qt::LeftButton, {}, cartao->rect().center());
    QTRY_VERIFY(telaEh(tela->janela->currentWidget(), qual));
    QWidget* focado = TelaInicio::focado();
    // Having no focus at all is accepted. Otherwise the policy must not be exactly Qt::TabFocus,
    // which also means that the arena's editor has a different one.
    QVERIFY(!focado || focado->focusPolicy() != Qt::TabFocus);
    if (qual == Tela::arena)
      QVERIFY(qobject_cast<CodeEditor*>(focado));
  }

  void tabNaOrdemDeLeitura() {
    tela->montar();
    InicioPage& p = *tela->pagina;
    // The expected order is the three cards and then the path's steps from first to last, one Tab
    // apart.
    std::vector<QWidget*> esperados{p.curso(), p.treino(), p.arena()};
    for (PassoTrilha* passo : p.passos())
      esperados.push_back(passo);
    for (QWidget* esperado : esperados) {
      QTest::keyClick(TelaInicio::focado(), Qt::Key_Tab);
      QCOMPARE(TelaInicio::focado(), esperado);
    }
    // Escape on the start page goes nowhere: it is the bottom screen.
    QTest::keyClick(TelaInicio::focado(), Qt::Key_Escape);
    QCOMPARE(tela->janela->currentWidget(), &p);
  }

  // Shown for the first time, the page holds the keyboard on no card: Enter opens nothing, and the
  // first Tab brings the first card with its ring.
  void primeiraExibicao() {
    tela->montar();
    InicioPage& p = *tela->pagina;
    QTRY_VERIFY(p.conteudo() && p.conteudo()->isVisible());
    QWidget* focado = TelaInicio::focado();
    // Accepts a focus outside the cards; if a card does have it, its ring must be visible, so the
    // user can see what Enter would open.
    QVERIFY(!qobject_cast<Caminho*>(focado) || foco::anelVisivel(*focado));
    // With no focus widget the key goes to the window itself. A depth of 1 afterwards means that
    // the start page is still the only screen in the stack.
    QTest::keyClick(focado ? focado : tela->janela.get(), Qt::Key_Return);
    QCOMPARE(tela->janela->profundidade(), 1);
    QTest::keyClick(TelaInicio::focado() ? TelaInicio::focado() : tela->janela.get(), Qt::Key_Tab);
    QCOMPARE(TelaInicio::focado(), p.curso());
    QVERIFY(foco::anelVisivel(*p.curso()));
  }

  // Tries each width from 10 to 320 px, so that the widths where the number per row changes are
  // covered as well.
  void estrelasNuncaSozinhas() {
    for (const int n : {10, 7, 3, 2}) {
      for (int largura = 10; largura <= 320; ++largura) {
        const int porLinha = EstrelasArena::porLinha(n, largura);
        // Rounds up, then counts what is left for the last row. Ten stars at 4 per row give 13 / 4
        // = 3 rows and 10 - 8 = 2 in the last, which is allowed; at 3 per row there would be 4
        // rows with a lone star at the end, which is not. porLinha must be at least 1 for the
        // division.
        const int linhas = (n + porLinha - 1) / porLinha;
        const int ultima = n - (linhas - 1) * porLinha;
        const QString caso =
            QStringLiteral("%1 stars in %2 px: %3 per row").arg(n).arg(largura).arg(porLinha);
        QVERIFY2(porLinha == 1 || linhas == 1 || ultima >= 2, qPrintable(caso));
        // Each star takes its size plus a gap of 4 px, less the gap after the last one. One star
        // per row is exempt, as there is no smaller number to fall back to.
        QVERIFY2(porLinha == 1 || porLinha * (EstrelasArena::tamanho + 4) - 4 <= largura, qPrintable(caso));
      }
    }
    QCOMPARE(EstrelasArena::porLinha(10, 10 * 26), 10);
  }

  void tamanhos_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<bool>("emFila");
    QTest::newRow("800x600, the cards stacked") << QSize(800, 600) << false;
    // The listed screen sizes are all expected to have room for the three cards side by side;
    // 800x600 above is the one stacked case.
    for (const QSize s : tamanhosDeTela())
      QTest::newRow(qPrintable(nomeDoTamanho(s))) << s << true;
  }

  // The three cards side by side where the column has room, stacked where it has not, always inside
  // the window's width, each card's button inside its card.
  void tamanhos() {
    QFETCH(QSize, tamanho);
    QFETCH(bool, emFila);
    tela->montar();
    tela->janela->resize(tamanho);
    InicioPage& p = *tela->pagina;
    QTRY_VERIFY(p.conteudo() && p.conteudo()->isVisible());
    // Resizing takes effect through events, so the test waits for the page's size and then runs
    // the loop a little longer before it measures the cards.
    QTRY_COMPARE(p.size(), tamanho);
    QTest::qWait(20);
    const std::vector<Caminho*> cartoes{p.curso(), p.treino(), p.arena()};
    for (std::size_t i = 0; i < cartoes.size(); ++i) {
      const QRect r(cartoes[i]->mapTo(&p, QPoint()), cartoes[i]->size());
      // QRect::right() is the last column inside the rectangle (left + width - 1), so it has to be
      // smaller than the window's width, not equal to it.
      QVERIFY2(r.left() >= 0 && r.right() < tamanho.width(), qPrintable(QStringLiteral("card %1").arg(i)));
      if (i > 0) {
        const QRect antes(cartoes[i - 1]->mapTo(&p, QPoint()), cartoes[i - 1]->size());
        // One comparison covers both layouts: equal tops are required in a row and forbidden in a
        // stack.
        QCOMPARE(r.top() == antes.top(), emFila);
        // Strictly greater means no shared pixel: if one card ends at column 399, the next starts
        // at 400 or later.
        QVERIFY(emFila ? r.left() > antes.right() : r.top() > antes.bottom());
      }
      const QWidget* botao = cartoes[i]->areaDoBotao();
      // The button's area is mapped into its card's coordinates first, since it need not be a
      // direct child; contains() then wants the whole of it inside.
      QVERIFY(cartoes[i]->rect().contains(QRect(botao->mapTo(cartoes[i], QPoint()), botao->size())));
    }
  }

  void passarDoMouseEleva() {
    tela->montar();
    Caminho* cartao = tela->pagina->treino();
    QCOMPARE(cartao->elevacao(), 0.0);
    // The enter and leave events are sent by hand, so the test does not depend on where the real
    // pointer is.
    QEnterEvent entrada(QPointF(20, 20), QPointF(20, 20), cartao->mapToGlobal(QPointF(20, 20)));
    QApplication::sendEvent(cartao, &entrada);
    QVERIFY(cartao->sobre());
    // A third of the way through, the value must lie strictly between 0 and 1, which shows that
    // the card rises gradually instead of jumping.
    QTest::qWait(Caminho::duracaoMs / 3);
    QVERIFY(cartao->elevacao() > 0 && cartao->elevacao() < 1);
    QTRY_COMPARE(cartao->elevacao(), 1.0);
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(cartao, &saida);
    // sobre() changes at once with the event, while elevacao() still has to travel back to 0.
    QVERIFY(!cartao->sobre());
    QTRY_COMPARE(cartao->elevacao(), 0.0);
  }
};

// Supplies main() with a QApplication, which the widgets and construirTema need. The .moc include
// follows because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TesteInicioPage)
#include "teste_inicio_page.moc"
