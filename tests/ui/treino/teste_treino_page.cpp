/*
 * Exercises the mounted training page through its widgets and its controller, and checks that the
 * two stay in step. A test usually stores its memory states or settings first, mounts the page,
 * then clicks or calls the controller and reads the widgets back. Stored data must precede the
 * mounting, which is when the start-up reads it. Effects that arrive through the event loop are
 * awaited with the QTRY macros; plain checks mark what must hold as soon as the call returns.
 */
#include "tela_treino.h"

#include "ui/boot/tela_boot.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/medidor.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/tema/paleta.h"
#include "ui/treino/aviso_node.h"
#include "ui/treino/baralho.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/carta_baralho.h"
#include "ui/treino/opcao_nivel.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/seletor_nivel.h"
#include "ui/treino/tarefa.h"

#include <QFile>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

// Keeps the deck's own order, so comparing the list checks the sorting as well as the filter.
QStringList idsDoBaralho(const Baralho& b) {
  QStringList ids;
  for (const CartaBaralho* c : b.cartas())
    ids << c->conceito().id;
  return ids;
}

// Returns null for an id without a card. The tests dereference the result directly, so they must
// ask for a concept that the current level filter shows.
CartaBaralho* carta(const Baralho& b, const QString& id) {
  for (CartaBaralho* c : b.cartas())
    if (c->conceito().id == id)
      return c;
  return nullptr;
}

// Builds a wheel event over the widget's centre with a purely vertical turn; 120 is one notch of a
// common mouse, negative towards the user. sendEvent delivers it before returning, so the caller
// can check the outcome right away.
void rodaVertical(QWidget* alvo, int delta) {
  const QPointF meio = QRectF(alvo->rect()).center();
  QWheelEvent e(meio, alvo->mapToGlobal(meio), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(alvo, &e);
}

} // namespace

// The training screen as a whole: its start-up states, the header's controls, the exercise area and
// the deck.
class TesteTreinoPage : public QObject {
  Q_OBJECT

  // A fresh database and screen for every test.
  std::unique_ptr<TelaTreino> tela;

private Q_SLOTS:
  // The theme belongs to the application and is set once for the whole run. A test that changes it
  // must put the light one back before it ends.
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  void init() { tela = std::make_unique<TelaTreino>(); }
  void cleanup() { tela.reset(); }

  void carregandoErroEConteudo() {
    TelaTreino& t = *tela;
    // The final false leaves the start-up undone, which holds the page in its loading state until
    // iniciar() is called below.
    t.montar(catalogoDaTela(), AmbienteTreino::Diagnosticos::ausentes, false);
    TreinoPage& p = *t.pagina;
    QVERIFY(p.carregando()->isVisible());
    QVERIFY(!p.cabecalho()->isVisible());
    QVERIFY(!t.amb.iniciar());
    QVERIFY(!p.carregando()->isVisible());
    QVERIFY(p.cabecalho()->isVisible());
    QVERIFY(p.baralho()->isVisible());

    // A database that cannot be opened: only the message.
    QFile bloqueio(t.amb.pasta.filePath(QStringLiteral("arquivo")));
    // Creates an ordinary file named "arquivo". The database path used next treats that name as a
    // folder, so opening the database has to fail on any system.
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The window with the old page goes before the environment is created anew; the new page is
    // then built on the controller that t.c() returns afterwards.
    t.janela.reset();
    t.amb.criar(catalogoDaTela(), AmbienteTreino::Diagnosticos::ausentes,
                t.amb.pasta.filePath(QStringLiteral("arquivo/lumora.db")));
    t.janela = std::make_unique<Navegador>();
    auto* pagina = new TreinoPage(t.c());
    t.janela->empilhar(pagina);
    t.janela->show();
    // iniciar() gives a false value here just as it did after the successful start, so the failure
    // has to be read from the controller's erro().
    QVERIFY(!t.amb.iniciar());
    QVERIFY(t.c().erro());
    QVERIFY(pagina->erro()->isVisible());
    QVERIFY(pagina->erro()->text().startsWith(QStringLiteral("Não foi possível abrir o banco de dados: ")));
    QVERIFY(!pagina->carregando()->isVisible());
    QVERIFY(!pagina->cabecalho()->isVisible());
  }

