/*
 * Checks the highlighter that paints token colours and diagnostic underlines into a text document,
 * and the helpers that split text into runs and give each run a format. pintura reads the painted
 * result back as strings with one digit per character, so expectations are written as plain text.
 * For underlines the digit is 0 for none, 1 for a warning and 2 for an error; for tokens it is the
 * class number that classesDeToken gives for the same text.
 */
#include "pintura.h"
#include "referencia_tokens.h"

#include "domain/aleatorio.h"
#include "ui/editor/realce.h"
#include "ui/editor/realce_editor.h"
#include "ui/tema/paleta.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A document with a layout, as in a text field: only then does it report its changes.
std::unique_ptr<QTextDocument> documento(const QString& texto) {
  auto doc = std::make_unique<QTextDocument>();
  // Called for its side effect: Qt creates the default layout on the first request.
  doc->documentLayout();
  doc->setPlainText(texto);
  return doc;
}

Diagnostico diagnostico(qint64 inicio, qint64 fim, bool erro) {
  return Diagnostico{inicio, fim, 1, 1, QStringLiteral("m"), erro, 1};
}

} // namespace

class TesteRealce : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Random edits anywhere in a small program: after each one the document is coloured as the
  // whole text would be, though only some lines were redone.
  void edicoesIncrementais() {
    // Mostly pieces that open, close or escape something, so that one edit can change the colour
    // of lines far below it.
    const QStringList pecas{QStringLiteral("/*"),  QStringLiteral("*/"),  QStringLiteral("`"),
                            QStringLiteral("\\"),  QStringLiteral("\n"),  QStringLiteral("\n\n"),
                            QStringLiteral("("),   QStringLiteral("foo"), QStringLiteral(" "),
                            QStringLiteral("if"),  QStringLiteral("'"),   QStringLiteral("//"),
                            QStringLiteral("Bar"), QStringLiteral("1"),   QStringLiteral("x")};
    // The :: is needed because the local variable of the same name is already in scope in its own
    // initialiser.
    const auto documento =
        ::documento(QStringLiteral("const a = 1;\n/* comment\n   more */\nfoo(`t\n${x}`);\nclass Bar {}\n"));
    QTextDocument& doc = *documento;
    // Declared after the document, so it is destroyed before the document whose address it was
    // given.
    RealceEditor realce(&doc, Paleta::clara());
    Aleatorio a(7);
    for (int passo = 0; passo < 1500; ++passo) {
      // characterCount includes the final paragraph separator, so an empty document counts 1 and n
      // is the length of the plain text.
      const int n = doc.characterCount() - 1;
      QTextCursor c(&doc);
      c.setPosition(static_cast<int>(a.inteiro(n + 1)));
      // Selects up to five characters forward, cut off at n, so that the insertion below replaces
      // them.
      if (a.inteiro(3) == 0 && n > 0)
        c.setPosition(std::min(n, c.position() + static_cast<int>(a.inteiro(6))), QTextCursor::KeepAnchor);
      // An empty string deletes the selection; with nothing selected that step leaves the text as
      // it is.
      c.insertText(a.booleano() ? pecas[a.inteiro(pecas.size())] : QString());
      const QString texto = doc.toPlainText();
      const QString esperado = digitos(classesDeToken(texto));
      // Percent encoding makes line breaks visible in the message as %0A. The three strings go
      // into a single arg call, so a code such as %2F in the text is not taken for the marker %2.
      if (pintura(doc, Paleta::clara()).classes != esperado)
        QFAIL(qPrintable(QStringLiteral("passo %1\ntexto: %2\npintado:  %3\nesperado: %4")
                             .arg(passo)
                             .arg(QString::fromLatin1(texto.toUtf8().toPercentEncoding(" ")),
                                  pintura(doc, Paleta::clara()).classes, esperado)));
    }
  }

  void sublinhados_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<Diagnostico>>("diagnosticos");
    QTest::addColumn<QString>("niveis");
    QTest::newRow("empty range marks one character")
        << "abcdefghij" << QList<Diagnostico>{diagnostico(5, 5, true)} << "0000020000";
    QTest::newRow("range at the end marks the last character")
        << "abcdefghij" << QList<Diagnostico>{diagnostico(10, 10, false)} << "0000000001";
    QTest::newRow("range past the end is clamped")
        << "abcdefghij" << QList<Diagnostico>{diagnostico(8, 99, false)} << "0000000011";
    QTest::newRow("error wins over warning where they overlap")
        << "abcdefghij" << QList<Diagnostico>{diagnostico(0, 6, false), diagnostico(4, 8, true)}
        << "1111222200";
    QTest::newRow("warning after an error does not lower it")
        << "abcdefghij" << QList<Diagnostico>{diagnostico(4, 8, true), diagnostico(0, 6, false)}
        << "1111222200";
    // The range is half open and covers b, the line break and c; the break itself carries no
    // underline, hence 02020.
    QTest::newRow("range across lines") << "ab\ncd" << QList<Diagnostico>{diagnostico(1, 4, true)} << "02020";
  }

  void sublinhados() {
    QFETCH(QString, texto);
    QFETCH(QList<Diagnostico>, diagnosticos);
    QFETCH(QString, niveis);
    const auto documento = ::documento(texto);
    QTextDocument& doc = *documento;
    RealceEditor realce(&doc, Paleta::clara());
    realce.setDiagnosticos(diagnosticos);
    QCOMPARE(pintura(doc, Paleta::clara()).niveis, niveis);
    // An empty list has to remove the underlines already painted, not merely add none.
    realce.setDiagnosticos({});
    QCOMPARE(pintura(doc, Paleta::clara()).niveis, QString(texto.size(), u'0'));
  }

  // Diagnostics stay at their offsets: typing before one moves the text under it.
  void sublinhadoSegueOsOffsets() {
    const auto documento = ::documento(QStringLiteral("ab\ncd\nef"));
    QTextDocument& doc = *documento;
    RealceEditor realce(&doc, Paleta::clara());
    realce.setDiagnosticos({diagnostico(6, 8, true)});
    QCOMPARE(pintura(doc, Paleta::clara()).niveis, QStringLiteral("00000022"));
    QTextCursor(&doc).insertText(QStringLiteral("xyz\n"));
    // Offsets 6 and 7 are now the line break before "ab" finishes its line and the c of "cd"; only
    // the c can show the underline, at index 7.
    QCOMPARE(pintura(doc, Paleta::clara()).niveis, QStringLiteral("000000020000"));
  }

  void formatoDoTrecho() {
    const Paleta& p = Paleta::clara();
    // The arguments are token class, then underline level. The :: reaches the free function, which
    // this slot's name hides.
    const QTextCharFormat comentario = ::formatoDoTrecho(1, 1, p);
    QCOMPARE(comentario.foreground().color(), p.sintaxeComentario);
    QVERIFY(comentario.fontItalic());
    QCOMPARE(comentario.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(comentario.underlineColor(), p.aviso);
    const QTextCharFormat simples = ::formatoDoTrecho(0, 0, p);
    // Plain text without a diagnostic gets no properties at all, not even a default colour.
    QVERIFY(simples.properties().isEmpty());
    QCOMPARE(::formatoDoTrecho(0, 2, p).underlineColor(), p.falha);
  }

  void trechos() {
    const unsigned char classes[] = {5, 5, 0, 0, 0, 7};
    const unsigned char niveis[] = {0, 2, 2, 0, 0, 0};
    // Each entry is start, length, class and level, and a change in either array starts a new run:
    // the two 5s split because the level goes from 0 to 2, and index 2 stands alone because the
    // class drops to 0 while the level stays 2.
    const QList<Trecho> esperado{{0, 1, 5, 0}, {1, 1, 5, 2}, {2, 1, 0, 2}, {3, 2, 0, 0}, {5, 1, 7, 0}};
    QCOMPARE(::trechos(classes, niveis, 6), esperado);
    QVERIFY(::trechos(classes, niveis, 0).isEmpty());
  }
};

QTEST_MAIN(TesteRealce)
#include "teste_realce.moc"
