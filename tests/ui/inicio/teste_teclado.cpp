#include "ui/componentes/foco.h"
#include "ui/editor/code_editor.h"
#include "ui/tema/tema.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/tela_treino.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>

#include <set>

// The keyboard on the training screen as a pushed screen: Tab reaches every control in turn and
// shows where it is; the editor keeps Tab and is left with Ctrl+Tab or Escape then Tab; Escape (twice
// from the editor) and Alt+Left go back to the screen below.
class TesteTeclado : public QObject {
  Q_OBJECT

  std::unique_ptr<TelaTreino> tela;

  static QWidget* focado() { return QApplication::focusWidget(); }

  // What Tab reaches on the page, in order, from the first control after the editor round again to
  // it; Ctrl+Tab leaves the editor.
  std::vector<QWidget*> volta(QWidget& editor) {
    std::vector<QWidget*> vistos;
    editor.setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
      QTest::keyClick(focado(), Qt::Key_Tab, focado() == &editor ? Qt::ControlModifier : Qt::NoModifier);
      if (focado() == &editor)
        return vistos;
      vistos.push_back(focado());
    }
    return {};
  }

  // The controls Tab should reach: visible, enabled, taking the focus by Tab; scroll areas and the
  // terminal's text are frames around them, not controls.
  std::set<QWidget*> controles() const {
    std::set<QWidget*> todos;
    for (QWidget* w : tela->pagina->findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !foco::ehLugar(*w) &&
          !w->focusProxy() && !qobject_cast<QAbstractScrollArea*>(w))
        todos.insert(w);
    return todos;
  }

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  void init() {
    tela = std::make_unique<TelaTreino>();
    tela->montar(catalogoDaTela(4));
    tela->ativar();
    QApplication::setActiveWindow(tela->janela.get());
  }
  void cleanup() { tela.reset(); }

  void tabAlcancaCadaControleComAnel() {
    CodeEditor& editor = *tela->pagina->painelEditor()->editor();
    QTRY_VERIFY(editor.isVisible());
    const std::vector<QWidget*> vistos = volta(editor);
    QVERIFY(!vistos.empty());
    const std::set<QWidget*> esperados = controles();
    QCOMPARE(std::set<QWidget*>(vistos.begin(), vistos.end()), esperados);
    QCOMPARE(vistos.size(), esperados.size());
    for (QWidget* w : vistos) {
      w->setFocus(Qt::TabFocusReason);
      QVERIFY2(foco::anelVisivel(*w), w->metaObject()->className());
      const QImage comAnel = w->grab().toImage();
      editor.setFocus(Qt::TabFocusReason);
      QVERIFY2(w->grab().toImage() != comAnel,
               qPrintable(QStringLiteral("%1 \"%2\" looks the same with the focus")
                              .arg(w->metaObject()->className(), w->toolTip())));
    }
  }

  void editorGuardaTab_data() {
    QTest::addColumn<bool>("comEscape");
    QTest::newRow("Ctrl+Tab leaves") << false;
    QTest::newRow("Escape then Tab leaves") << true;
  }

  void editorGuardaTab() {
    QFETCH(bool, comEscape);
    CodeEditor& editor = *tela->pagina->painelEditor()->editor();
    QTRY_VERIFY(editor.isVisible());
    editor.setFocus(Qt::MouseFocusReason);
    const QString antes = editor.toPlainText();
    QTest::keyClick(&editor, Qt::Key_Tab);
    QCOMPARE(focado(), &editor);
    QVERIFY(editor.toPlainText() != antes);
    const QString indentado = editor.toPlainText();
    if (comEscape) {
      QTest::keyClick(&editor, Qt::Key_Escape);
      // Escape consumed by the editor: the screen stays.
      QCOMPARE(tela->janela->currentWidget(), tela->pagina);
      QCOMPARE(focado(), &editor);
      QTest::keyClick(&editor, Qt::Key_Tab);
    } else {
      QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
    }
    QVERIFY(focado() != &editor);
    QCOMPARE(editor.toPlainText(), indentado);
    QVERIFY(foco::anelVisivel(*focado()));
  }

  void escapeSemEscapeAntesIndenta() {
    // A key between Escape and Tab: Tab indents again.
    CodeEditor& editor = *tela->pagina->painelEditor()->editor();
    QTRY_VERIFY(editor.isVisible());
    editor.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&editor, Qt::Key_Escape);
    QTest::keyClick(&editor, Qt::Key_End);
    const QString antes = editor.toPlainText();
    QTest::keyClick(&editor, Qt::Key_Tab);
    QCOMPARE(focado(), &editor);
    QVERIFY(editor.toPlainText() != antes);
  }

  void voltarPeloTeclado_data() {
    QTest::addColumn<bool>("noEditor");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("vezes");
    QTest::newRow("Escape on a button") << false << int(Qt::Key_Escape) << int(Qt::NoModifier) << 1;
    QTest::newRow("Alt+Left on a button") << false << int(Qt::Key_Left) << int(Qt::AltModifier) << 1;
    QTest::newRow("Alt+Left in the editor") << true << int(Qt::Key_Left) << int(Qt::AltModifier) << 1;
    QTest::newRow("Escape twice in the editor") << true << int(Qt::Key_Escape) << int(Qt::NoModifier) << 2;
  }

  void voltarPeloTeclado() {
    QFETCH(bool, noEditor);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, vezes);
    CodeEditor& editor = *tela->pagina->painelEditor()->editor();
    QTRY_VERIFY(editor.isVisible());
    editor.setFocus(Qt::MouseFocusReason);
    if (!noEditor)
      QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
    QPointer<QWidget> pagina = tela->pagina;
    for (int i = 1; i < vezes; ++i) {
      QTest::keyClick(focado(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
      QCOMPARE(tela->janela->currentWidget(), pagina.data());
    }
    QTest::keyClick(focado(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QVERIFY(tela->janela->currentWidget() != pagina);
    QCOMPARE(tela->janela->profundidade(), 1);
    QTRY_VERIFY(!pagina);
  }
};

QTEST_MAIN(TesteTeclado)
#include "teste_teclado.moc"
