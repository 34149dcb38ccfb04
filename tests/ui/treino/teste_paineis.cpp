/*
 * Drives the editor and validator panels of a training screen the way a learner would and compares
 * the resulting labels, button states, layout and terminal text with fixed expectations. The
 * fixture holds one screen, replaced between tests; a test seeds saved memory states first if it
 * needs them, then calls montar(), and usually opens a concept through abrirAtivo() before
 * touching a panel. Code goes in through the environment, button clicks start runs, and the
 * controller's session and the widgets are read afterwards. Runs finish asynchronously, so results
 * are read only after a wait, while the busy state must be read before one.
 */
#include "tela_treino.h"

#include "runner/servico_diagnosticos.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/chip.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/editor/code_editor.h"
#include "ui/editor/painel_problemas.h"
#include "ui/treino/cronometro.h"
#include "ui/treino/etiquetas.h"
#include "ui/treino/linha_teste.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/resultado.h"
#include "ui/treino/tarefa.h"
#include "ui/treino/terminal.h"

#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

// 24 × 60 × 60 × 1000. The 64-bit type matters for longer spans: 25 days in milliseconds no longer
// fit a 32-bit int.
constexpr qint64 msPorDia = 86'400'000;

// Lets Qt parse the label's HTML and hands back only the words, so expectations don't depend on
// tags or styling.
QString semMarcacao(const QString& html) {
  QTextDocument d;
  d.setHtml(html);
  return d.toPlainText();
}

// One digit per button, in the fixed order executar, validar, dica, solucao: "1101" means only the
// hint is disabled. The expected strings in the tests depend on this order.
QString estadoDosBotoes(const PainelEditor& e) {
  QString s;
  // A braced list in a range-for needs a single element type, hence the cast of each pointer to
  // the common base.
  for (const QWidget* b :
       {static_cast<const QWidget*>(e.executar()), static_cast<const QWidget*>(e.validar()),
        static_cast<const QWidget*>(e.dica()), static_cast<const QWidget*>(e.solucao())})
    s += b->isEnabled() ? u'1' : u'0';
  return s;
}

} // namespace

// The editor and validator panels driven through the real exercise flow: Node.js runs, the
// diagnostics server, the database.
class TestePaineis : public QObject {
  Q_OBJECT

  std::unique_ptr<TelaTreino> tela;

  // Opens the concept past its boot screen.
  static void abrirAtivo(TelaTreino& t, const QString& id) {
    // abrir() gets the address of the element inside the controller's own catalogue, so the loop
    // variable has to stay a reference. An id that is not there opens nothing.
    for (const Conceito& c : t.c().catalogo())
      if (c.id == id)
        t.c().abrir(&c);
    // Catches an id that matched nothing, when another session is the current one. A failed check
    // returns from this helper only, not from the test that called it.
    QCOMPARE(t.c().sessao()->conceito.id, id);
    t.ativar();
  }

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  // Qt Test calls this before each test function and again before each data row, so no row sees
  // the session, clock or saved states of the previous one.
  void init() { tela = std::make_unique<TelaTreino>(); }
  // Runs after a failed test too, so the old window is gone before the next one is built.
  void cleanup() { tela.reset(); }

  void ocupadoDesabilitaTudo() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    PainelEditor& e = *t.pagina->painelEditor();
    QCOMPARE(estadoDosBotoes(e), QStringLiteral("1111"));
    QVERIFY(!e.girador()->isVisible());

    // click() runs the connected slots before it returns, and nothing below processes events until
    // the wait, so the run cannot finish before the busy state has been checked.
    e.validar()->click();
    QVERIFY(t.c().ocupado());
    QCOMPARE(estadoDosBotoes(e), QStringLiteral("0000"));
    QVERIFY(e.girador()->isVisible());
    QVERIFY(e.girador()->girando());

