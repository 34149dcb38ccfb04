#include "tela_treino.h"

#include "editor/codigo_controller.h"
#include "ui/boot/tela_boot.h"
#include "ui/editor/barra_status.h"
#include "ui/editor/code_editor.h"
#include "ui/tema/paleta.h"
#include "ui/treino/baralho.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/opcao_nivel.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/seletor_nivel.h"

#include <QLabel>
#include <QScrollBar>

#include <map>

namespace {

enum class Controle { som, nivel, avancar, zerar, setaDireita, setaEsquerda };

// A concept whose solution is far taller than the editor.
Conceito conceitoLongo() {
  QString solucao = QStringLiteral("function longo() {\n");
  for (int i = 0; i < 60; ++i)
    solucao += QStringLiteral("  const v%1 = %1;\n").arg(i);
  solucao += QStringLiteral("  return 1;\n}\n");
  return conceito(QStringLiteral("longo"), Nivel::iniciante, Linguagem::js, {}, [solucao](Aleatorio&) {
    return Variacao{QStringLiteral("longo"),
                    QStringLiteral("Devolva 1."),
                    QStringLiteral("function longo() {\n  // seu código\n}\n"),
                    QStringLiteral("Devolva `1`."),
                    solucao,
                    testes({{QStringLiteral("longo()"), Valor(1)}}),
                    std::nullopt};
  });
}

int distancia(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Some pixel of `area` is (nearly) `cor`.
bool temCor(const QImage& imagem, const QRect& area, const QColor& cor) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (distancia(imagem.pixelColor(x, y), cor) < 24)
        return true;
  return false;
}

} // namespace

// What the keyboard does on the training screen after the mouse was used: clicked controls never
// keep the keys, so Enter and Space mean what the screen the learner works in says.
class TesteFoco : public QObject {
  Q_OBJECT

  std::unique_ptr<TelaTreino> tela;

