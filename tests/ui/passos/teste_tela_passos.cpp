/*
 * Drives the step-by-step screen end to end with synthetic keys and clicks, reaching it from the
 * training editor, from a validated test's row and from a course lesson's example. Each route puts
 * a TelaPassos on top of the Navegador, and its recording runs while events are processed. So the
 * tests check the request first, wait with esperarGravacao, and only then use visualizador() or
 * gravacao(). The training tests share `tela`, renewed around each test, while editarEVisualizar
 * and capturas build windows of their own.
 */
#include "curso/licoes.h"
#include "domain/catalogo/catalogo.h"
#include "editor/codigo_controller.h"
#include "passos/gravacao.h"
#include "runner/servico_diagnosticos.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/pastilha.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/controles_visualizador.h"
#include "ui/curso/curso_page.h"
#include "ui/curso/narracao.h"
#include "ui/curso/vista_console.h"
#include "ui/curso/vista_paineis.h"
#include "ui/curso/visualizador.h"
#include "ui/editor/code_editor.h"
#include "ui/passos/tela_editar_exemplo.h"
#include "ui/passos/tela_passos.h"
#include "ui/tema/paleta.h"
#include "ui/treino/linha_teste.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/tela_treino.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <algorithm>

namespace {

// Milliseconds for a single wait, not for a whole test. The wait ends as soon as its condition
// holds, so a large value costs time only when a recording hangs.
constexpr int prazo = 60000;

// The subtraction is the deliberate mistake: for somar(1, 2), `total` starts at 1 and becomes 1 -
// 2 = -1 instead of 3. chamadaDeUmTeste looks for that -1, so a change here must be carried there.
const QString somarErrado = QStringLiteral("function somar(a, b) {\n  let total = a;\n  total = total - b;\n"
                                           "  return total;\n}\n");

// Waits for the screen's recording to end, shown or failed.
bool esperarGravacao(TelaPassos& tela) {
  // True means only that the recording ended. A failed one ends too, so callers check
  // visualizador() next and print situacao() when it is null.
  return QTest::qWaitFor([&] { return !tela.gravando(); }, prazo);
}

// Null when the top screen is of another type, so callers verify the result before using it.
TelaPassos* telaPassosNoTopo(Navegador& janela) {
  return qobject_cast<TelaPassos*>(janela.currentWidget());
}

QString narracao(Visualizador& v) {
  return v.narracao()->texto()->texto();
}

// The step with the most to see: the longest queue, then the deepest stack, then the most names.
int passoMaisCheio(const Gravacao& g) {
  int melhor = 0;
  size_t nota = 0;
  for (size_t i = 0; i < g.passos.size(); ++i) {
    const PassoGravado& p = g.passos[i];
    // The weights keep the order while the lower counts stay under ten: 1 in the queue, 2 in the
    // stack, 3 boxes and 4 globals score 1234. Ten stack entries weigh as much as one queue entry,
    // which is close enough for choosing a picture.
    const size_t n = p.fila.size() * 1000 + p.pilha.size() * 100 + p.caixas.size() * 10 + p.globais.size();
    // Strictly greater, so the earliest of equally full steps wins. When nothing scores above zero
    // the answer stays 0.
    if (n > nota) {
      nota = n;
      melhor = static_cast<int>(i);
    }
  }
  return melhor;
}

} // namespace

// QtTest runs the private slots in the order they are declared, with init and cleanup around each
// test and around each data row of capturas.
class TesteTelaPassos : public QObject {
  Q_OBJECT

  std::unique_ptr<TelaTreino> tela;

  // Needs montar first, since that creates the controller behind t.c(). The concept is opened
  // before the screen is activated, and the wrong program is typed last, into the open exercise.
  void abrirSomar(TelaTreino& t) {
    // Bound by reference because abrir receives the element's address; a copy made by the loop
    // would be gone after its turn.
    for (const Conceito& c : t.c().catalogo())
      if (c.id == QLatin1String("somar"))
        t.c().abrir(&c);
    t.ativar();
    t.amb.digitar(somarErrado);
  }

private Q_SLOTS:
  // The theme belongs to the whole application. capturas rebuilds it for each row and ends on the
  // dark one, which disturbs no other test because it is declared last.
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  void init() { tela = std::make_unique<TelaTreino>(); }
  // TelaTreino's members are destroyed in reverse order, so the window goes before the environment
  // with the controller that its page was given.
  void cleanup() { tela.reset(); }