  void avisoSemNode() {
    TelaTreino& t = *tela;
    t.montar();
    QVERIFY(!t.pagina->avisoNode()->isVisible());
    // Without Node.js on the search path the start-up finds no version.
    const QByteArray caminho = qgetenv("PATH");
    // Same page, second mounting: the first one, with the normal path, proves that the notice is
    // absent by default. The path is restored before the checks, which may leave the function
    // early.
    qputenv("PATH", t.amb.pasta.path().toUtf8());
    t.montar();
    qputenv("PATH", caminho);
    TreinoPage& p = *t.pagina;
    QCOMPARE(t.c().versaoNode(), std::nullopt);
    QVERIFY(p.avisoNode()->isVisible());
    QCOMPARE(p.avisoNode()->findChild<QLabel*>()->text(), AvisoNode::texto);
    // Between the header and the exercise area; the rest is as usual.
    const int topoAviso = p.avisoNode()->mapTo(&p, QPoint()).y();
    // Both edges are converted to the page's coordinates, since the widgets may have different
    // parents and their own y values could not be compared.
    QVERIFY(p.cabecalho()->mapTo(&p, QPoint(0, p.cabecalho()->height())).y() <= topoAviso);
    QVERIFY(topoAviso + p.avisoNode()->height() <= p.telaBoot()->mapTo(&p, QPoint()).y());
    QVERIFY(p.baralho()->isVisible());
  }

  void cabecalhoSegueOControlador() {
    TelaTreino& t = *tela;
    t.montar();
    Cabecalho& cab = *t.pagina->cabecalho();
    // With nothing stored, the four concepts of the basic catalogue all count as pending, and all
    // four sit in the first band.
    QCOMPARE(cab.pendentes()->numero(), 4);
    QCOMPARE(cab.faixa(0)->numero(), 4);
    QCOMPARE(cab.relogio()->text(), QStringLiteral("hoje"));
    QCOMPARE(cab.som()->text(), QStringLiteral("♪ Som ligado"));

    cab.som()->click();
    QTRY_COMPARE(cab.som()->text(), QStringLiteral("♪ Som desligado"));
    cab.avancar()->click();
    QTRY_COMPARE(cab.relogio()->text(), QStringLiteral("+1 d"));
    cab.avancar()->click();
    QTRY_COMPARE(cab.relogio()->text(), QStringLiteral("+2 d"));
  }

  void zerarPedeSegundoClique() {
    TelaTreino& t = *tela;
    // The state is built by a lambda called on the spot, because its fields are set one by one
    // after construction. Two repetitions give the reset something visible to erase.
    t.amb.preparar({[] {
      EstadoMemoria e(QStringLiteral("somar"));
      e.repeticoes = 2;
      e.estabilidade = 5;
      e.proximaRevisao = AmbienteTreino::inicioDoRelogio + 5 * 86'400'000LL;
      return e;
    }()});
    t.montar();
    BotaoConfirmar& zerar = *t.pagina->cabecalho()->zerar();
    // Looks the state up again at each call, so that it reports the controller's current data and
    // not a copy from before the reset.
    const auto repeticoes = [&] { return t.c().estados().at(QStringLiteral("somar")).repeticoes; };
    QCOMPARE(repeticoes(), 2);

    zerar.click();
    QCOMPARE(zerar.text(), QStringLiteral("Clique de novo para zerar"));
    QCOMPARE(repeticoes(), 2);
    // Four seconds later it is back at rest; the wait is shortened here.
    auto* prazo = zerar.findChild<QTimer*>();
    QCOMPARE(prazo->interval(), 4000);
    // Changing the interval of a running timer restarts it, so the button goes back to rest about
    // 10 ms from here. The real 4000 ms were checked just before.
    prazo->setInterval(10);
    QTRY_COMPARE(zerar.text(), QStringLiteral("Zerar progresso"));
    QCOMPARE(repeticoes(), 2);

    // The two clicks follow each other without a return to the event loop, so the timer, now much
    // shorter, cannot fire between them and cancel the confirmation.
    zerar.click();
    zerar.click();
    QTRY_COMPARE(repeticoes(), 0);
    QCOMPARE(zerar.text(), QStringLiteral("Zerar progresso"));
  }