    // Keeps the event loop turning while Node.js runs; 20 s is the upper limit, not a fixed delay.
    QVERIFY(QTest::qWaitFor([&] { return !t.c().ocupado(); }, 20000));
    // The starter code fails: the exercise stays open.
    QCOMPARE(estadoDosBotoes(e), QStringLiteral("1111"));
    QVERIFY(!e.girador()->isVisible());
    QCOMPARE(t.pagina->painelValidador()->contagem()->text(), QStringLiteral("0/2 testes"));
  }

  void dicaAbreACaixa() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    PainelEditor& e = *t.pagina->painelEditor();
    Tarefa& tarefa = *t.pagina->painelValidador()->tarefa();
    QVERIFY(!tarefa.caixaDica()->isVisible());

    e.dica()->click();
    // Only the third digit drops: taking the hint uses up its own button and leaves the other
    // three enabled.
    QCOMPARE(estadoDosBotoes(e), QStringLiteral("1101"));
    QVERIFY(tarefa.caixaDica()->isVisible());
    // texto() is compared with its backticks and asterisks, that is, the source of the rich text
    // and not its rendering.
    QCOMPARE(tarefa.dica()->texto(), QStringLiteral("Use o operador `+` entre **a** e **b**."));
    // Both positions are relative to the parent widget, so the comparison relies on the box and
    // the statement sharing one.
    QVERIFY(tarefa.caixaDica()->y() >= tarefa.enunciado()->geometry().bottom());
  }

  // The generic `<T>` is the point here: left unescaped in the label's HTML, it would be parsed as
  // a tag and disappear from the plain text.
  void enunciadoComCodigo() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("caixa"));
    QTextDocument d;
    d.setHtml(t.pagina->painelValidador()->tarefa()->enunciado()->text());
    QCOMPARE(d.toPlainText(), QStringLiteral("Escreva  caixa<T>(x: T): T[] , que põe  x  numa lista."));
  }

  void sessaoFechada_data() {
    QTest::addColumn<bool>("solucao");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("volta");
    QTest::addColumn<QString>("rodape");
    QTest::newRow("validated") << false << "2/2 testes"
                               << "100"
                               << "4 · Fácil"
                               << "Volta em 5 d · Médio prazo"
                               << "Próximo card pendente: eco";
    QTest::newRow("solution loaded") << true << "0/2 testes"
                                     << "0"
                                     << "1 · Errei"
                                     << "Volta em 10 min · Curto prazo"
                                     << "Leia a solução no editor e clique em Executar para ver funcionando.";
  }

  void sessaoFechada() {
    QFETCH(bool, solucao);
    QFETCH(QString, contagem);
    QFETCH(QString, nota);
    QFETCH(QString, rating);
    QFETCH(QString, volta);
    QFETCH(QString, rodape);
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    PainelEditor& e = *t.pagina->painelEditor();
    PainelValidador& v = *t.pagina->painelValidador();
    QVERIFY(v.tarefa()->cronometro());
    QVERIFY(v.tarefa()->cronometro()->contando());
    // The second test is the hidden one, so its line is incomplete until the session closes; the
    // loop further down expects it complete in both rows.
    QVERIFY(!v.linhas().at(1)->completo());
    QVERIFY(!v.resultado()->isVisible());
    *t.amb.relogio += 75'000;

    // The solution button needs two clicks: the first only arms it, which the check between them
    // proves by finding the session still open.
    if (solucao) {
      e.solucao()->click();
      QCOMPARE(t.c().sessao()->fechamento, std::nullopt);
      e.solucao()->click();
    } else {
      t.amb.digitar(QStringLiteral("function somar(a, b) {\n  return a + b;\n}\n"));
      t.clicarEsperar(e.validar());
    }
    QTRY_VERIFY(t.c().sessao()->fechamento);

    // A closed session leaves only Executar enabled, whether it was solved or given up.
    QCOMPARE(estadoDosBotoes(e), QStringLiteral("1000"));
    // The stopwatch is removed at closing, not merely stopped: the accessor returns null.
    QVERIFY(!v.tarefa()->cronometro());
    for (const LinhaTeste* l : v.linhas())
      QVERIFY(l->completo());
    QCOMPARE(v.contagem()->text(), contagem);
    Resultado& r = *v.resultado();
    QVERIFY(r.isVisible());
    QCOMPARE(r.nota()->text(), nota);
    QCOMPARE(r.rating()->text(), rating);
    QCOMPARE(semMarcacao(r.volta()->text()), volta);
    // The 75'000 ms added to the clock before the answer are 75 s, shown as 01:15. Loading the
    // solution counts neither as a failed validation nor as a hint, so the two rows differ only in
    // stability and difficulty.
    QCOMPARE(r.pares(), (QStringList{"tempo 01:15", "validações falhas 0", "dica não",
                                     solucao ? "estabilidade 0,2 h" : "estabilidade 5,0 d",
                                     solucao ? "dificuldade 7,0" : "dificuldade 3,5"}));
    QCOMPARE(r.rodape()->text(), rodape);

    // The free run still works on a closed exercise.
    t.clicarEsperar(e.executar());
    QCOMPARE(t.c().terminal().front().texto, QStringLiteral("$ node somar.js"));
  }

  void janelaBaixaNaoSobrepoe() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    PainelEditor& e = *t.pagina->painelEditor();
    // The open hint and the result of a closed session both claim height, which makes the short
    // window a real squeeze.
    e.dica()->click();
    e.solucao()->click();
    e.solucao()->click();
    QTRY_VERIFY(t.c().sessao()->fechamento);
    // Short: the terminal gives up height, nothing overlaps.
    t.janela->resize(1100, 640);
    PainelValidador& v = *t.pagina->painelValidador();
    // Climbs three parents from the task to the widget stacked above the terminal. Another wrapper
    // in between would make this point at the wrong widget.
    const QWidget* lista = v.tarefa()->parentWidget()->parentWidget()->parentWidget();
    QTRY_VERIFY(v.resultado()->isVisible() && v.resultado()->height() > 0);
    // QRect::bottom() is y + height − 1, so a list at y 0 with height 200 ends at 199 and the
    // terminal must start at 200: no gap and no overlap.
    QCOMPARE(lista->geometry().bottom() + 1, v.terminal()->y());
    QVERIFY(lista->height() >= PainelValidador::alturaMinimaLista);
    QVERIFY(v.terminal()->height() >= Terminal::alturaMinima);
    QCOMPARE(v.terminal()->geometry().bottom() + 1, v.resultado()->y());
    // The result keeps the full height its wrapped text needs at the current width; the terminal
    // is what shrinks.
    QVERIFY(v.resultado()->height() >= v.resultado()->heightForWidth(v.resultado()->width()));
  }

  void faixaAnteriorNoResultado_data() {
    QTest::addColumn<int>("repeticoes");
    QTest::addColumn<QString>("revisao");
    QTest::addColumn<QString>("volta");
    QTest::newRow("curto to medio names the old band") << 1 << "revisão 2"
                                                       << "Volta em 2 d · Médio prazo (era curto prazo)";
    QTest::newRow("a new concept's first band has no note") << 0 << ""
                                                            << "Volta em 5 d · Médio prazo";
  }

  void faixaAnteriorNoResultado() {
    QFETCH(int, repeticoes);
    QFETCH(QString, revisao);
    QFETCH(QString, volta);
    TelaTreino& t = *tela;
    // With one repetition the concept has stability 0.5 and a last score of 70, and the coming
    // review is number 2; with zero it counts as new. The review falls due exactly at the clock's
    // start.
    EstadoMemoria e(QStringLiteral("somar"));
    e.repeticoes = repeticoes;
    e.estabilidade = repeticoes ? 0.5 : 0;
    e.ultimaNota = repeticoes ? std::optional<qint64>(70) : std::nullopt;
    e.proximaRevisao = AmbienteTreino::inicioDoRelogio;
    // Saved states must be in place before montar(), which builds the screen from them.
    t.amb.preparar({e});
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    Tarefa& tarefa = *t.pagina->painelValidador()->tarefa();
    // A hidden chip is read as an empty string, so one column covers both its text and its
    // absence.
    QCOMPARE(tarefa.chipRevisao()->isVisible() ? tarefa.chipRevisao()->texto() : QString(), revisao);
    QCOMPARE(tarefa.chipFaixa()->texto(),
             repeticoes ? QStringLiteral("Curto prazo") : QStringLiteral("Novo"));

    t.amb.digitar(QStringLiteral("function somar(a, b) {\n  return a + b;\n}\n"));
    t.clicarEsperar(t.pagina->painelEditor()->validar());
    QTRY_VERIFY(t.c().sessao()->fechamento);
    QCOMPARE(semMarcacao(t.pagina->painelValidador()->resultado()->volta()->text()), volta);
  }

  void testeOculto_data() {
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QStringList>("oculto");
    QTest::newRow("pending: only its place") << "" << QStringList{"Teste oculto"};
    // Returning 3 for any input makes the hidden call somar(20, 22) fail, and a failure reveals
    // its input, expected and received values.
    QTest::newRow("failed: shown in full before the end")
        << "return 3;" << QStringList{"somar(20, 22)", "esperado: 42", "recebido: 3"};
    // 20 + 22 is 42, so the hidden call gets the right answer, while the wrong 0 for a sum of 3
    // keeps the validation from succeeding.
    QTest::newRow("passed: still hidden") << "return a + b === 3 ? 0 : a + b;" << QStringList{"Teste oculto"};
  }

  void testeOculto() {
    QFETCH(QString, corpo);
    QFETCH(QStringList, oculto);
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    if (!corpo.isEmpty()) {
      t.amb.digitar(QStringLiteral("function somar(a, b) {\n  %1\n}\n").arg(corpo));
      t.clicarEsperar(t.pagina->painelEditor()->validar());
      // The session has to be open here: closing completes the lines, which would reveal the
      // hidden test for another reason.
      QCOMPARE(t.c().sessao()->fechamento, std::nullopt);
    }
    const auto& linhas = t.pagina->painelValidador()->linhas();
    QVERIFY(linhas.at(0)->completo());
    QCOMPARE(linhas.at(1)->textos(), oculto);
  }

  // The empty function prints nothing, and the line shows a placeholder in place of a blank
  // received output.
  void nadaImpresso() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("eco"));
    t.amb.digitar(QStringLiteral("function eco(x) {}\n"));
    t.clicarEsperar(t.pagina->painelEditor()->validar());
    QCOMPARE(t.pagina->painelValidador()->linhas().at(0)->textos(),
             (QStringList{"eco(\"oi\")", "saída esperada:", "oi", "saída recebida:", "(nada impresso)"}));
  }

  void terminalDigita() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    Terminal& terminal = *t.pagina->painelValidador()->terminal();
    QCOMPARE(terminal.visiveis(), 1);
    QList<int> vistos;
    // Slots run in the order they were connected. The expected first value of 3 relies on the
    // terminal's own slot advancing the count before this one records it.
    connect(terminal.findChild<QTimer*>(), &QTimer::timeout, this, [&] { vistos << terminal.visiveis(); });
    t.amb.digitar(QStringLiteral(
        "function somar(a, b) {}\nfor (let i = 1; i <= 44; i++) console.log('linha ' + i);\n"));
    t.clicarEsperar(t.pagina->painelEditor()->executar());
    QCOMPARE(t.c().terminal().size(), 45u);
    QTRY_VERIFY(!terminal.digitando());
    QList<int> esperado;
    // Three lines appear per tick, so 45 lines give 3, 6, … 45: fifteen ticks.
    for (int n = 3; n <= 45; n += 3)
      esperado << n;
    QCOMPARE(vistos, esperado);
    QCOMPARE(terminal.texto().split(u'\n').size(), 45);
    // The terminal follows its output down to the summary line.
    const QScrollBar* barra = terminal.findChild<QTextEdit*>()->verticalScrollBar();
    // Without overflow both value and maximum would be 0 and the next check would prove nothing.
    QVERIFY(barra->maximum() > 0);
    QCOMPARE(barra->value(), barra->maximum());

    // The same lines again are still a new list: the typing starts over.
    vistos.clear();
    t.clicarEsperar(t.pagina->painelEditor()->executar());
    // By the time the wait returns, typing may be under way or already have ticked; either shows
    // that it restarted.
    QVERIFY(terminal.digitando() || !vistos.isEmpty());
    QTRY_VERIFY(!terminal.digitando());
    QCOMPARE(vistos.size(), 15);
  }

  void terminalSoMostraOCursorComFoco_data() {
    QTest::addColumn<bool>("clicado");
    QTest::newRow("clicked: the caret shows until the focus leaves") << true;
    QTest::newRow("passed over by Tab: no caret") << false;
  }

  void terminalSoMostraOCursorComFoco() {
    QFETCH(bool, clicado);
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    // Qt gives keyboard focus only to widgets of the active window.
    QApplication::setActiveWindow(t.janela.get());
    auto* texto = t.pagina->painelValidador()->terminal()->findChild<QTextEdit*>();
    // A cursor width of 0 is how the caret is hidden.
    QCOMPARE(texto->cursorWidth(), 0);
    if (clicado) {
      QTest::mouseClick(texto->viewport(), Qt::LeftButton);
      QTRY_VERIFY(texto->hasFocus());
      QVERIFY(texto->cursorWidth() > 0);
      t.pagina->painelEditor()->editor()->setFocus(Qt::MouseFocusReason);
    } else {
      BotaoConfirmar* solucao = t.pagina->painelEditor()->solucao();
      solucao->setFocus(Qt::TabFocusReason);
      // Wherever Tab lands from here, the terminal's text must not be holding the focus.
      QTest::keyClick(solucao, Qt::Key_Tab);
    }
    QTRY_VERIFY(!texto->hasFocus());
    QCOMPARE(texto->cursorWidth(), 0);
  }

  void diagnosticosNoCabecalho() {
    TelaTreino& t = *tela;
    t.montar(catalogoDaTela(), AmbienteTreino::Diagnosticos::reais);
    abrirAtivo(t, QStringLiteral("caixa"));
    PainelEditor& e = *t.pagina->painelEditor();
    QCOMPARE(e.arquivo()->text(), QStringLiteral("caixa.ts"));
    QVERIFY(e.linguagem()->isVisible());
    QCOMPARE(e.linguagem()->linguagem(), Linguagem::ts);
    // The two errors are the string assigned to a number and the string returned where T[] is
    // declared; `n` is never read, which gives the warning.
    t.amb.digitar(
        QStringLiteral("function caixa<T>(x: T): T[] {\n  const n: number = 'a';\n  return 'x';\n}\n"));
    QTRY_VERIFY_WITH_TIMEOUT(e.erros()->isVisible(), 20000);
    QCOMPARE(e.erros()->texto(), QStringLiteral("2 erros"));
    // The unused constant is a warning.
    QVERIFY(e.avisos()->isVisible());
    QCOMPARE(e.avisos()->texto(), QStringLiteral("1 aviso"));
  }

  void servicoDeDiagnosticosIndisponivel() {
    TelaTreino& t = *tela;
    t.montar();
    abrirAtivo(t, QStringLiteral("somar"));
    PainelProblemas& problemas = *t.pagina->painelEditor()->problemas();
    t.amb.digitar(QStringLiteral("function somar(a, b) {\n  return a - b;\n}\n"));
    // montar() without the real diagnostics leaves the service unavailable, and the panel must
    // show the controller's reason word for word.
    const std::optional<QString> motivo = t.c().diagnosticos().indisponivel();
    QVERIFY(motivo && !motivo->isEmpty());
    QVERIFY(problemas.isVisible());
    QCOMPARE(problemas.findChild<QLabel*>()->text(), *motivo);

    // Without an exercise there is nothing to check, and nothing to say about it.
    t.c().abrir(nullptr);
    QVERIFY(!problemas.isVisible());
  }

  void semSessao() {
    TelaTreino& t = *tela;
    std::vector<EstadoMemoria> estados;
    for (const QString id : {"ultimo", "somar", "caixa", "eco"}) {
      EstadoMemoria e(id);
      e.repeticoes = 1;
      e.estabilidade = 5;
      // Each concept has been seen once and is due later, so nothing is pending and no session
      // opens. eco comes back in 3 days and the others in 5; the message must name the nearest, 3
      // d.
      e.proximaRevisao = AmbienteTreino::inicioDoRelogio + (id == QStringLiteral("eco") ? 3 : 5) * msPorDia;
      estados.push_back(e);
    }
    t.amb.preparar(estados);
    t.montar();
    QCOMPARE(t.c().sessao(), nullptr);
    PainelEditor& e = *t.pagina->painelEditor();
    PainelValidador& v = *t.pagina->painelValidador();
    QVERIFY(v.vazio()->isVisible());
    QVERIFY(!v.contagem()->isVisible());
    QCOMPARE(v.proximaRevisao()->text(),
             QStringLiteral("Próxima revisão em 3 d. Use “Avançar 1 dia” para simular o tempo passando, ou "
                            "escolha um conceito no baralho."));
    QCOMPARE(estadoDosBotoes(e), QStringLiteral("0000"));
    QVERIFY(e.editor()->somenteLeitura());
    QCOMPARE(e.arquivo()->text(), QStringLiteral("—"));
    QVERIFY(!e.linguagem()->isVisible());
  }
};

// Supplies main(), with the application object that initTestCase() themes. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestePaineis)
#include "teste_paineis.moc"