  // F6 records the program as written and replays it; the keys move through it; Escape goes back
  // to the editor as it was.
  void programaDoTreino() {
    TelaTreino& t = *tela;
    // montar leaves the diagnostics out by default; a recording needs the real ones, as
    // semVerificador shows from the other side.
    t.montar(catalogoDaTela(), AmbienteTreino::Diagnosticos::reais);
    abrirSomar(t);
    PainelEditor& e = *t.pagina->painelEditor();
    QVERIFY(e.passoAPasso()->isEnabled());
    t.janela->activateWindow();
    // setFocus gives the editor the keyboard only in an active window, and the end of this test
    // expects the focus to come back to that editor.
    QVERIFY(QTest::qWaitForWindowActive(t.janela.get()));
    e.editor()->setFocus();
    QTest::keyClick(e.editor(), Qt::Key_F6);
    TelaPassos* passos = telaPassosNoTopo(*t.janela);
    QVERIFY(passos);
    QCOMPARE(passos->titulo()->text(), QStringLiteral("Passo a passo · somar.js"));
    QCOMPARE(passos->pedido().codigo, somarErrado);
    // Looked at before the wait, while the recording is still under way.
    QVERIFY(passos->girador()->isVisible());
    QVERIFY(esperarGravacao(*passos));
    Visualizador* v = passos->visualizador();
    QVERIFY2(v, qPrintable(passos->situacao()->text()));
    QVERIFY(!v->controles()->novosDados()->isVisible());
    const int total = v->estado().totalPassos();
    // With at least two steps, Right has somewhere to go from step 0.
    QVERIFY(total >= 2);
    QCOMPARE(v->narracao()->contador()->texto(), QStringLiteral("1/%1").arg(total));

    // The window's focus, whether or not the test's window is active.
    QTRY_COMPARE(t.janela->focusWidget(), v);
    QTest::keyClick(v, Qt::Key_End);
    // Steps count from 0 and the counter from 1: with 12 steps, End lands on step 11 and the
    // counter reads 12/12.
    QCOMPARE(v->estado().passoAtual(), total - 1);
    QCOMPARE(v->narracao()->contador()->texto(), QStringLiteral("%1/%1").arg(total));
    QTest::keyClick(v, Qt::Key_Home);
    QCOMPARE(v->estado().passoAtual(), 0);
    QTest::keyClick(v, Qt::Key_Right);
    QCOMPARE(v->estado().passoAtual(), 1);
    QTest::keyClick(v, Qt::Key_Left);
    QCOMPARE(v->estado().passoAtual(), 0);

    QTest::keyClick(v, Qt::Key_Escape);
    QCOMPARE(t.janela->currentWidget(), t.pagina);
    QCOMPARE(t.c().codigo().texto(), somarErrado);
    // QCOMPARE wants both sides of the same type, hence the cast to the QWidget* that focusWidget
    // returns.
    QTRY_COMPARE(t.janela->focusWidget(), static_cast<QWidget*>(e.editor()));
  }