  void nivelFiltraOBaralho_data() {
    QTest::addColumn<std::optional<Nivel>>("nivel");
    QTest::addColumn<QStringList>("ids");
    const std::optional<Nivel> todos;
    QTest::newRow("Todos: every concept, by level")
        << todos << QStringList{"somar", "eco", "caixa", "ultimo", "extra0", "extra1"};
    QTest::newRow("iniciante only") << std::optional(Nivel::iniciante) << QStringList{"somar", "eco"};
    QTest::newRow("intermediario only") << std::optional(Nivel::intermediario) << QStringList{"caixa"};
  }

  void nivelFiltraOBaralho() {
    TelaTreino& t = *tela;
    QFETCH(std::optional<Nivel>, nivel);
    QFETCH(QStringList, ids);
    // Start from another filter, so that every row is a change.
    t.amb.preparar({}, {{QStringLiteral("nivel"), QStringLiteral("avancado")}});
    t.montar(catalogoDaTela(2));
    SeletorNivel& seletor = *t.pagina->cabecalho()->seletor();
    QVERIFY(seletor.opcao(Nivel::avancado)->selecionada());
    // The counts ignore the active filter: 2 iniciante, 1 intermediario and 3 avancado make 6,
    // although the deck starts out filtered to avancado.
    QCOMPARE(seletor.opcao(std::nullopt)->text(), QStringLiteral("Todos 6"));
    QCOMPARE(seletor.opcao(Nivel::avancado)->text(), QStringLiteral("Avançado 3"));

    seletor.opcao(nivel)->click();
    QTRY_COMPARE(t.c().nivel(), nivel);
    QTRY_VERIFY(seletor.opcao(nivel)->selecionada());
    QVERIFY(!seletor.opcao(Nivel::avancado)->selecionada());
    QCOMPARE(idsDoBaralho(*t.pagina->baralho()), ids);
  }

  void cartas_data() {
    QTest::addColumn<int>("repeticoes");
    QTest::addColumn<QString>("volta");
    QTest::addColumn<QString>("resumo");
    QTest::addColumn<double>("preenchimento");
    QTest::newRow("never reviewed") << 0 << "nunca visto"
                                    << "—" << 0.0;
    // The fill is logarithmic: log 121 / log 1441 is about 0.66. 121 is 5 · 24 + 1, the five days
    // in hours plus one.
    QTest::newRow("reviewed, 5 days of stability")
        << 2 << "volta em 5 d"
        << "S 5,0 d · nota 85" << std::log(121.0) / std::log(1441.0);
  }

  void cartas() {
    TelaTreino& t = *tela;
    QFETCH(int, repeticoes);
    QFETCH(QString, volta);
    QFETCH(QString, resumo);
    QFETCH(double, preenchimento);
    EstadoMemoria e(QStringLiteral("eco"));
    // With 0 repetitions the state is still stored, its other fields left as constructed. The card
    // must then read as never seen, even though a record exists.
    e.repeticoes = repeticoes;
    if (repeticoes > 0) {
      e.estabilidade = 5;
      e.ultimaNota = 85;
      e.proximaRevisao = AmbienteTreino::inicioDoRelogio + 5 * 86'400'000LL;
    }
    t.amb.preparar({e});
    t.montar();
    const CartaBaralho& c = *carta(*t.pagina->baralho(), QStringLiteral("eco"));
    QCOMPARE(c.textoVolta(), volta);
    QCOMPARE(c.textoResumo(), resumo);
    QVERIFY(std::abs(c.preenchimento() - preenchimento) < 1e-9);
    QCOMPARE(c.width(), CartaBaralho::largura);
  }

