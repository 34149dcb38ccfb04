/*
 * Drives a real editor widget with synthetic key presses and checks the text, the selection and
 * the signals that come out, then does similar checks on the status bar and the problems panel.
 * Each test starts with a fresh controller and an editor built on it; mostrar puts the starting
 * value into the controller and waits for the window to be exposed, and teclar plays a key script.
 * Values are often strings in which ‸ marks the caret and « » the selection, read by valor and
 * written back by marcado.
 */
#include "editor/notacao.h"

#include "editor/codigo_controller.h"
#include "ui/editor/barra_status.h"
#include "ui/editor/code_editor.h"
#include "ui/editor/painel_problemas.h"
#include "ui/tema/paleta.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Keys written as "Ctrl+D Alt+Up"; a word starting with "=" types its text.
void teclar(QWidget* w, const QString& roteiro) {
  for (const QString& passo : roteiro.split(u' ', Qt::SkipEmptyParts)) {
    if (passo.startsWith(u'=')) {
      QTest::keyClicks(w, passo.mid(1));
      continue;
    }
    const QKeyCombination k = QKeySequence::fromString(passo)[0];
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
  }
}

// The range is one unit long and the column is fixed at 2, whatever inicio is, so a panel row for
// it reads "Ln 2, 2" even where the offset falls elsewhere in the line.
Diagnostico diagnostico(qint64 linha, bool erro, qint64 inicio) {
  return Diagnostico{inicio, inicio + 1, linha, 2, QStringLiteral("Cannot find name 'x'."), erro, 2304};
}

} // namespace

class TesteCodeEditor : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<CodigoController> _c;
  std::unique_ptr<CodeEditor> _e;

  void mostrar(const QString& inicial) {
    _c->setValor(valor(inicial));
    _e->show();
    QVERIFY(QTest::qWaitForWindowExposed(_e.get()));
  }

  // Samples the caret line's background near the right edge, 3 pixels in, where a short line has
  // no glyphs to disturb the colour.
  QColor corDaFaixa() {
    const QImage imagem = _e->viewport()->grab().toImage();
    return imagem.pixelColor(imagem.width() - 3, _e->cursorRect().center().y());
  }

