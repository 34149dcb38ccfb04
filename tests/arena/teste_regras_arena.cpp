/*
 * Table-driven Qt Test cases for the arena's text rules: removing comments from a player's code,
 * finding a broken phase restriction, and turning an error message plus its source line into a
 * hint in Portuguese. A slot ending in `_data` fills a table, and the slot of the same name then
 * runs once per row and compares one result with that row. A last slot has no table and checks the
 * game's names against the preamble script. Messages are compared whole, so rewording one in the
 * arena code means rewording it here too.
 */
#include "arena/dicas_erro.h"
#include "arena/fases.h"
#include "arena/regras_codigo.h"
#include "arena/simulador.h"

#include <QTest>

namespace {

const QString usarLaco = QStringLiteral("Use um laço: `atacar()` só pode aparecer uma vez no código.");
// Begins with the closing backtick because the typo row puts a backtick and the mistyped name in
// front of it, which gives "`atacr` não existe. Confira a digitação...".
const QString naoExiste =
    QStringLiteral("` não existe. Confira a digitação: os comandos desta fase estão na lista de comandos.");
const QString ternario = QStringLiteral(
    "Você misturou `if` com o operador ternário. Use um dos dois: `heroi.hp <= 5 ? curar() : atacar();` ou "
    "`if (heroi.hp <= 5) curar(); else atacar();`");
const QString campoDeNull =
    QStringLiteral("Você leu um campo de algo que é `null`: quando não sobra inimigo, `inimigo` é `null`. "
                   "Teste antes com `if (inimigo)` ou `while (inimigo)`.");
const QString faltouFechar =
    QStringLiteral("Faltou fechar algo: cada `{` precisa do seu `}` e cada `(` do seu `)`.");
const QString foraDoLugar =
    QStringLiteral("Tem algo fora do lugar nesta linha: confira parênteses, chaves e a ordem das palavras.");

} // namespace