  void cartaAbertaAbreOutraVariacao() {
    TelaTreino& t = *tela;
    t.montar();
    t.ativar();
    const auto antes = t.c().sessao();
    CartaBaralho& aberta = *carta(*t.pagina->baralho(), antes->conceito.id);
    QVERIFY(aberta.aberta());
    QVERIFY(!carta(*t.pagina->baralho(), QStringLiteral("ultimo"))->aberta());
    // Press and release fall on the same point, so the card takes them as a click and not as a
    // drag. The new session is there when the call returns.
    QTest::mouseClick(&aberta, Qt::LeftButton);
    const auto depois = t.c().sessao();
    QVERIFY(depois != antes);
    QCOMPARE(depois->conceito.id, antes->conceito.id);
    QVERIFY(depois->semente != antes->semente);
    QCOMPARE(depois->fase, FaseSessao::aguardando);
    // The same card object is still in the deck after the change of session, and it is still the
    // open one.
    QVERIFY(aberta.aberta());
  }

  void setasRodaEArrasto() {
    TelaTreino& t = *tela;
    t.montar(catalogoDaTela(6));
    Baralho& b = *t.pagina->baralho();
    QScrollBar& barra = *b.rolagem();
    // The steps below rely on this range: one click must fit whole, and a second must be cut short
    // by the end of the strip.
    QVERIFY(barra.maximum() > Baralho::passoSetas && barra.maximum() < 2 * Baralho::passoSetas);

    // The arrows glide by 714 points, and never past the end.
    b.direita()->click();
    QVERIFY(b.animando());
    QTRY_VERIFY(!b.animando());
    QCOMPARE(barra.value(), Baralho::passoSetas);
    b.direita()->click();
    QTRY_VERIFY(!b.animando());
    QCOMPARE(barra.value(), barra.maximum());
    b.direita()->click();
    // At the end there is nowhere left to go, so the click must not even start an animation.
    QVERIFY(!b.animando());
    QCOMPARE(barra.value(), barra.maximum());
    b.esquerda()->click();
    QTRY_VERIFY(!b.animando());
    QCOMPARE(barra.value(), barra.maximum() - Baralho::passoSetas);

    // A vertical wheel moves the strip sideways at once, within the ends.
    barra.setValue(100);
    // Turning down moves right by the same amount: 100 + 120 = 220. The next turn would give 220 -
    // 240 = -20 and is held at 0, which is also where the drag below starts.
    rodaVertical(b.cartas().front(), -120);
    QCOMPARE(barra.value(), 220);
    rodaVertical(b.cartas().front(), 240);
    QCOMPARE(barra.value(), 0);

    // Dragging a card moves the strip and opens nothing. The card moves with the strip, so each
    // point is worked out against the page, which stays put.
    const auto sessao = t.c().sessao();
    CartaBaralho* alvo = b.cartas().at(3);
    const QPoint inicio = alvo->mapTo(t.pagina, alvo->rect().center());
    const auto naCarta = [&](int dx) { return alvo->mapFrom(t.pagina, inicio - QPoint(dx, 0)); };
    QTest::mousePress(alvo, Qt::LeftButton, {}, naCarta(0));
    for (int dx = 20; dx <= 200; dx += 20)
      QTest::mouseMove(alvo, naCarta(dx));
    QTest::mouseRelease(alvo, Qt::LeftButton, {}, naCarta(200));
    // The full 200 points arrive, so nothing is lost to the distance that tells a drag from a
    // click. The unchanged session shows that the release was not taken as a click.
    QCOMPARE(barra.value(), 200);
    QCOMPARE(t.c().sessao(), sessao);
  }

