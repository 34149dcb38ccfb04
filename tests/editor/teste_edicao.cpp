/*
 * Runs the editing commands over tables of before and after texts, written in the caret and
 * selection marks of notacao.h. A row names a command; the test looks it up in a shared map,
 * applies it to the parsed value and turns the result back into marked text, so one comparison
 * covers both text and selection. The line lookup and the mapping of offsets through an edit, on
 * which such commands rest, have tables of their own. A last test feeds a selection far outside
 * the text to the whole map.
 */
#include "editor/notacao.h"

#include "editor/edicao.h"

#include <QTest>

#include <functional>

namespace {

using Comando = std::function<std::optional<ValorEditor>(const ValorEditor&)>;

// Gives the commands one signature, so a table row can pick one by name; extra arguments such as
// direction or Estender are fixed inside the lambdas. An empty optional means the command does not
// apply.
const QMap<QString, Comando>& comandos() {
  using namespace edicao;
  // Built on the first call and kept until the program ends, so the returned reference stays good
  // for the loop in selecaoForaDoTexto.
  static const QMap<QString, Comando> c{
      {QStringLiteral("novaLinha"), [](const ValorEditor& v) { return novaLinha(v); }},
      {QStringLiteral("inicio"), [](const ValorEditor& v) { return inicioInteligente(v, Estender::nao); }},
      {QStringLiteral("inicioEstendendo"),
       [](const ValorEditor& v) { return inicioInteligente(v, Estender::sim); }},
      {QStringLiteral("selecionarLinha"), [](const ValorEditor& v) { return selecionarLinha(v); }},
      {QStringLiteral("proximaOcorrencia"), [](const ValorEditor& v) { return proximaOcorrencia(v); }},
      {QStringLiteral("indentar"), [](const ValorEditor& v) { return indentar(v, 1); }},
      {QStringLiteral("desindentar"), [](const ValorEditor& v) { return indentar(v, -1); }},
      {QStringLiteral("comentar"), [](const ValorEditor& v) { return alternarComentario(v); }},
      {QStringLiteral("apagarLinhas"), [](const ValorEditor& v) { return apagarLinhas(v); }},
      {QStringLiteral("moverAcima"), [](const ValorEditor& v) { return moverLinhas(v, -1); }},
      {QStringLiteral("moverAbaixo"), [](const ValorEditor& v) { return moverLinhas(v, 1); }},
      {QStringLiteral("copiarAcima"), [](const ValorEditor& v) { return copiarLinhas(v, -1); }},
      {QStringLiteral("copiarAbaixo"), [](const ValorEditor& v) { return copiarLinhas(v, 1); }},
  };
  return c;
}

// Stands for an empty optional in the "depois" column, which keeps "does not apply" apart from a
// command that returns its value unchanged.
const QString nada = QStringLiteral("(nada)");

} // namespace

