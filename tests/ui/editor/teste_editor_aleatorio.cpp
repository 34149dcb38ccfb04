/*
 * Drives the editor through 3000 random steps and checks it against the controller after each one.
 * A step types a character, presses a key from a fixed list, replaces the whole value or sets a
 * diagnostic. The checks need no expected texts: after a step the widget and the controller are
 * compared with each other, and on some steps the colours read back by pintura are compared with a
 * tokenising of the whole text.
 */
#include "pintura.h"
#include "referencia_tokens.h"

#include "domain/aleatorio.h"
#include "editor/codigo_controller.h"
#include "editor/tokenizador.h"
#include "ui/editor/code_editor.h"
#include "ui/tema/paleta.h"

#include <QTest>

namespace {

struct Tecla {
  Qt::Key tecla;
  Qt::KeyboardModifiers modificadores;
};

const QList<Tecla> teclas{
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Up, Qt::ShiftModifier},
    {Qt::Key_Down, {}},
    {Qt::Key_Home, {}},
    {Qt::Key_Home, Qt::ShiftModifier},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_Return, {}},
    {Qt::Key_Return, Qt::ShiftModifier},
    {Qt::Key_Tab, {}},
    {Qt::Key_Tab, Qt::ShiftModifier},
    {Qt::Key_Up, Qt::AltModifier},
    {Qt::Key_Down, Qt::AltModifier},
    {Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier},
    {Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier},
    {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Slash, Qt::ControlModifier},
    {Qt::Key_BracketRight, Qt::ControlModifier},
    {Qt::Key_BracketLeft, Qt::ControlModifier},
    {Qt::Key_D, Qt::ControlModifier},
    {Qt::Key_L, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
};

const QString digitaveis = QStringLiteral("()[]{}\"'`/*\\ \nabcXY1$.;,:");

// A key press that types `c`, as the keyboard sends it.
void digitar(QWidget* w, QChar c) {
  if (c == u'\n') {
    QTest::keyClick(w, Qt::Key_Return);
    return;
  }
  // c.toUpper() serves as the key code because Qt's codes for letters are the capital ones; the
  // text still carries the case of c.
  QKeyEvent e(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
  QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Random typing, commands and changes from the owner on random texts: nothing crashes, the
// selection never leaves the text, the field and the controller agree, and the colouring
// matches the whole text's.
class TesteEditorAleatorio : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void passosAleatorios() {
    CodigoController c;
    CodeEditor e(c);
    e.resize(400, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // The seed is fixed, so a failing run repeats with the same steps and the step number in the
    // message leads back to it.
    Aleatorio a(424242);
    const auto textoAleatorio = [&] {
      QString t;
      for (qint64 i = a.inteiro(60); i > 0; --i)
        t += digitaveis[a.inteiro(digitaveis.size())];
      return t;
    };
    c.setTexto(textoAleatorio());

    for (int passo = 0; passo < 3000; ++passo) {
      const qint64 tipo = a.inteiro(20);
      if (tipo < 9) {
        digitar(&e, digitaveis[a.inteiro(digitaveis.size())]);
      } else if (tipo < 18) {
        const Tecla& t = teclas[a.inteiro(teclas.size())];
        QTest::keyClick(&e, t.tecla, t.modificadores);
      } else if (tipo == 18) {
        const qsizetype n = c.texto().size();
        // Offsets run from -2 to n + 5, and n is the old text's size, so the selection can lie
        // outside the text on both sides.
        c.setValor(ValorEditor{a.booleano() ? textoAleatorio() : c.texto(),
                               Selecao{a.inteiro(n + 8) - 2, a.inteiro(n + 8) - 2}, Composicao{}});
      } else {
        const qsizetype n = c.texto().size();
        const qint64 inicio = a.inteiro(n + 4);
        // The range can start past the end of the text, be empty or end one before its start.
        c.setDiagnosticos(
            {Diagnostico{inicio, inicio + a.inteiro(5) - 1, 1, 1, QStringLiteral("m"), a.booleano(), 1}});
      }

      const Selecao& s = c.selecao();
      QVERIFY2(!s.valida() || s.fim() <= c.texto().size(), qPrintable(QString::number(passo)));
      QCOMPARE(e.toPlainText(), c.texto());
      // With an invalid selection there is no position to compare.
      if (s.valida()) {
        QCOMPARE(e.textCursor().anchor(), s.base);
        QCOMPARE(e.textCursor().position(), s.extensao);
      }
      // Tokenising the whole text is kept to steps 0, 50, 100 and so on.
      if (passo % 50 == 0)
        QCOMPARE(pintura(*e.document(), Paleta::de(&e)).classes, digitos(classesDeToken(c.texto())));
    }
  }
};

QTEST_MAIN(TesteEditorAleatorio)
#include "teste_editor_aleatorio.moc"