  TelaTreino& montar(std::vector<Conceito> catalogo = catalogoDaTela()) {
    TelaTreino& t = *tela;
    t.montar(std::move(catalogo));
    t.janela->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(t.janela.get())); }();
    return t;
  }

  // A key pressed as the window system delivers it: to whatever holds the focus.
  void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(tela->janela->windowHandle(), k, m);
  }

  void abrir(const QString& id) {
    for (const Conceito& c : tela->c().catalogo())
      if (c.id == id)
        tela->c().abrir(&c);
    QCOMPARE(tela->c().sessao()->conceito.id, id);
  }

  // An exercise past its boot screen, with the editor holding the focus as the hand-over leaves it.
  CodeEditor* ativo(const QString& id) {
    abrir(id);
    tela->ativar();
    CodeEditor* editor = tela->pagina->painelEditor()->editor();
    [&] { QTRY_COMPARE(QApplication::focusWidget(), editor); }();
    return editor;
  }

  static void clicar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  void init() { tela = std::make_unique<TelaTreino>(); }
  void cleanup() { tela.reset(); }

  void controleClicadoDepoisEnterNoBoot_data() {
    QTest::addColumn<Controle>("controle");
    QTest::newRow("sound switch") << Controle::som;
    QTest::newRow("level option") << Controle::nivel;
    QTest::newRow("advance one day") << Controle::avancar;
    QTest::newRow("reset progress, clicked once") << Controle::zerar;
    QTest::newRow("deck right arrow") << Controle::setaDireita;
    QTest::newRow("deck left arrow") << Controle::setaEsquerda;
  }

  // A header or deck control clicked while the boot screen waits: Enter starts the exercise, and the
  // control is as one click left it.
  void controleClicadoDepoisEnterNoBoot() {
    QFETCH(Controle, controle);
    TelaTreino& t = montar(catalogoDaTela(12));
    TreinoPage& p = *t.pagina;
    QTRY_VERIFY(p.telaBoot() && p.telaBoot()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), p.telaBoot());
    const auto sessao = t.c().sessao();
    QCOMPARE(sessao->fase, FaseSessao::aguardando);

    Cabecalho& cabecalho = *p.cabecalho();
    Baralho& baralho = *p.baralho();
    QScrollBar& rolagem = *baralho.rolagem();
    QVERIFY(rolagem.maximum() > 714);
    if (controle == Controle::setaEsquerda)
      rolagem.setValue(rolagem.maximum());
    const int rolagemAntes = rolagem.value();
    const bool somAntes = t.c().somLigado();
    const std::map<Controle, Botao*> botoes{
        {Controle::som, cabecalho.som()},
        {Controle::nivel, cabecalho.seletor()->opcao(sessao->conceito.nivel)},
        {Controle::avancar, cabecalho.avancar()},
        {Controle::zerar, cabecalho.zerar()},
        {Controle::setaDireita, baralho.direita()},
        {Controle::setaEsquerda, baralho.esquerda()}};
    Botao* botao = botoes.at(controle);

    clicar(botao);
    tecla(Qt::Key_Return);
    QTest::qWait(150);

    QCOMPARE(t.c().sessao(), sessao);
    QCOMPARE(sessao->fase, FaseSessao::iniciando);
    QVERIFY(p.telaBoot()->rodando());
    QCOMPARE(QApplication::focusWidget(), p.telaBoot());
    QTRY_VERIFY(!baralho.animando());
    switch (controle) {
    case Controle::som: QCOMPARE(t.c().somLigado(), !somAntes); break;
    case Controle::nivel: QCOMPARE(t.c().nivel(), std::optional(sessao->conceito.nivel)); break;
    case Controle::avancar: QCOMPARE(t.c().offsetDias(), 1); break;
    case Controle::zerar:
      QVERIFY(cabecalho.zerar()->armado());
      QCOMPARE(cabecalho.zerar()->text(), QStringLiteral("Clique de novo para zerar"));
      break;
    case Controle::setaDireita:
      QCOMPARE(rolagem.value(), std::min(rolagemAntes + 714, rolagem.maximum()));
      break;
    case Controle::setaEsquerda: QCOMPARE(rolagem.value(), std::max(rolagemAntes - 714, 0)); break;
    }
  }

  void dicaDepoisEnter_data() {
    QTest::addColumn<bool>("peloTeclado");
    QTest::newRow("clicked") << false;
    QTest::newRow("reached by Tab and pressed with Enter") << true;
  }

  // The hint button disables itself: the keys go back to the editor, not on to "Ver solução".
  void dicaDepoisEnter() {
    QFETCH(bool, peloTeclado);
    TelaTreino& t = montar();
    CodeEditor* editor = ativo(QStringLiteral("somar"));
    PainelEditor& painel = *t.pagina->painelEditor();
    const auto sessao = t.c().sessao();
    if (peloTeclado) {
      painel.dica()->setFocus(Qt::TabFocusReason);
      tecla(Qt::Key_Return);
    } else {
      clicar(painel.dica());
    }
    QTRY_VERIFY(sessao->usouDica);
    QVERIFY(!painel.dica()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), editor);

    const qsizetype linhas = t.c().codigo().texto().count(u'\n');
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    QTest::qWait(300);
    QVERIFY(!painel.solucao()->armado());
    QVERIFY(!sessao->viuSolucao);
    QVERIFY(!sessao->fechamento);
    QTest::keyClick(t.janela->windowHandle(), 'x');
    QCOMPARE(t.c().codigo().texto().count(u'\n'), linhas + 2);
    QVERIFY(t.c().codigo().texto().contains(u'x'));
  }

  // After a click on "Executar", Ctrl+Enter still reaches the editor and validates.
  void executarDepoisCtrlEnter() {
    TelaTreino& t = montar();
    CodeEditor* editor = ativo(QStringLiteral("somar"));
    PainelEditor& painel = *t.pagina->painelEditor();
    const auto sessao = t.c().sessao();
    t.c().codigo().setTexto(QStringLiteral("function somar(a, b) {\n  return a + b;\n}\n"));
    const QString antes = descrever(t.c().terminal());
    clicar(painel.executar());
    QVERIFY(QTest::qWaitFor([&] { return descrever(t.c().terminal()) != antes && !t.c().ocupado(); }, 20000));
    QCOMPARE(QApplication::focusWidget(), editor);
    QVERIFY(!sessao->fechamento);

    tecla(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return sessao->fechamento.has_value(); }, 20000));
    QCOMPARE(sessao->falhas, 0);
  }

  // "Ver solução" armed by a click is not confirmed by Enter, which belongs to the editor; a second
  // click on it, where it still is, confirms it.
  void solucaoArmadaNaoConfirmaComEnter() {
    TelaTreino& t = montar();
    CodeEditor* editor = ativo(QStringLiteral("somar"));
    BotaoConfirmar& solucao = *t.pagina->painelEditor()->solucao();
    const QRect lugar(solucao.mapTo(t.janela.get(), QPoint(0, 0)), solucao.size());
    clicar(&solucao);
    QVERIFY(solucao.armado());
    // Armed, it stays where it was clicked: the second click finds it there.
    QTest::qWait(50);
    QCOMPARE(QRect(solucao.mapTo(t.janela.get(), QPoint(0, 0)), solucao.size()), lugar);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Space);
    QTest::qWait(150);
    QVERIFY(solucao.armado());
    QVERIFY(!t.c().sessao()->viuSolucao);
    QCOMPARE(QApplication::focusWidget(), editor);
    clicar(&solucao);
    QTRY_VERIFY(t.c().sessao()->viuSolucao);
    QCOMPARE(QApplication::focusWidget(), editor);
  }

  void textoDoPrograma_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::newRow("the solution loaded") << "solucao" << 1 << 1;
    QTest::newRow("nothing left to review") << "vazio" << 1 << 1;
    QTest::newRow("a new exercise, caret on its marker") << "novo" << 2 << 3;
  }

  // Text the program puts in after the learner scrolled down: the caret-line band, the gutter's
  // highlighted number and the status bar agree on the caret's line, and the top is shown.
  void textoDoPrograma() {
    QFETCH(QString, caso);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    std::vector<Conceito> catalogo = catalogoDaTela();
    catalogo.push_back(conceitoLongo());
    TelaTreino& t = montar(std::move(catalogo));
    CodeEditor* editor = ativo(QStringLiteral("longo"));
    PainelEditor& painel = *t.pagina->painelEditor();

    const QString escrito = QStringLiteral("let x = 1;\n").repeated(90);
    t.c().codigo().setValor(ValorEditor{escrito, Selecao::em(escrito.size()), {}});
    QTRY_VERIFY(editor->verticalScrollBar()->value() > 0);

    if (caso == QStringLiteral("solucao")) {
      clicar(painel.solucao());
      clicar(painel.solucao());
      QTRY_VERIFY(t.c().sessao()->viuSolucao);
      QVERIFY(t.c().codigo().texto().count(u'\n') > 60);
    } else if (caso == QStringLiteral("vazio")) {
      t.c().abrir(nullptr);
    } else {
      abrir(QStringLiteral("longo"));
      t.ativar();
    }
    QTRY_VERIFY(editor->isVisible());
    QTest::qWait(50);

    QCOMPARE(editor->textCursor().blockNumber() + 1, linha);
    QCOMPARE(painel.status()->findChild<QLabel*>(QStringLiteral("posicao"))->text(),
             QStringLiteral("Ln %1, Col %2").arg(linha).arg(coluna));
    QCOMPARE(editor->verticalScrollBar()->value(), 0);
    QCOMPARE(editor->horizontalScrollBar()->value(), 0);

    const Paleta& p = Paleta::clara();
    const QImage imagem = editor->grab().toImage();
    const int alto = CodeEditor::alturaLinha;
    const auto faixaDaLinha = [&](int n, int x0, int largura) {
      return QRect(x0, (n - 1) * alto + 2, largura, alto - 4);
    };
    // The band's colour at the far right of the text area, where no text is drawn.
    const int direita = editor->viewport()->geometry().right() - 4;
    const bool comFaixa = !editor->somenteLeitura();
    for (int n = 1; n <= 3; ++n) {
      const bool naLinha = n == linha;
      QCOMPARE(imagem.pixelColor(direita, (n - 1) * alto + alto / 2) == p.linhaAtual, naLinha && comFaixa);
      QCOMPARE(temCor(imagem, faixaDaLinha(n, 0, CodeEditor::larguraMargem - 2), p.texto), naLinha);
    }
  }
};

QTEST_MAIN(TesteFoco)
#include "teste_foco.moc"