class TesteEdicao : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void linhas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("fim");
    QTest::newRow("caret at zero") << "ab\ncd" << 0 << 0 << 2;
    QTest::newRow("just after a line break") << "ab\ncd" << 3 << 3 << 5;
    QTest::newRow("on the line break") << "ab\ncd" << 2 << 0 << 2;
    // Offsets outside the text are clamped: 99 counts as 5 and falls in the last line, -4 counts
    // as 0.
    QTest::newRow("past the end") << "ab\ncd" << 99 << 3 << 5;
    QTest::newRow("before the start") << "ab\ncd" << -4 << 0 << 2;
  }

  void linhas() {
    QFETCH(QString, texto);
    QFETCH(int, offset);
    QFETCH(int, inicio);
    QFETCH(int, fim);
    QCOMPARE(edicao::inicioDaLinha(texto, offset), inicio);
    QCOMPARE(edicao::fimDaLinha(texto, offset), fim);
  }

  void comandos_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    // The command names are plain ASCII, so Latin-1 is enough for them; the texts come in as
    // QString because the caret mark lies outside Latin-1.
    const auto linha = [](const char* nome, const char* comando, const QString& antes,
                          const QString& depois) {
      QTest::newRow(nome) << QString::fromLatin1(comando) << antes << depois;
    };
    // The new line gets the two spaces of the current one plus two more, and the closer drops to a
    // third line at the original two.
    linha("enter between braces opens an indented line", "novaLinha", "  if (x) {‸}",
          "  if (x) {\n    ‸\n  }");
    linha("enter after an open paren indents the rest", "novaLinha", "foo(‸x", "foo(\n  ‸x");
    linha("enter keeps spaces and tabs of the line", "novaLinha", "\t  ab‸cd", "\t  ab\n\t  ‸cd");
    linha("enter replaces the selection", "novaLinha", "a«bc»d", "a\n‸d");
    linha("enter with no selection goes to the end", "novaLinha", "ab", "ab\n‸");
    linha("home goes to the first code character", "inicio", "  ab‸c", "  ‸abc");
    linha("home again goes to the line start", "inicio", "  ‸abc", "‸  abc");
    linha("home on a blank line stops at its end", "inicio", "x\n  ‸  \ny", "x\n    ‸\ny");
    linha("home at the end of a blank line goes to its start", "inicio", "x\n    ‸\ny", "x\n‸    \ny");
    // The base stays at 4 and the extent goes to the first code character at 2, so the selection
    // runs backward.
    linha("shift home keeps the base", "inicioEstendendo", "  ab‸c", "  »ab«c");
    linha("select line takes the line break", "selecionarLinha", "a‸b\ncd", "«ab\n»cd");
    // The last line has no break to take, so the selection ends at the text's size, 5.
    linha("select line again grows by a line", "selecionarLinha", "«ab\n»cd", "«ab\ncd»");
    linha("ctrl d selects the word under the caret", "proximaOcorrencia", "x = to‸tal;", "x = «total»;");
    linha("ctrl d with the only occurrence", "proximaOcorrencia", "x = «total»;", nada);
    linha("ctrl d moves to the next occurrence", "proximaOcorrencia", "«ab» ab", "ab «ab»");
    linha("ctrl d wraps to the first occurrence", "proximaOcorrencia", "ab «ab»", "«ab» ab");
    linha("ctrl d between spaces", "proximaOcorrencia", "a ‸ b", nada);
    // An insertion at the base pushes the base along: 0 becomes 2, and the extent at 4 passes two
    // insertions and becomes 8.
    linha("indenting skips empty lines", "indentar", "«a\n\nb»", "  «a\n\n  b»");
    // The extent sits at the start of the "d" line without covering any of it, so that line is not
    // indented.
    linha("a selection ending after a line break leaves the next line", "indentar", "a\n«b\nc\n»d",
          "a\n  «b\n  c\n»d");
    linha("outdent removes a single space", "desindentar", "‸ a", "‸a");
    linha("outdent removes at most two spaces", "desindentar", "   a‸", " a‸");
    // Having nothing to remove gives back the same value, not an empty optional.
    linha("outdent leaves tabs", "desindentar", "\ta‸", "\ta‸");
    // The markers line up at the smallest indentation, 2, so the second line keeps its two further
    // spaces after the marker.
    linha("comment at the smallest indentation", "comentar", "«  a\n    b»", "«  // a\n  //   b»");
    linha("uncomment with and without the space", "comentar", "«  // a\n//b»", "«  a\nb»");
    linha("comment skips blank lines", "comentar", "«a\n  \nb»", "// «a\n  \n// b»");
    linha("comment on blank lines only", "comentar", "‸   ", "‸   ");
    // Uncommenting needs a marker on each line that is not blank. One bare line is enough to
    // comment the whole block, and "// a" then carries two markers, so toggling again brings the
    // mixed state back.
    linha("mixed lines get commented", "comentar", "«// a\nb»", "// «// a\n// b»");
    linha("delete the only line", "apagarLinhas", "ab‸c", "‸");
    linha("delete the last line takes the break before it", "apagarLinhas", "a\nb‸c", "a‸");
    // The caret was at column 2, but the line that moves up has one character, so the caret stops
    // at its end.
    linha("delete keeps the caret column", "apagarLinhas", "ab\ncd‸e\nf", "ab\nf‸");
    linha("delete the lines of a selection", "apagarLinhas", "a«b\nc»d\ne", "e‸");
    linha("move the first line up", "moverAcima", "a‸b\nc", nada);
    linha("move the last line down", "moverAbaixo", "a\nb‸", nada);
    // The last line has no break of its own, so the break has to stay between the two swapped
    // lines instead of travelling with one.
    linha("move a line down", "moverAbaixo", "a‸\nb", "b\na‸");
    linha("move a line up", "moverAcima", "a\nb‸c", "b‸c\na");
    linha("move a block up keeps the selection", "moverAcima", "x\n«a\nb»", "«a\nb»\nx");
    linha("duplicate up stays on the upper copy", "copiarAcima", "a‸b", "a‸b\nab");
    // The caret moves by the line's length plus its break: from 1 to 4. Duplicating up leaves the
    // offset at 1, which is already in the upper copy.
    linha("duplicate down moves to the lower copy", "copiarAbaixo", "a‸b", "ab\na‸b");
  }

  void comandos() {
    QFETCH(QString, comando);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    // The leading colons reach the map function, which this slot of the same name hides. A command
    // name missing from the map yields an empty std::function, whose call throws
    // std::bad_function_call.
    const std::optional<ValorEditor> r = ::comandos().value(comando)(valor(antes));
    QCOMPARE(r ? marcado(*r) : nada, depois);
  }

  // Offsets inside removed text go to where the removal happened; offsets at a pure
  // insertion move past it; the direction of the selection is kept.
  void mapeamento_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("inserir");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("remover");
    QTest::addColumn<QString>("depois");
    QTest::newRow("caret at an insertion moves right") << "ab‸cd"
                                                       << "XY" << 2 << 0 << "abXY‸cd";
    QTest::newRow("caret before an insertion stays") << "a‸bcd"
                                                     << "XY" << 2 << 0 << "a‸bXYcd";
    // Removing three characters from 1 covers offsets 1 to 4; the caret at 2 lies inside and falls
    // back to 1.
    QTest::newRow("caret inside removed text") << "ab‸cd"
                                               << "" << 1 << 3 << "a‸";
    // Behind the edit the caret shifts by inserted minus removed: 4 + 3 - 2 = 5.
    QTest::newRow("caret after a replacement shifts") << "abcd‸"
                                                      << "XYZ" << 1 << 2 << "aXYZd‸";
    QTest::newRow("backward selection keeps its direction") << "»abcd«"
                                                            << "X" << 2 << 0 << "»abXcd«";
    // The missing selection is taken as a caret at 3, which is also where the insertion happens,
    // so it moves on to 4.
    QTest::newRow("no selection counts as the end") << "abc"
                                                    << "X" << 3 << 0 << "abcX‸";
  }

  void mapeamento() {
    QFETCH(QString, antes);
    QFETCH(QString, inserir);
    QFETCH(int, pos);
    QFETCH(int, remover);
    QFETCH(QString, depois);
    QCOMPARE(marcado(edicao::aplicar(valor(antes), {edicao::Edicao{inserir, pos, remover}})), depois);
  }

  // A selection past the end of the text counts as the end, never as an index out of range;
  // a command with nothing to do gives the value back as it came.
  void selecaoForaDoTexto() {
    for (const auto& [nome, comando] : ::comandos().asKeyValueRange()) {
      const ValorEditor v{QStringLiteral("ab\ncd"), Selecao{40, 99}, Composicao{}};
      const std::optional<ValorEditor> r = comando(v);
      // A command that changes nothing may hand back the selection 40 to 99 as it came, so the
      // range check applies just to results that differ from the input.
      if (r && *r != v)
        QVERIFY2(r->selecao.fim() <= r->texto.size(), qPrintable(nome));
    }
  }
};

QTEST_MAIN(TesteEdicao)
#include "teste_edicao.moc"
