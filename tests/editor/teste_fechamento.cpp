/*
 * Checks the filter that pairs brackets and quotes while the user types. It is given the value
 * before a change and the value the editor proposes, and must work out from those two alone
 * whether a character was typed, replaced a selection or was deleted. The rows state both values
 * and the expected one in the marks of notacao.h; where no rule applies, the proposed value comes
 * back unchanged.
 */
#include "editor/notacao.h"

#include "editor/fechamento_automatico.h"

#include <QTest>

class TesteFechamento : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void filtrar_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<bool>("compondo");
    QTest::addColumn<QString>("resultado");
    const auto linha = [](const char* nome, const QString& antes, const QString& proposto,
                          const QString& resultado, bool compondo = false) {
      QTest::newRow(nome) << antes << proposto << compondo << resultado;
    };
    linha("open paren at the end of a line gets its closer", "f‸", "f(‸", "f(‸)");
    linha("closing paren steps over the closer", "f(‸)", "f()‸)", "f()‸");
    linha("open paren before a letter stays alone", "‸x", "(‸x", "(‸x");
    linha("open paren before white space", "‸ x", "(‸ x", "(‸) x");
    linha("open bracket before a comma", "a‸,", "a[‸,", "a[‸],");
    linha("open brace before a dot", "‸.", "{‸.", "{‸}.");
    linha("apostrophe after a letter stays alone", "don‸", "don'‸", "don'‸");
    linha("quote after a dollar stays alone", "$‸", "$\"‸", "$\"‸");
    linha("apostrophe after a space gets its pair", "a ‸", "a '‸", "a '‸'");
    linha("backtick at the start of the text", "‸", "`‸", "`‸`");
    linha("quote steps over the closing quote", "'a‸'", "'a'‸'", "'a'‸");
    // A closer typed first on its line moves back by one step of two spaces; with a single space
    // there is no full step, and the line stays.
    linha("closing brace on a line of four spaces", "{\n    ‸", "{\n    }‸", "{\n  }‸");
    linha("closing paren on a line of two spaces", "  ‸", "  )‸", ")‸");
    linha("closing brace on a line of one space", "{\n ‸", "{\n }‸", "{\n }‸");
    linha("closing brace after code", "  x‸", "  x}‸", "  x}‸");
    linha("closing paren with no closer to step over", "‸x", ")‸x", ")‸x");
    // The proposed text has already lost "word", so the filter has to take it from the value
    // before.
    linha("bracket wraps a selection", "a «word» b", "a [‸ b", "a [«word»] b");
    linha("quote wraps a backward selection", "»word«", "\"‸", "\"«word»\"");
    linha("letter replaces a selection", "«word»", "x‸", "x‸");
    linha("backspace between parens removes both", "(‸)", "‸)", "‸");
    linha("backspace between quotes removes both", "a\"‸\"", "a‸\"", "a‸");
    linha("backspace after a lone opener", "(‸x", "‸x", "‸x");
    // The text left over is the same as after a backspace beside a lone closer would suggest, but
    // the caret has not moved back, so the remaining opener is kept.
    linha("delete forward inside a pair", "(‸)", "(‸", "(‸");
    linha("paste of several characters", "a‸", "a()‸", "a()‸");
    // Without an earlier caret the typed position cannot be confirmed, and no closer is added.
    linha("typing with no selection before", "a", "a(‸", "a(‸");
    linha("change that leaves a selection", "a‸", "a«(»", "a«(»");
    linha("typing while composing", "a‸", "a(‸", "a(‸", true);
  }

  void filtrar() {
    QFETCH(QString, antes);
    QFETCH(QString, proposto);
    QFETCH(bool, compondo);
    QFETCH(QString, resultado);
    ValorEditor novo = valor(proposto);
    // The range 1 to 2 covers the "(" just typed in "a(", which must not be paired while the input
    // method still owns it.
    if (compondo)
      novo.composicao = Composicao{1, 2};
    const ValorEditor r = FechamentoAutomatico().filtrar(valor(antes), novo);
    QCOMPARE(marcado(r), resultado);
    QCOMPARE(r.composicao, novo.composicao);
  }
};

QTEST_MAIN(TesteFechamento)
#include "teste_fechamento.moc"
