/*
 * Checks how JavaScript values are turned into text, using one table of values with their expected
 * results. One test compares mostrar, inspecionar and tipoJs with the table; the other writes each
 * value as a JavaScript expression, has Node.js print it and compares that with inspecionar. Both
 * walk the same list, so a row added there must suit both: its value also needs an expression that
 * Node.js can run.
 */
#include "curso/valor_js.h"
#include "lote_node.h"

#include <QTest>

namespace {

struct Caso {
  const char* nome;
  ValorJs valor;
  QString memoria; // mostrar
  QString console; // inspecionar
  QString tipo;
};

// With the parenthesis, u8("Ana") calls this function and is not the u8 literal prefix. The bytes
// must be UTF-8, and decoding stops at the first zero byte.
QString u8(const char* t) {
  return QString::fromUtf8(t);
}

const std::vector<Caso>& casos() {
  // Built on the first call and kept until the program ends, so references into it and the `nome`
  // pointers stay valid.
  static const std::vector<Caso> lista{
      {"text", u8("Ana"), u8("\"Ana\""), u8("'Ana'"), u8("string")},
      {"text with accents and emoji", u8("Téo 🎲"), u8("\"Téo 🎲\""), u8("'Téo 🎲'"), u8("string")},
      {"empty text", u8(""), u8("\"\""), u8("''"), u8("string")},
      {"apostrophe alone switches to double quotes", u8("d'água"), u8("\"d'água\""), u8("\"d'água\""),
       u8("string")},
      {"apostrophe and double quote switch to backticks", u8("it's \"x\""), u8("\"it's \\\"x\\\"\""),
       u8("`it's \"x\"`"), u8("string")},
      {"all three quotes escape the apostrophe", u8("it's \"x\" `y`"), u8("\"it's \\\"x\\\" `y`\""),
       u8("'it\\'s \"x\" `y`'"), u8("string")},
      {"control characters and backslash", u8("a\nb\tc\\d\x01"), u8("\"a\\nb\\tc\\\\d\\u0001\""),
       u8("'a\\nb\\tc\\\\d\\x01'"), u8("string")},
      {"whole number", 5, u8("5"), u8("5"), u8("number")},
      {"negative whole number", -12, u8("-12"), u8("-12"), u8("number")},
      {"whole real", 6.0, u8("6"), u8("6"), u8("number")},
      {"real", 4.5, u8("4.5"), u8("4.5"), u8("number")},
      {"real with long digits", 0.1 + 0.2, u8("0.30000000000000004"), u8("0.30000000000000004"),
       u8("number")},
      {"tiny real", 1e-7, u8("1e-7"), u8("1e-7"), u8("number")},
      {"true", true, u8("true"), u8("true"), u8("boolean")},
      {"false", false, u8("false"), u8("false"), u8("boolean")},
      {"undefined", Valor::indefinido(), u8("undefined"), u8("undefined"), u8("undefined")},
      {"null", Valor(), u8("null"), u8("null"), u8("object")},
      {"list", Valor::lista({1, 10}), u8("[1, 10]"), u8("[ 1, 10 ]"), u8("array")},
      {"empty list", Valor::lista(), u8("[]"), u8("[]"), u8("array")},
      {"list of texts and reals", Valor::lista({"Ana", 7.5, 8.0}), u8("[\"Ana\", 7.5, 8]"),
       u8("[ 'Ana', 7.5, 8 ]"), u8("array")},
      {"empty map", Valor::mapa({}), u8("{}"), u8("{}"), u8("object")},
      {"map", Valor::mapa({{"nome", "Ana"}, {"idade", 30}}), u8("{ nome: \"Ana\", idade: 30 }"),
       u8("{ nome: 'Ana', idade: 30 }"), u8("object")},
      {"map key that is no identifier", Valor::mapa({{"novo array", 1}, {"_ok9", 2}}),
       u8("{ novo array: 1, _ok9: 2 }"), u8("{ 'novo array': 1, _ok9: 2 }"), u8("object")},
      {"map holding a list", Valor::mapa({{"itens", Valor::lista({1, Valor::indefinido()})}}),
       u8("{ itens: [1, undefined] }"), u8("{ itens: [ 1, undefined ] }"), u8("object")},
      {"function", FuncaoJs{u8("dobro(x)")}, u8("ƒ dobro(x)"), u8("[Function: dobro]"), u8("function")},
  };
  return lista;
}

// A JavaScript expression for the value, to let Node.js print it.
QString expressao(const ValorJs& v) {
  // The signature dobro(x) becomes `function dobro(x) {}`, which Node.js prints as [Function:
  // dobro]. Whatever is not a FuncaoJs must hold a Valor, or std::get throws.
  if (const auto* f = std::get_if<FuncaoJs>(&v))
    return QStringLiteral("function ") + f->assinatura + QStringLiteral(" {}");
  return json(std::get<Valor>(v));
}

} // namespace

class TesteValorJs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void formatos_data() {
    // Only the index goes through Qt's data table; formatos looks the case up again, so Caso need
    // not be a Qt metatype.
    QTest::addColumn<int>("i");
    for (size_t i = 0; i < casos().size(); ++i)
      QTest::newRow(casos()[i].nome) << static_cast<int>(i);
  }

  void formatos() {
    QFETCH(int, i);
    const Caso& c = casos()[static_cast<size_t>(i)];
    QCOMPARE(mostrar(c.valor), c.memoria);
    QCOMPARE(inspecionar(c.valor), c.console);
    QCOMPARE(tipoJs(c.valor), c.tipo);
  }

  // The console form is what Node.js prints for the value nested in a list.
  void inspecionarComoNode() {
    // The list around the value matters: console.log("Ana") prints a bare Ana, while
    // console.log(["Ana"]) prints [ 'Ana' ], with the quotes that inspecionar gives.
    QStringList programas;
    for (const Caso& c : casos())
      programas << QStringLiteral("console.log([") + expressao(c.valor) + QStringLiteral("]);");
    const std::vector<SaidaNode> saidas = rodarNoNode(programas);
    QVERIFY2(!saidas.empty(), "node could not be run");
    // Outputs are matched to cases by position, so rodarNoNode must return one per program, in the
    // same order.
    for (size_t i = 0; i < casos().size(); ++i) {
      const Caso& c = casos()[i];
      QVERIFY2(saidas[i].erro.isEmpty(), qPrintable(saidas[i].erro));
      QCOMPARE(saidas[i].linhas,
               QStringList{QStringLiteral("[ ") + inspecionar(c.valor) + QStringLiteral(" ]")});
    }
  }
};

QTEST_GUILESS_MAIN(TesteValorJs)
#include "teste_valor_js.moc"