  void bootNaAreaDoExercicio() {
    TelaTreino& t = *tela;
    t.montar();
    TreinoPage& p = *t.pagina;
    TelaBoot* boot = p.telaBoot();
    QVERIFY(boot);
    QVERIFY(boot->isVisible());
    QCOMPARE(boot->sessao(), t.c().sessao());
    QVERIFY(!p.painelEditor()->isVisible());

    t.c().iniciarAtividade();
    // Starting the activity keeps the same boot screen; only concluding the boot of the current
    // session removes it and reveals the two panels.
    QCOMPARE(p.telaBoot(), boot);
    t.c().concluirBoot(t.c().sessao());
    QVERIFY(!p.telaBoot());
    QVERIFY(p.painelEditor()->isVisible());
    QVERIFY(p.painelValidador()->isVisible());
    // 11 : 10, 14 points apart.
    const int editor = p.painelEditor()->width();
    const int validador = p.painelValidador()->width();
    // Cross-multiplying avoids fractions. Each width may be off by one pixel from rounding, which
    // adds up to at most 10 + 11 = 21.
    QVERIFY(std::abs(editor * 10 - validador * 11) <= 21);
    // right() is the last column inside the widget, x + width - 1, hence the extra 1: a panel
    // ending at column 549 and another starting at 564 are 14 apart.
    QCOMPARE(p.painelValidador()->x() - p.painelEditor()->geometry().right() - 1, 14);

    // A new exercise gets a new boot screen.
    t.c().abrir(&t.c().catalogo().front());
    QVERIFY(p.telaBoot());
    QCOMPARE(p.telaBoot()->sessao(), t.c().sessao());
    const TelaBoot* segunda = p.telaBoot();
    // Opening the concept that is already open still counts as a new exercise.
    t.c().abrir(&t.c().catalogo().front());
    QVERIFY(p.telaBoot() != segunda);
  }

  void temaTrocadoDuranteOUso() {
    TelaTreino& t = *tela;
    t.montar();
    t.ativar();
    construirTema(*qApp, Brilho::escuro);
    const Paleta& p = Paleta::escura();
    const auto titulo = t.pagina->cabecalho()->findChildren<Rotulo*>();
    const auto treino = std::find_if(titulo.begin(), titulo.end(),
                                     [](const Rotulo* r) { return r->text() == QStringLiteral("Treino"); });
    QVERIFY(treino != titulo.end());
    QCOMPARE((*treino)->palette().color(QPalette::WindowText), p.texto);
    // The statement is rich text with colours written into it, so a palette change alone would not
    // reach them: the text has to be made again. The next check makes sure that no light colour is
    // left behind.
    QVERIFY(t.pagina->painelValidador()->tarefa()->enunciado()->text().contains(p.superficieAlt.name()));
    QVERIFY(!t.pagina->painelValidador()->tarefa()->enunciado()->text().contains(
        Paleta::clara().superficieAlt.name()));
    // Checks the way back and also restores the theme that the tests after this one expect.
    construirTema(*qApp, Brilho::claro);
    QCOMPARE((*treino)->palette().color(QPalette::WindowText), Paleta::clara().texto);
  }

  void abrirTreinoEmpilha_data() {
    QTest::addColumn<bool>("comConceito");
    QTest::newRow("to continue training") << false;
    QTest::newRow("on a chosen concept") << true;
  }

  void abrirTreinoEmpilha() {
    TelaTreino& t = *tela;
    QFETCH(bool, comConceito);
    t.montar();
    // Leaves only the bottom screen, so that abrirTreino has to push a page of its own. Going back
    // finishes through the event loop, hence the wait; the push further down is checked at once.
    t.janela->voltar();
    QTRY_COMPARE(t.janela->profundidade(), 1);
    const auto antes = t.c().sessao();
    // The entry with the id "ultimo" is the first of the catalogue; the deck shows it later
    // because it sorts by level.
    const Conceito* ultimo = &t.c().catalogo().front();
    QWidget* inicio = t.janela->currentWidget();
    // Any widget inside the navigator will do as the starting point. A null concept means to go on
    // with the session already open, which must stay the same one.
    TreinoPage* pagina = abrirTreino(inicio, t.c(), comConceito ? ultimo : nullptr);
    QVERIFY(pagina);
    QCOMPARE(t.janela->profundidade(), 2);
    QCOMPARE(t.janela->currentWidget(), pagina);
    if (comConceito)
      QCOMPARE(t.c().sessao()->conceito.id, QStringLiteral("ultimo"));
    else
      QCOMPARE(t.c().sessao(), antes);

    // The back arrow returns to the screen below.
    pagina->findChild<BotaoIcone*>(QStringLiteral("voltar"))->click();
    QTRY_COMPARE(t.janela->profundidade(), 1);
    // Without a widget there is no navigator to push onto, and the result is null.
    QVERIFY(!abrirTreino(nullptr, t.c()));
  }
};

QTEST_MAIN(TesteTreinoPage)
#include "teste_treino_page.moc"