private Q_SLOTS:
  void init() {
    _c = std::make_unique<CodigoController>();
    _e = std::make_unique<CodeEditor>(*_c);
    _e->resize(500, 300);
  }

  // The editor was built on *_c, so it goes before the controller does. The clipboard is shared by
  // the whole application and would carry a copied line into the next test.
  void cleanup() {
    _e.reset();
    _c.reset();
    QGuiApplication::clipboard()->clear();
  }

  // Each row is a start value, a key script and the expected value, and init gives each row its
  // own editor. A selection written »ab« runs backwards, with its moving end on the left.
  void teclas_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("depois");
    const auto linha = [](const char* nome, const QString& antes, const char* teclas, const QString& depois) {
      QTest::newRow(nome) << antes << QString::fromLatin1(teclas) << depois;
    };
    linha("tab indents a two-line selection", "«a\nb»", "Tab", "  «a\n  b»");
    linha("tab replaces a selection within a line", "a«bc»d", "Tab", "a  ‸d");
    linha("tab at a caret", "ab‸", "Tab", "ab  ‸");
    linha("shift tab outdents", "  a‸", "Shift+Tab", "a‸");
    linha("ctrl tab inserts nothing", "a‸", "Ctrl+Tab", "a‸");
    linha("alt down on the last line", "a\nb‸", "Alt+Down", "a\nb‸");
    linha("alt up on the first line", "a‸\nb", "Alt+Up", "a‸\nb");
    linha("alt down moves the line", "a‸\nb", "Alt+Down", "b\na‸");
    linha("shift alt down duplicates the line", "a‸", "Shift+Alt+Down", "a\na‸");
    linha("ctrl shift k deletes the line", "a\nb‸", "Ctrl+Shift+K", "a‸");
    linha("ctrl slash comments", "a‸", "Ctrl+/", "// a‸");
    linha("ctrl semicolon comments", "a‸", "Ctrl+;", "// a‸");
    linha("meta counts as ctrl", "// a‸", "Meta+/", "a‸");
    linha("ctrl ] indents", "a‸", "Ctrl+]", "  a‸");
    linha("ctrl [ outdents", "  a‸", "Ctrl+[", "a‸");
    linha("ctrl d selects the word", "ab‸c d", "Ctrl+D", "«abc» d");
    linha("ctrl l selects the line", "a‸\nb", "Ctrl+L", "«a\n»b");
    linha("home goes to the code", "  ab‸", "Home", "  ‸ab");
    linha("shift home selects to the code", "  ab‸", "Shift+Home", "  »ab«");
    // The brace line is already two spaces in, so the new middle line gets four and the closing
    // brace returns to two.
    linha("enter between braces", "  {‸}", "Return", "  {\n    ‸\n  }");
    linha("keypad enter indents too", "  a‸", "Enter", "  a\n  ‸");
    linha("shift enter is a plain line break", "  a‸", "Shift+Return", "  a\n‸");
    linha("typing an opener closes it", "f‸", "=(", "f(‸)");
    // The "(" brings its own ")", and typing ")" moves past that one instead of adding a second.
    linha("typing the closer steps over it", "f‸", "=()", "f()‸");
    linha("backspace removes an empty pair", "f‸", "=( Backspace", "f‸");
    linha("apostrophe after a letter", "don‸", "='", "don'‸");
    linha("closing brace on a blank line", "{\n    ‸", "=}", "{\n  }‸");
    linha("opener wraps the selection", "«ab»", "=[", "[«ab»]");
    linha("held key repeats the command", "a‸", "Ctrl+] Ctrl+]", "    a‸");
    linha("ctrl y redoes", "a‸", "=b Ctrl+Z Ctrl+Y", "ab‸");
    linha("undo takes back a command in one step", "a\nb‸", "Alt+Up Ctrl+Z", "a\nb");
    linha("undo after typing takes back only the command", "a‸", "=xy Ctrl+] Ctrl+Z", "axy");
    linha("undo takes back an auto-closed pair", "‸", "=( Ctrl+Z", "");
  }

  void teclas() {
    QFETCH(QString, antes);
    QFETCH(QString, teclas);
    QFETCH(QString, depois);
    mostrar(antes);
    teclar(_e.get(), teclas);
    // marcado writes the caret into its result, so a row whose expected value has no mark is
    // compared with the bare text.
    const bool soTexto = !depois.contains(u'‸') && !depois.contains(u'«');
    QCOMPARE(soTexto ? _c->texto() : marcado(_c->valor()), depois);
    QCOMPARE(_e->toPlainText(), _c->texto());
  }

  // Alt+Up at the first line and Alt+Down at the last are used up even though nothing moves.
  void setaNaPontaConsumida() {
    mostrar(QStringLiteral("a‸"));
    for (const Qt::Key tecla : {Qt::Key_Up, Qt::Key_Down}) {
      // Built by hand because QTest::keyClick does not hand back the event, and with it the
      // accepted flag.
      QKeyEvent e(QEvent::KeyPress, tecla, Qt::AltModifier);
      QApplication::sendEvent(_e.get(), &e);
      QVERIFY(e.isAccepted());
    }
  }

  // A window shortcut on one of the editor's keys does not take it while the editor has the focus.
  void atalhoDaJanelaNaoRoubaTecla() {
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    _e->setParent(&janela);
    coluna->addWidget(_e.get());
    QAction acao(&janela);
    acao.setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    janela.addAction(&acao);
    QSignalSpy disparos(&acao, &QAction::triggered);
    _c->setValor(valor(QStringLiteral("ab‸c")));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // The shortcut could fire only in an active window, so without this a count of 0 would prove
    // nothing.
    janela.activateWindow();
    _e->setFocus();
    QTRY_VERIFY(_e->hasFocus());
    teclar(_e.get(), QStringLiteral("Ctrl+D"));
    QCOMPARE(disparos.count(), 0);
    QCOMPARE(marcado(_c->valor()), QStringLiteral("«abc»"));
    // The layout made janela the editor's parent, and _e owns it too; letting go here keeps
    // janela's destructor from deleting it a second time.
    _e->setParent(nullptr);
  }

  void somenteLeitura() {
    mostrar(QStringLiteral("a‸b"));
    QCOMPARE(corDaFaixa(), Paleta::de(_e.get()).linhaAtual);
    _e->setSomenteLeitura(true);
    QSignalSpy validar(_e.get(), &CodeEditor::validarPedido);
    QSignalSpy executar(_e.get(), &CodeEditor::executarPedido);
    teclar(_e.get(), QStringLiteral("=x( Return Tab Ctrl+D Ctrl+Shift+K Alt+Down Backspace"));
    QCOMPARE(_c->texto(), QStringLiteral("ab"));
    // Asking to validate or run still works: both Enter keys count for validar, F5 for executar.
    teclar(_e.get(), QStringLiteral("Ctrl+Return Ctrl+Enter F5"));
    QCOMPARE(validar.count(), 2);
    QCOMPARE(executar.count(), 1);
    QCOMPARE(corDaFaixa(), Paleta::de(_e.get()).superficieAlt);
  }

  void acoes() {
    mostrar(QStringLiteral("a‸"));
    QSignalSpy validar(_e.get(), &CodeEditor::validarPedido);
    QSignalSpy executar(_e.get(), &CodeEditor::executarPedido);
    teclar(_e.get(), QStringLiteral("Ctrl+Return Shift+F5 Meta+Return"));
    QCOMPARE(validar.count(), 2);
    QCOMPARE(executar.count(), 1);
    QCOMPARE(_c->texto(), QStringLiteral("a"));
  }

  void copiarEColarLinha() {
    mostrar(QStringLiteral("a‸b\ncd"));
    teclar(_e.get(), QStringLiteral("Ctrl+C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab\n"));
    // Offset 4 lies between "c" and "d". The copied line goes in above that line, so the caret
    // shifts by three, to 7, and stays before "d".
    _c->setSelecao(Selecao::em(4));
    teclar(_e.get(), QStringLiteral("Ctrl+V"));
    QCOMPARE(marcado(_c->valor()), QStringLiteral("ab\nab\nc‸d"));

    // Copying a selection leaves the copied line alone; other clipboard text pastes at the
    // caret and ends the line paste.
    _c->setSelecao(Selecao{0, 1});
    teclar(_e.get(), QStringLiteral("Ctrl+C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
    _c->setSelecao(Selecao::em(7));
    teclar(_e.get(), QStringLiteral("Ctrl+V"));
    QCOMPARE(marcado(_c->valor()), QStringLiteral("ab\nab\nca‸d"));
    // The same text as the copied line, but set from outside: it goes in at the caret, so the text
    // alone does not decide for a line paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\n"));
    teclar(_e.get(), QStringLiteral("Ctrl+V"));
    QCOMPARE(marcado(_c->valor()), QStringLiteral("ab\nab\ncaab\n‸d"));
  }

  // With no selection the whole line is cut, break included, and the caret keeps its offset of 1
  // on the line that moves up.
  void recortarLinha() {
    mostrar(QStringLiteral("ab\nc‸d\nef"));
    teclar(_e.get(), QStringLiteral("Ctrl+X"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cd\n"));
    QCOMPARE(marcado(_c->valor()), QStringLiteral("ab\ne‸f"));
  }

  // The controller hears once per key, and its own changes show without coming back.
  void sincronia() {
    mostrar(QStringLiteral("ab‸"));
    QSignalSpy mudou(_c.get(), &CodigoController::mudou);
    teclar(_e.get(), QStringLiteral("=c"));
    QCOMPARE(mudou.count(), 1);
    teclar(_e.get(), QStringLiteral("Left"));
    QCOMPARE(mudou.count(), 2);
    QCOMPARE(_c->selecao(), Selecao::em(2));
    _c->setValor(valor(QStringLiteral("x«yz»")));
    QCOMPARE(mudou.count(), 3);
    QCOMPARE(_e->toPlainText(), QStringLiteral("xyz"));
    QCOMPARE(_e->textCursor().anchor(), 1);
    QCOMPARE(_e->textCursor().position(), 3);
    // Gives a queued echo of setValor the chance to arrive before the count is checked again.
    QApplication::processEvents();
    QCOMPARE(mudou.count(), 3);
  }

  // A text the owner puts in (the next exercise) cannot be undone back into the previous one.
  void textoDoDonoComecaHistoria() {
    mostrar(QStringLiteral("ab‸"));
    teclar(_e.get(), QStringLiteral("=c"));
    _c->setValor(valor(QStringLiteral("novo‸")));
    teclar(_e.get(), QStringLiteral("Ctrl+Z"));
    QCOMPARE(_c->texto(), QStringLiteral("novo"));
    // The history starts afresh rather than staying off: an edit made after the change can be
    // undone, back to the owner's text.
    teclar(_e.get(), QStringLiteral("=!"));
    teclar(_e.get(), QStringLiteral("Ctrl+Z"));
    QCOMPARE(_c->texto(), QStringLiteral("novo"));
  }

  // A listener that answers an edit by changing the value again sees its change on screen.
  void ouvinteQueMudaOValor() {
    mostrar(QStringLiteral("‸"));
    // setValor fires mudou again from inside this handler; the test for "x" stops the second call
    // from setting the value once more.
    connect(_c.get(), &CodigoController::mudou, this, [this] {
      if (_c->texto() == QStringLiteral("x"))
        _c->setValor(valor(QStringLiteral("trocado‸")));
    });
    teclar(_e.get(), QStringLiteral("=x"));
    QCOMPARE(_e->toPlainText(), QStringLiteral("trocado"));
    QCOMPARE(_e->textCursor().position(), 7);
  }

  // Line breaks the text field cannot hold as they are come back to the controller as "\n".
  void quebrasDeLinhaEstranhas() {
    // The two-unit "\r\n" and the lone "\r" each become one "\n", so the text shrinks from six
    // units to five and the caret stays after "c".
    mostrar(QStringLiteral("a\r\nb\rc‸"));
    QCOMPARE(marcado(_c->valor()), QStringLiteral("a\nb\nc‸"));
  }

  void focoPedido() {
    mostrar(QStringLiteral("abc"));
    QWidget outro;
    outro.show();
    _e->activateWindow();
    _c->focarEm(1);
    QCOMPARE(_e->textCursor().position(), 1);
    // The caret moves at once, but focus depends on the window system and may come later, hence
    // the retry.
    QTRY_VERIFY(_e->hasFocus());
  }

  void linhasAlinhadas() {
    QString texto;
    for (int i = 1; i <= 1000; ++i)
      texto += QStringLiteral("linha %1\n").arg(i);
    mostrar(texto);
    QScrollBar* barra = _e->verticalScrollBar();
    // Each of the 1000 lines ends in a break, so an empty block 1001 follows. The bar counts
    // lines, and its maximum leaves the last full page in view.
    QCOMPARE(barra->maximum(), 1001 - _e->viewport()->height() / CodeEditor::alturaLinha);
    for (const int rolagem : {0, 437, barra->maximum()}) {
      barra->setValue(rolagem);
      const QTextBlock primeiro = _e->document()->findBlockByNumber(rolagem);
      for (int i = 0; i < 5; ++i) {
        QTextCursor c(_e->document()->findBlockByNumber(rolagem + i));
        const QRect r = _e->cursorRect(c);
        // Row i has to lie wholly inside its own band of alturaLinha pixels: the division checks
        // its top, the next line its bottom.
        QCOMPARE(r.top() / CodeEditor::alturaLinha, i);
        QVERIFY(r.bottom() < (i + 1) * CodeEditor::alturaLinha);
      }
      QCOMPARE(_e->cursorForPosition(QPoint(5, 0)).blockNumber(), primeiro.blockNumber());
      QCOMPARE(_e->cursorForPosition(QPoint(5, CodeEditor::alturaLinha - 1)).blockNumber(),
               primeiro.blockNumber());
    }
  }

  void barraLateralSoComLinhaLonga_data() {
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<bool>>("barra");
    const QString longa = QStringLiteral("const x = ") + QString(100, u'a') + u';';
    QTest::newRow("three short lines") << QStringList{QStringLiteral("a\nb\nc")} << QList<bool>{false};
    QTest::newRow("a line wider than the editor") << QStringList{longa} << QList<bool>{true};
    QTest::newRow("the long line shortened again")
        << QStringList{longa, QStringLiteral("const x = 1;")} << QList<bool>{true, false};
    QTest::newRow("the long line removed")
        << QStringList{QStringLiteral("a\n") + longa + QStringLiteral("\nb"), QStringLiteral("a\nb")}
        << QList<bool>{true, false};
  }

  // The sideways bar shows only while a line is wider than the text area.
  void barraLateralSoComLinhaLonga() {
    QFETCH(QStringList, textos);
    QFETCH(QList<bool>, barra);
    mostrar(QString());
    for (qsizetype i = 0; i < textos.size(); ++i) {
      _c->setValor(valor(textos[i]));
      QTRY_COMPARE(_e->horizontalScrollBar()->isVisible(), barra[i]);
    }
  }

  void barraStatus() {
    BarraStatus barra(*_c);
    const auto texto = [&](const char* nome) {
      return barra.findChild<QLabel*>(QLatin1String(nome))->text();
    };
    QCOMPARE(texto("contagem"), QStringLiteral("⊗ 0   ⚠ 0"));
    QCOMPARE(texto("posicao"), QStringLiteral("Ln 1, Col 1"));
    QCOMPARE(texto("linguagem"), QStringLiteral("JavaScript"));
    _c->setValor(valor(QStringLiteral("ab\nc«defgh»")));
    _c->setDiagnosticos({diagnostico(1, true, 0), diagnostico(1, true, 0), diagnostico(2, false, 3),
                         diagnostico(2, true, 3), diagnostico(2, false, 4)});
    _c->setLinguagem(Linguagem::ts);
    QCOMPARE(texto("contagem"), QStringLiteral("⊗ 3   ⚠ 2"));
    QCOMPARE(texto("posicao"), QStringLiteral("Ln 2, Col 7 (5 selecionados)"));
    QCOMPARE(texto("linguagem"), QStringLiteral("TypeScript"));

    const QString dica = barra.findChild<QLabel*>(QStringLiteral("atalhos"))->toolTip();
    QCOMPARE(dica.count(QStringLiteral("white-space:pre")), 13);
    // The keys are padded to 26 characters with spaces that the tooltip does not fold.
    QVERIFY(dica.contains(QStringLiteral("Ctrl + Enter").replace(u' ', QChar::Nbsp) +
                          QString(14, QChar::Nbsp) + QStringLiteral("</span>validar")));
    QVERIFY(dica.contains(QStringLiteral("desfazer / refazer")));
  }

  void painelProblemas() {
    mostrar(QStringLiteral("let a = x;\nlet b = y;"));
    PainelProblemas painel(*_c);
    QVERIFY(painel.isHidden());
    // The panel starts hidden and shows itself once it has something to say; the test does not
    // call show().
    painel.setIndisponivel(QStringLiteral("Diagnósticos indisponíveis"));
    QVERIFY(!painel.isHidden());
    // Offsets 8 and 19 are "x" and "y": the second line starts at 11, and 11 + 8 = 19.
    _c->setDiagnosticos({diagnostico(1, true, 8), diagnostico(2, false, 19)});
    painel.resize(500, 118);
    QVERIFY(painel.sizeHint().height() <= 118 || painel.maximumHeight() == 118);
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    const QList<QLabel*> rotulos = painel.findChildren<QLabel*>();
    QLabel* posicao = nullptr;
    for (QLabel* l : rotulos)
      if (l->text() == QStringLiteral("Ln 2, 2"))
        posicao = l;
    QVERIFY(posicao);
    const int pedidos = _c->pedidosDeFoco();
    // A click on the row, not the label, puts the caret at the diagnostic's inicio and asks for
    // focus once; the editor follows.
    QTest::mouseClick(posicao->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(_c->selecao(), Selecao::em(19));
    QCOMPARE(_c->pedidosDeFoco(), pedidos + 1);
    QCOMPARE(_e->textCursor().position(), 19);
    _c->setDiagnosticos({});
    // Just the old count is used: clearing the list destroys labels that rotulos and posicao point
    // to.
    QVERIFY(painel.findChildren<QLabel*>().size() < rotulos.size());
  }
};

QTEST_MAIN(TesteCodeEditor)
#include "teste_code_editor.moc"