class TesteRegrasArena : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void comentarios_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("limpo");
    QTest::newRow("linha inteira") << "// a\natacar();"
                                   << "\natacar();";
    QTest::newRow("fim de linha") << "atacar(); // de novo\nx"
                                  << "atacar(); \nx";
    QTest::newRow("bloco de várias linhas") << "a/* 1\n2 */b"
                                            << "ab";
    QTest::newRow("bloco mais curto, não o mais longo") << "a/* 1 */b/* 2 */c"
                                                        << "abc";
    QTest::newRow("// dentro de bloco some com o bloco") << "a/* // */b"
                                                         << "ab";
    QTest::newRow("bloco aberto fica, a partir de // some") << "a /* b // c\nd"
                                                            << "a /* b \nd";
    // The removal does not look at quotes, so the `//` of an address inside a string cuts the rest
    // of that line.
    QTest::newRow("texto com // também é cortado") << "fetch(\"https://x\");"
                                                   << "fetch(\"https:";
    QTest::newRow("sem comentários") << "while (inimigo) atacar();"
                                     << "while (inimigo) atacar();";
  }
  void comentarios() {
    QFETCH(QString, codigo);
    QFETCH(QString, limpo);
    QCOMPARE(semComentarios(codigo), limpo);
  }

  // An empty message means the code is accepted. Phases f2 and f3 allow one written `atacar()`,
  // however often a loop runs it; f1 has no such limit.
  void restricoes_data() {
    QTest::addColumn<QString>("fase");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("dois atacar") << "f2"
                                 << "atacar();\natacar();\n"
                                 << usarLaco;
    QTest::newRow("um atacar num laço") << "f2"
                                        << "while (inimigo.hp > 0) {\n  atacar();\n}\n"
                                        << QString();
    QTest::newRow("ondas: um atacar num laço") << "f3"
                                               << "while (inimigo) atacar();\n"
                                               << QString();
    QTest::newRow("ondas: dois atacar") << "f3"
                                        << "if (inimigo) atacar();\nwhile (inimigo) atacar();" << usarLaco;
    // Comments are removed before the calls are counted, so one of the two written calls remains.
    QTest::newRow("o comentado não conta") << "f2"
                                           << "atacar();\n// atacar();\n"
                                           << QString();
    QTest::newRow("o de bloco não conta") << "f2"
                                          << "/* atacar();\natacar(); */\natacar();" << QString();
    QTest::newRow("espaço antes do parêntese conta") << "f2"
                                                     << "atacar();\natacar ();" << usarLaco;
    QTest::newRow("parêntese na linha seguinte conta") << "f2"
                                                       << "atacar();\natacar\n();" << usarLaco;
    // "contraatacar();" contains the text "atacar()", so a plain search would count two calls; the
    // name has to start at a word boundary.
    QTest::newRow("contra-atacar não é atacar") << "f2"
                                                << "atacar();\ncontraatacar();" << QString();
    QTest::newRow("sem restrição, quantos quiser") << "f1"
                                                   << "atacar();\natacar();\natacar();" << QString();
  }
  void restricoes() {
    QFETCH(QString, fase);
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    // `value_or` folds "no violation" into the empty text the table uses. The phase is
    // dereferenced unchecked, so each id in the table must exist.
    QCOMPARE(violacao(*fasePorId(fase), codigo).value_or(QString()), mensagem);
  }

  void dicas_data() {
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("dica");
    // The source line is judged before the message: this same ReferenceError gives the typo hint
    // in the next row, where the line holds no mixed ternary.
    QTest::newRow("if com ternário vence qualquer mensagem")
        << "ReferenceError: atacr is not defined"
        << "if (heroi.hp <= 5) ? curar() : atacar();" << ternario;
    QTest::newRow("comando com erro de digitação")
        << "ReferenceError: atacr is not defined"
        << "atacr();" << u'`' + QStringLiteral("atacr") + naoExiste;
    QTest::newRow("campo de null") << "TypeError: Cannot read properties of null (reading 'hp')"
                                   << "inimigo.hp" << campoDeNull;
    QTest::newRow("campo de undefined") << "TypeError: Cannot read properties of undefined (reading 'tipo')"
                                        << "" << campoDeNull;
    QTest::newRow("fim inesperado") << "SyntaxError: Unexpected end of input"
                                    << "}" << faltouFechar;
    // Of the TypeScript "expected" messages, a missing `}` gives the hint about closing, while a
    // missing comma, below, falls to the general one about something out of place.
    QTest::newRow("chave esperada do TypeScript") << "'}' esperado."
                                                  << "" << faltouFechar;
    QTest::newRow("outro erro de sintaxe") << "SyntaxError: Unexpected token ';'"
                                           << "foo(;" << foraDoLugar;
    QTest::newRow("algo esperado do TypeScript") << "',' esperada."
                                                 << "" << foraDoLugar;
    QTest::newRow("erro sem dica") << "Error: ops"
                                   << "throw new Error(\"ops\");" << QString();
    // The `if` has its own condition and block, and the `?` comes later inside the braces, so the
    // two are not mixed and no hint is due.
    QTest::newRow("if sem ternário não é ternário") << "Error: ops"
                                                    << "if (a) { b ? c : d; }" << QString();
  }
  void dicas() {
    QFETCH(QString, mensagem);
    QFETCH(QString, linha);
    QFETCH(QString, dica);
    QCOMPARE(explicarErroArena(mensagem, linha).value_or(QString()), dica);
  }

  // Every name the arena screen treats as the game's own is a global the preamble installs.
  void nomesDoJogoSaoGlobaisDoPreambulo() {
    const QString preambulo = preambuloArena(*fasePorId(QStringLiteral("f9")), 1);
    // Two ways of installing a name are accepted, an assignment to `globalThis` or a `def("name"`
    // call. The search is literal, so a change of spacing or quotes in the preamble fails here,
    // and the failure prints the name that was not found.
    for (const QString& nome : nomesDoJogo())
      QVERIFY2(preambulo.contains(QStringLiteral("globalThis.%1 =").arg(nome)) ||
                   preambulo.contains(QStringLiteral("def(\"%1\"").arg(nome)),
               qPrintable(nome));
  }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TesteRegrasArena)
#include "teste_regras_arena.moc"
