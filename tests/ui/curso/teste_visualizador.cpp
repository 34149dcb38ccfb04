/*
 * Exercises the visualiser as a widget in a real window, with mouse clicks and key events, and
 * checks that its controls, narration, panels, console and code view follow its state. A Tela
 * holds the window and the callback counters, and gives short access to the state and the
 * controls. Tests that send input first wait for the window to be exposed, and keyboard tests then
 * put the focus inside the visualiser. Moves made directly on the state serve to reach a starting
 * step or to change what the views must show.
 */
#include "roteiros_teste.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/pastilha.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/deslizador.h"
#include "ui/curso/narracao.h"
#include "ui/curso/vista_codigo.h"
#include "ui/curso/vista_console.h"
#include "ui/curso/vista_paineis.h"
#include "ui/curso/visualizador.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <map>
#include <memory>

namespace {

enum class Ponta { inicio, fim };

// A visualiser in a window of its own, counting its callbacks.
struct Tela {
  int passagens = 0;
  int terminos = 0;
  // Owns the visualiser too, as its parent, so v is never deleted by hand. It comes after the
  // counters, which therefore outlive the callbacks that write to them.
  std::unique_ptr<QWidget> janela;
  Visualizador* v = nullptr;

  // The callbacks capture this, so a Tela has to stay where it was built.
  explicit Tela(EstadoVisualizador::Fonte fonte = geradorDe(QStringLiteral("tipos"))) {
    janela = std::make_unique<QWidget>();
    janela->resize(1100, Visualizador::altura);
    v = new Visualizador(
        std::move(fonte), [this] { ++passagens; }, [this] { ++terminos; }, janela.get());
    // The window has no layout, so the visualiser is sized by hand to fill it.
    v->setGeometry(0, 0, 1100, Visualizador::altura);
    // Shown after the visualiser is created, so that the child appears with its parent; a child
    // added to a window already visible would stay hidden until shown itself.
    janela->show();
  }

  EstadoVisualizador& e() { return v->estado(); }
  ControlesVisualizador& controles() { return *v->controles(); }