  // After a validation each shown test gets the action: the failing call is recorded after the
  // program, and its steps show where the value goes wrong.
  void chamadaDeUmTeste() {
    TelaTreino& t = *tela;
    t.montar(catalogoDaTela(), AmbienteTreino::Diagnosticos::reais);
    abrirSomar(t);
    PainelValidador& v = *t.pagina->painelValidador();
    for (const LinhaTeste* l : v.linhas())
      QVERIFY(!l->passoAPasso()->isVisible());
    t.clicarEsperar(t.pagina->painelEditor()->validar());
    // Row 0 is the catalogue's first test, somar(1, 2), which expects 3 and gets -1 from
    // somarErrado.
    LinhaTeste& primeira = *v.linhas().at(0);
    QTRY_VERIFY(primeira.passoAPasso()->isVisible());
    // A hidden test gets the action only once it is shown (here: it failed).
    QCOMPARE(v.linhas().at(1)->passoAPasso()->isVisible(), v.linhas().at(1)->completo());

    primeira.passoAPasso()->click();
    TelaPassos* passos = telaPassosNoTopo(*t.janela);
    QVERIFY(passos);
    // The call travels apart from the program in the request; the recorded code, checked below,
    // has it appended at the end.
    QCOMPARE(passos->pedido().chamada, std::optional<QString>(QStringLiteral("somar(1, 2)")));
    QVERIFY(esperarGravacao(*passos));
    QVERIFY2(passos->visualizador(), qPrintable(passos->situacao()->text()));
    const Gravacao& g = *passos->gravacao();
    QVERIFY(g.linhaChamada);
    QVERIFY(g.codigo.endsWith(QStringLiteral("somar(1, 2)")));
    // Some step inside the call shows `total` going wrong: 1 - 2.
    bool viu = false;
    // vinculo gives null in steps where the name is not bound, and `total` holds 1 before it turns
    // into -1, so the steps are searched until one shows the wrong value.
    for (size_t i = 0; i < g.passos.size() && !viu; ++i)
      if (const Vinculo* total = g.passos[i].vinculo(QStringLiteral("total")))
        viu = total->valor.texto == QLatin1String("-1");
    QVERIFY(viu);
    // The call's own step says what it gave.
    Visualizador& vis = *passos->visualizador();
    const auto teste = std::ranges::find(g.passos, TipoPasso::teste, &PassoGravado::tipo);
    QVERIFY(teste != g.passos.end());
    // The distance from the first step is the step's number, which is what irPara takes.
    vis.estado().irPara(static_cast<int>(teste - g.passos.begin()));
    QVERIFY2(narracao(vis).contains(QStringLiteral("-1")), qPrintable(narracao(vis)));

    QTest::keyClick(&vis, Qt::Key_Escape);
    QCOMPARE(t.janela->currentWidget(), t.pagina);
  }

  // Nothing to replay: the reason, and a way to try again.
  void semVerificador() {
    TelaTreino& t = *tela;
    // Without diagnostics there is nothing to record with, yet the screen still opens and has to
    // explain itself.
    t.montar(catalogoDaTela(), AmbienteTreino::Diagnosticos::ausentes);
    abrirSomar(t);
    t.pagina->painelEditor()->passoAPasso()->click();
    TelaPassos* passos = telaPassosNoTopo(*t.janela);
    QVERIFY(passos);
    QVERIFY(esperarGravacao(*passos));
    QVERIFY(!passos->visualizador());
    QVERIFY(passos->situacao()->isVisible());
    // Only the fixed opening is compared, leaving the reason after it free to change.
    QVERIFY2(passos->situacao()->text().startsWith(QStringLiteral("Não deu para preparar o passo a passo")),
             qPrintable(passos->situacao()->text()));
    QVERIFY(passos->tentarDeNovo()->isVisible());
    QVERIFY(!passos->girador()->isVisible());
  }

  // A program that never ends stops at the limit, which says so; the limit button records again
  // with the long limit.
  void limiteDePassos() {
    TelaTreino& t = *tela;
    t.montar(catalogoDaTela(), AmbienteTreino::Diagnosticos::reais);
    for (const Conceito& c : t.c().catalogo())
      if (c.id == QLatin1String("somar"))
        t.c().abrir(&c);
    t.ativar();
    t.amb.digitar(QStringLiteral("let i = 0;\nwhile (true) {\n  i++;\n}\n"));
    t.pagina->painelEditor()->passoAPasso()->click();
    TelaPassos* passos = telaPassosNoTopo(*t.janela);
    QVERIFY(passos);
    QCOMPARE(passos->limite()->text(), QStringLiteral("Limite: 2 000 passos"));
    QVERIFY(esperarGravacao(*passos));
    QVERIFY2(passos->visualizador(), qPrintable(passos->situacao()->text()));
    // The limit is narrated at the last recorded step, so the replay has to be moved there before
    // its text is read.
    passos->visualizador()->estado().irAoFim();
    QCOMPARE(narracao(*passos->visualizador()),
             QStringLiteral("Limite de 2 000 passos: o programa continua além daqui"));

    passos->limite()->click();
    QCOMPARE(passos->limite()->text(), QStringLiteral("Limite: 10 000 passos"));
    // The click starts over at once: the old replay is gone before the new recording ends. That is
    // why visualizador() is asked for again each time and not kept in a variable.
    QVERIFY(passos->gravando());
    QVERIFY(!passos->visualizador());
    QVERIFY(esperarGravacao(*passos));
    QVERIFY2(passos->visualizador(), qPrintable(passos->situacao()->text()));
    QCOMPARE(passos->gravacao()->limite, 10000);
    passos->visualizador()->estado().irAoFim();
    QVERIFY2(narracao(*passos->visualizador()).startsWith(QStringLiteral("Limite de 10 000 passos")),
             qPrintable(narracao(*passos->visualizador())));
  }

  // The course: a lesson's example opens in an editor; the learner's version is what is stepped
  // through; Escape goes back a screen at a time.
  void editarEVisualizar() {
    AmbienteTreino amb;
    // Uses the application's own concepts, not catalogoDaTela, to go with the real lessons opened
    // below.
    amb.criar(conceitos(), AmbienteTreino::Diagnosticos::reais);
    QVERIFY(!amb.iniciar());
    // Declared after `amb`, so the window and its screens are destroyed before the controller they
    // use.
    Navegador janela;
    janela.resize(1440, 900);
    // A blank start screen goes underneath, because the Navegador does not go back past its first
    // one.
    janela.empilhar(new QWidget);
    CursoPage* curso = abrirCurso(&janela, *amb.c, licoes().at(8).id);
    QVERIFY(curso);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    ConteudoLicao& licao = *curso->conteudo();
    // Guards the choice of lesson 8 above: if the lessons are reordered and that position has no
    // editable example, the test stops here.
    QVERIFY(licao.editarVisualizar());
    const QString exemplo = licao.visualizador()->estado().roteiro().codigo;

    licao.editarVisualizar()->click();
    auto* editar = qobject_cast<TelaEditarExemplo*>(janela.currentWidget());
    QVERIFY(editar);
    QCOMPARE(editar->codigo().texto(), exemplo);
    // The extra line prints last, so finding it at the end of the console proves that the
    // learner's text was recorded and not the lesson's example.
    const QString meu = exemplo + QStringLiteral("\nconsole.log(\"minha versão\");\n");
    editar->codigo().setTexto(meu);

    editar->passoAPasso()->click();
    TelaPassos* passos = telaPassosNoTopo(janela);
    QVERIFY(passos);
    QCOMPARE(passos->pedido().codigo, meu);
    QVERIFY(esperarGravacao(*passos));
    Visualizador* v = passos->visualizador();
    QVERIFY2(v, qPrintable(passos->situacao()->text()));
    QTest::keyClick(v, Qt::Key_End);
    QCOMPARE(v->console()->linhas().constLast(), QStringLiteral("minha versão"));

    QTest::keyClick(v, Qt::Key_Escape);
    QCOMPARE(janela.currentWidget(), editar);
    QCOMPARE(editar->codigo().texto(), meu);
    editar->restaurar()->click();
    QCOMPARE(editar->codigo().texto(), exemplo);
    // Two Escapes go to the editor, and the screen is checked only after the second.
    QTest::keyClick(editar->editor(), Qt::Key_Escape);
    QTest::keyClick(editar->editor(), Qt::Key_Escape);
    QCOMPARE(janela.currentWidget(), curso);
  }

  // Pictures of the screen on the programs learners step through, at the step with the most to
  // see (the last one for the limit and the error), in both themes at two sizes, under
  // build/capturas/passos, for a person to look at.
  void capturas_data() {
    QTest::addColumn<Brilho>("brilho");
    QTest::newRow("claro") << Brilho::claro;
    QTest::newRow("escuro") << Brilho::escuro;
  }