  // A click on the code, as a user gives the visualiser the keyboard.
  void focar() {
    // The click lands on the code view, but the focus must end on the visualiser itself. The check
    // retries because the window may become active a little later.
    QTest::mouseClick(v->codigo(), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_COMPARE(QApplication::focusWidget(), v);
  }
};

} // namespace

class TesteVisualizador : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }

  void pontas_data() {
    QTest::addColumn<Ponta>("ponta");
    QTest::newRow("first step") << Ponta::inicio;
    QTest::newRow("last step") << Ponta::fim;
  }

  // At each end its arrow button is disabled and its arrow key does nothing.
  void pontas() {
    QFETCH(Ponta, ponta);
    Tela t;
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    t.focar();
    const int ultimo = t.e().totalPassos() - 1;
    // A new state already stands on the first step, so only the other end needs a move.
    if (ponta == Ponta::fim)
      t.e().irPara(ultimo);
    const int antes = t.e().passoAtual();
    // Read after the move to the end, whose own pass must not count.
    const int passagens = t.passagens;
    // At the first step the dead button is the previous one and the live one is next; at the last
    // step they swap.
    BotaoIcone* morto = ponta == Ponta::inicio ? t.controles().anterior() : t.controles().proximo();
    BotaoIcone* vivo = ponta == Ponta::inicio ? t.controles().proximo() : t.controles().anterior();
    QVERIFY(!morto->isEnabled());
    QVERIFY(vivo->isEnabled());
    QTest::mouseClick(morto, Qt::LeftButton);
    QTest::keyClick(t.v, ponta == Ponta::inicio ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(t.e().passoAtual(), antes);
    QCOMPARE(t.passagens, passagens);
    // The opposite key moves one step inwards, to 1 or to the one before the last, where both
    // arrows have somewhere to go.
    QTest::keyClick(t.v, ponta == Ponta::inicio ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(t.e().passoAtual(), ponta == Ponta::inicio ? 1 : ultimo - 1);
    QVERIFY(t.controles().anterior()->isEnabled());
    QVERIFY(t.controles().proximo()->isEnabled());
  }

  // Space on the last step starts over: step 2 of N at once, then on by itself.
  void espacoNoFimRecomeca() {
    Tela t;
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    t.focar();
    // At 2x the automatic step comes sooner, well within the wait of 4000 ms below.
    QTest::mouseClick(t.controles().velocidade(), Qt::LeftButton);
    QCOMPARE(t.controles().velocidade()->text(), QStringLiteral("2x"));
    t.e().irPara(t.e().totalPassos() - 1);
    QTest::keyClick(t.v, Qt::Key_Space);
    QCOMPARE(t.e().passoAtual(), 1);
    // The counter is one-based: step index 1 reads as 2/N.
    QCOMPARE(t.v->narracao()->contador()->texto(), QStringLiteral("2/%1").arg(t.e().totalPassos()));
    QVERIFY(t.e().tocando());
    // The button names what the next press will do, so it offers the pause while playing.
    QCOMPARE(t.controles().tocar()->toolTip(), QStringLiteral("Pausar (espaço)"));
    QCOMPARE(t.controles().tocar()->icone(), QStringLiteral("pause"));
    QTRY_COMPARE_WITH_TIMEOUT(t.e().passoAtual(), 2, 4000);
    QVERIFY(t.e().tocando());
    QTest::keyClick(t.v, Qt::Key_Space);
    QVERIFY(!t.e().tocando());
    QCOMPARE(t.controles().tocar()->toolTip(), QStringLiteral("Executar (espaço)"));
  }

  // The keys act wherever the focus is inside the visualiser, its own controls included: a
  // focused button does not take Space as a press, nor the arrows as moves of the focus.
  void teclasComFoco_data() {
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("passo");
    QTest::addColumn<bool>("tocando");
    const QString focos[] = {QStringLiteral("visualizador"), QStringLiteral("recomecar"),
                             QStringLiteral("anterior"),     QStringLiteral("tocar"),
                             QStringLiteral("proximo"),      QStringLiteral("deslizador"),
                             QStringLiteral("velocidade"),   QStringLiteral("novosDados")};
    // From step 3 of the script, paused.
    const std::tuple<const char*, int, int, bool> teclas[] = {{"Right", Qt::Key_Right, 3, false},
                                                              {"Left", Qt::Key_Left, 1, false},
                                                              {"Space", Qt::Key_Space, 3, true},
                                                              {"Home", Qt::Key_Home, 0, false},
                                                              {"End", Qt::Key_End, -1, false}};
    // Eight places for the focus and five keys give 40 rows, named like "tocar Space". A step of
    // -1 stands for the last one, since the length of the script is only known once the test has
    // built it.
    for (const QString& foco : focos)
      for (const auto& [nome, tecla, passo, tocando] : teclas)
        QTest::newRow(qPrintable(foco + u' ' + QLatin1String(nome))) << foco << tecla << passo << tocando;
  }

  void teclasComFoco() {
    QFETCH(QString, foco);
    QFETCH(int, tecla);
    QFETCH(int, passo);
    QFETCH(bool, tocando);
    Tela t;
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    // QApplication::focusWidget() only reports a widget of the active window.
    t.janela->activateWindow();
    ControlesVisualizador& c = t.controles();
    const std::map<QString, QWidget*> alvos{
        {QStringLiteral("visualizador"), t.v},          {QStringLiteral("recomecar"), c.recomecar()},
        {QStringLiteral("anterior"), c.anterior()},     {QStringLiteral("tocar"), c.tocar()},
        {QStringLiteral("proximo"), c.proximo()},       {QStringLiteral("deslizador"), c.deslizador()},
        {QStringLiteral("velocidade"), c.velocidade()}, {QStringLiteral("novosDados"), c.novosDados()}};
    QWidget* alvo = alvos.at(foco);
    // A middle step leaves both arrow buttons enabled; a disabled one could not take the focus.
    // From index 2, Right leads to 3 and Left to 1, and Space to 3 as well, because playing
    // advances at once.
    t.e().irPara(2);
    alvo->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), alvo);
    // Kept to notice a button that took the key as a press: Space on novosDados would change the
    // seed, and on velocidade the label.
    const int semente = t.e().semente();
    const QString velocidade = c.velocidade()->text();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla));
    const int esperado = passo < 0 ? t.e().totalPassos() - 1 : passo;
    QCOMPARE(t.e().passoAtual(), esperado);
    QCOMPARE(t.e().tocando(), tocando);
    // Nothing else was pressed, and the focus stayed where it was (or, when its button was
    // disabled by the move, on a neighbour inside the visualiser).
    QCOMPARE(t.e().semente(), semente);
    QCOMPARE(c.velocidade()->text(), velocidade);
    // Home disables the previous button and End the next one, so a focus standing on that button
    // has to move on.
    if (alvo->isEnabled())
      QCOMPARE(QApplication::focusWidget(), alvo);
    else
      QVERIFY(t.v->isAncestorOf(QApplication::focusWidget()));
    if (tecla == Qt::Key_End)
      QCOMPARE(t.terminos, 1);
  }

  // Keys held down repeat; keys with Ctrl or Alt belong to the rest of the screen.
  void teclas() {
    Tela t;
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    t.focar();
    // The last argument marks the event as an auto-repeat, which keyClick does not produce.
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(t.v, &repetida);
    QVERIFY(repetida.isAccepted());
    QCOMPARE(t.e().passoAtual(), 1);
    QKeyEvent comAlt(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    QApplication::sendEvent(t.v, &comAlt);
    // A key event starts out accepted, so this shows that the visualiser explicitly ignored it,
    // which lets Qt offer it to the parent.
    QVERIFY(!comAlt.isAccepted());
    QKeyEvent outra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(t.v, &outra);
    QVERIFY(!outra.isAccepted());
    QCOMPARE(t.e().passoAtual(), 1);
  }

  // The slider goes where it is dragged; at its end it completes, again after going back and forth.
  void deslizadorCompleta() {
    Tela t;
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    Deslizador* d = t.controles().deslizador();
    const int ultimo = t.e().totalPassos() - 1;
    QCOMPARE(d->maximum(), ultimo);
    QTest::mousePress(d, Qt::LeftButton, {}, d->posicaoDe(0));
    QTest::mouseMove(d, d->posicaoDe(3));
    QCOMPARE(t.e().passoAtual(), 3);
    // 30 pixels beyond the last position still means the last step. The release at the same point
    // is no second arrival, so the count is 1.
    QTest::mouseMove(d, d->posicaoDe(ultimo) + QPoint(30, 0));
    QTest::mouseRelease(d, Qt::LeftButton, {}, d->posicaoDe(ultimo) + QPoint(30, 0));
    QCOMPARE(t.e().passoAtual(), ultimo);
    QCOMPARE(t.terminos, 1);
    QTest::mouseClick(t.controles().anterior(), Qt::LeftButton);
    QTest::mouseClick(t.controles().proximo(), Qt::LeftButton);
    QCOMPARE(t.terminos, 2);
    QVERIFY(!t.controles().proximo()->isEnabled());
    // The slider also follows moves made elsewhere: here the buttons brought it back to the end,
    // and the restart below takes it to 0.
    QCOMPARE(d->value(), ultimo);
    QTest::mouseClick(t.controles().recomecar(), Qt::LeftButton);
    QCOMPARE(t.e().passoAtual(), 0);
    QCOMPARE(d->value(), 0);
  }

  void sementes() {
    Tela t(geradorDe(QStringLiteral("filter")));
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    // Away from the first step, so that the return to 0 after new data is visible.
    t.e().irPara(4);
    for (int semente : {2, 3}) {
      QTest::mouseClick(t.controles().novosDados(), Qt::LeftButton);
      QCOMPARE(t.e().semente(), semente);
      QCOMPARE(t.e().roteiro(), roteiroDe(QStringLiteral("filter"), semente));
      QCOMPARE(t.e().passoAtual(), 0);
      // The narration must show the new script's text even when the step index has not changed, as
      // on the second click, which goes from 0 to 0.
      QCOMPARE(t.v->narracao()->texto()->texto(), t.e().roteiro().passos.front().texto);
    }
    Tela outra(geradorDe(QStringLiteral("filter")));
    QCOMPARE(outra.e().roteiro(), roteiroDe(QStringLiteral("filter"), 1));
  }

  void narracao() {
    Tela t(geradorDe(QStringLiteral("for")));
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    Narracao& n = *t.v->narracao();
    const int total = t.e().totalPassos();
    QCOMPARE(n.contador()->texto(), QStringLiteral("1/%1").arg(total));
    // isHidden() asks about the widget itself, whatever the visibility of its parents.
    QVERIFY(n.volta()->isHidden());
    t.e().irPara(2);
    QCOMPARE(n.contador()->texto(), QStringLiteral("3/%1").arg(total));
    // This check returns from the test on failure, so the optional volta is only dereferenced
    // below when the label is shown.
    QVERIFY(!n.volta()->isHidden());
    QCOMPARE(n.volta()->texto(), QStringLiteral("↻ ") + *t.e().passo().volta);
    QCOMPARE(n.texto()->texto(), t.e().passo().texto);
  }

  // What the panels show for each step of a small script.
  void paineis_data() {
    QTest::addColumn<int>("passo");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<QStringList>("console");
    // With nothing printed the console reports its placeholder as a line, not an empty list.
    const QStringList nada{QStringLiteral("(nada impresso ainda)")};
    QTest::newRow("nothing in memory, nothing printed")
        << 0 << QStringList{QStringLiteral("MEMÓRIA")} << true << nada;
    QTest::newRow("inside a call, walking an array")
        << 1
        << QStringList{QStringLiteral("MEMÓRIA"), QStringLiteral("ARRAY lista"),
                       QStringLiteral("PILHA DE CHAMADAS")}
        << false << nada;
    // The array and call stack panels go away with the step that needed them, while the memory
    // panel stays.
    QTest::newRow("back in global, one line printed")
        << 2 << QStringList{QStringLiteral("MEMÓRIA")} << false << QStringList{QStringLiteral("1")};
    QTest::newRow("two lines printed") << 3 << QStringList{QStringLiteral("MEMÓRIA")} << false
                                       << QStringList{QStringLiteral("1"), QStringLiteral("2")};
  }

  void paineis() {
    QFETCH(int, passo);
    QFETCH(QStringList, titulos);
    QFETCH(bool, vazia);
    QFETCH(QStringList, console);
    Tela t(roteiroDeTeste);
    t.e().irPara(passo);
    QCOMPARE(t.v->paineis()->titulos(), titulos);
    QCOMPARE(t.v->paineis()->memoriaVazia(), vazia);
    QCOMPARE(t.v->console()->linhas(), console);
  }

  // The lit lines are the step's; the bubble sits under the last of them, before the next line.
  void bolhaSobAUltimaLinhaAtiva() {
    Tela t(roteiroDeTeste);
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    VistaCodigo& c = *t.v->codigo();
    QCOMPARE(c.linhaDaBolha(), std::nullopt);
    t.e().irPara(1);
    for (int linha = 1; linha <= 5; ++linha)
      QCOMPARE(c.ativa(linha), linha >= 2 && linha <= 4);
    QCOMPARE(c.linhaDaBolha(), 4);
    const QRect bolha = c.retanguloBolha();
    QVERIFY(!bolha.isEmpty());
    QVERIFY(bolha.top() > c.retanguloLinha(4).bottom());
    QVERIFY(bolha.bottom() < c.retanguloLinha(5).top());
    QVERIFY(c.retanguloLinha(3).bottom() < c.retanguloLinha(4).top());
    t.e().irPara(2);
    QCOMPARE(c.linhaDaBolha(), std::nullopt);
    // The gap has closed again. QRect::bottom() is the last pixel row inside the rectangle, so
    // touching lines differ by 1.
    QCOMPARE(c.retanguloLinha(5).top(), c.retanguloLinha(4).bottom() + 1);
  }

  // A step's exact stretch lights only its own characters: from its column on its first line,
  // from the first character on a line it runs through, up to its end column on its last line.
  void trechoDoPasso() {
    const QStringList linhas{QStringLiteral("for (let i = 0; i < 3; i++) {"), QStringLiteral("  total +="),
                             QStringLiteral("    i;"), QStringLiteral("}")};
    const auto passo = [](int k) {
      Passo p;
      if (k == 0) {
        p.trecho = Posicao{1, 17, 1, 22};
      } else if (k == 1) {
        p.linha = 2;
        p.ate = 3;
        p.trecho = Posicao{2, 3, 3, 7};
      }
      return p;
    };
    Tela t(EstadoVisualizador::Sequencia{linhas.join(u'\n'), 3, passo});
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    VistaCodigo& c = *t.v->codigo();
    // The code is monospaced: a stretch is measured in characters.
    const qreal coluna = c.faixaDoTrecho(1)->second / 21;
    const auto emColunas = [&](int linha) -> std::optional<std::pair<int, int>> {
      const auto f = c.faixaDoTrecho(linha);
      if (!f)
        return std::nullopt;
      return std::pair{qRound(f->first / coluna), qRound(f->second / coluna)};
    };
    using Faixa = std::optional<std::pair<int, int>>;
    QCOMPARE(emColunas(1), Faixa(std::pair{16, 21}));
    QCOMPARE(emColunas(2), Faixa());
    t.e().irPara(1);
    QCOMPARE(emColunas(1), Faixa());
    // Column 3 is offset 2, and the stretch runs to the end of the 10 characters of the line.
    QCOMPARE(emColunas(2), Faixa(std::pair{2, 10}));
    // The four spaces of indent stay unlit: the stretch starts at the "i" and ends before column
    // 7, which is offset 6.
    QCOMPARE(emColunas(3), Faixa(std::pair{4, 6}));
    QCOMPARE(emColunas(4), Faixa());
    t.e().irPara(2);
    for (int linha = 1; linha <= 4; ++linha)
      QCOMPARE(emColunas(linha), Faixa());
  }

  void resultadoDaBolha_data() {
    QTest::addColumn<QString>("avalia");
    QTest::addColumn<int>("inicio");
    // The start is the index just after the last arrow, its space included: the arrow is at 19, so
    // the result begins at 20 and the word itself at 21.
    QTest::newRow("after the last arrow") << QStringLiteral("nota >= 7 → 8 >= 7 → true") << 20;
    QTest::newRow("one arrow") << QStringLiteral("lista[0] → 3") << 10;
    // With no arrow there is no result; -1 stands for the empty optional through value_or.
    QTest::newRow("no arrow") << QStringLiteral("dobro(4)") << -1;
  }

  void resultadoDaBolha() {
    QFETCH(QString, avalia);
    QFETCH(int, inicio);
    QCOMPARE(inicioDoResultado(avalia).value_or(-1), inicio);
  }

  // Once it is gone, its timer no longer moves anything.
  void nadaDepoisDeDestruido() {
    int passagens = 0;
    auto janela = std::make_unique<QWidget>();
    // The QPointer becomes null when the widget is deleted. Deleting it before its window is
    // allowed, as a QObject removes itself from its parent.
    QPointer<Visualizador> v = new Visualizador(
        geradorDe(QStringLiteral("tipos")), [&] { ++passagens; }, nullptr, janela.get());
    v->estado().trocarVelocidade();
    v->estado().tocar();
    QCOMPARE(passagens, 1);
    QVERIFY(v->estado().agendamento().isActive());
    delete v;
    // Longer than the 1500 ms delay at 2x, so a timer still alive would fire during the wait and
    // raise the count.
    QTest::qWait(1800);
    QCOMPARE(passagens, 1);
  }

  // Covered by another screen it stops playing.
  void pausaQuandoEscondido() {
    Tela t;
    QVERIFY(QTest::qWaitForWindowExposed(t.janela.get()));
    t.e().tocar();
    QVERIFY(t.e().tocando());
    // Hiding the widget directly stands in for another screen covering it; the pending step must
    // go along with the playing flag.
    t.v->hide();
    QVERIFY(!t.e().tocando());
    QVERIFY(!t.e().agendamento().isActive());
  }
};

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(TesteVisualizador)
#include "teste_visualizador.moc"