  void capturas() {
    QFETCH(Brilho, brilho);
    // Built before the windows, so that they start out in the row's theme.
    construirTema(*qApp, brilho);
    const QString tema = brilho == Brilho::claro ? QStringLiteral("claro") : QStringLiteral("escuro");
    // LUMORA_BUILD has to be a string literal, since it is joined to the path at compile time.
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/passos");
    QVERIFY(QDir().mkpath(pasta));
    struct Programa {
      QString nome;
      Linguagem linguagem;
      QString codigo;
      // True shows the last step, where the limit or the error is; false lets passoMaisCheio
      // choose.
      bool ultimo;
    };
    // Different programs fill different panels: fatorial(4) nests four calls, "async" leaves work
    // waiting, and "dois-nomes" has two names for one object. The names become part of the file
    // names, so they must suit a path.
    const std::vector<Programa> programas{
        {QStringLiteral("fatorial"), Linguagem::js,
         QStringLiteral("function fatorial(n) {\n  if (n <= 1) return 1;\n  return n * fatorial(n - 1);\n}\n"
                        "console.log(fatorial(4));\n"),
         false},
        {QStringLiteral("contador"), Linguagem::js,
         QStringLiteral("function criarContador() {\n  let conta = 0;\n  return function () {\n    conta++;\n"
                        "    return conta;\n  };\n}\nconst proximo = criarContador();\nproximo();\n"
                        "console.log(proximo());\n"),
         false},
        {QStringLiteral("async"), Linguagem::js,
         QStringLiteral(
             "const esperar = (ms) => new Promise((r) => setTimeout(r, ms));\n"
             "async function buscar(id) {\n  await esperar(50);\n  return { id, nome: \"Ana\" };\n}\n"
             "async function main() {\n  console.log(\"buscando…\");\n  const u = await buscar(7);\n"
             "  console.log(u.nome);\n}\nmain();\nconsole.log(\"enquanto isso\");\n"),
         false},
        {QStringLiteral("dois-nomes"), Linguagem::js,
         QStringLiteral("const ana = { nome: \"Ana\", idade: 30 };\nconst mesma = ana;\nmesma.idade = 31;\n"
                        "const lista = [ana, { nome: \"Bia\", idade: 25 }];\nconsole.log(ana.idade);\n"),
         false},
        {QStringLiteral("typescript"), Linguagem::ts,
         QStringLiteral("interface Pessoa {\n  nome: string;\n  idade: number;\n}\n"
                        "function apresentar(p: Pessoa): string {\n  return `${p.nome} tem ${p.idade}`;\n}\n"
                        "const bia: Pessoa = { nome: \"Bia\", idade: 25 };\nconsole.log(apresentar(bia));\n"),
         false},
        {QStringLiteral("sem-fim"), Linguagem::js, QStringLiteral("let i = 0;\nwhile (true) {\n  i++;\n}\n"),
         true},
        {QStringLiteral("erro"), Linguagem::js,
         QStringLiteral("function dividir(a, b) {\n  if (b === 0) throw new Error(\"divisão por zero\");\n"
                        "  return a / b;\n}\nconsole.log(dividir(6, 3));\nconsole.log(dividir(1, 0));\n"),
         true},
    };
    // One service for the row's programs, declared outside the loop so that it outlives each
    // window recording through it.
    ServicoDiagnosticos servico([] {
      OpcoesDiagnosticos o;
      // LUMORA_FONTE is read from the environment when the test runs, unlike LUMORA_BUILD, so it
      // must be set for the script to be found.
      o.script = qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs");
      return o;
    }());
    for (const Programa& p : programas) {
      Navegador janela;
      janela.resize(1440, 900);
      janela.empilhar(new QWidget);
      PedidoGravacao pedido;
      pedido.codigo = p.codigo;
      pedido.linguagem = p.linguagem;
      TelaPassos* passos = abrirPassos(&janela, servico, pedido, QStringLiteral("Passo a passo · ") + p.nome);
      janela.show();
      QVERIFY(QTest::qWaitForWindowExposed(&janela));
      QVERIFY(esperarGravacao(*passos));
      QVERIFY2(passos->visualizador(), qPrintable(p.nome + u' ' + passos->situacao()->text()));
      const Gravacao& g = *passos->gravacao();
      passos->visualizador()->estado().irPara(p.ultimo ? static_cast<int>(g.passos.size()) - 1
                                                       : passoMaisCheio(g));
      for (const QSize tamanho : {QSize(1024, 600), QSize(1440, 900)}) {
        janela.resize(tamanho);
        // Also fails when the contents' minimum size keeps the window from shrinking to 1024x600.
        QTRY_COMPARE(janela.size(), tamanho);
        // The panels' transitions settle.
        QTest::qWait(500);
        QPixmap imagem(tamanho);
        janela.render(&imagem);
        // For example "fatorial-1024x600-claro.png". Seven programs, two sizes and two themes make
        // 28 pictures, and a new run writes over the old ones.
        const QString arquivo = QStringLiteral("%1-%2x%3-%4.png")
                                    .arg(p.nome)
                                    .arg(tamanho.width())
                                    .arg(tamanho.height())
                                    .arg(tema);
        QVERIFY(imagem.save(QDir(pasta).filePath(arquivo)));
      }
    }
  }
};

QTEST_MAIN(TesteTelaPassos)
#include "teste_tela_passos.moc"
