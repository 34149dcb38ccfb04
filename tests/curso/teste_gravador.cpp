/*
 * Exercises Gravador, which gathers variables, console lines, a collection, a call stack and a
 * repetition badge, and records them as a Passo when passo() is called. The tests build a recorder
 * of their own, change it through set, apagar, log or its public members, call passo and then read
 * the result from roteiro(). Order matters: a change shows in the steps recorded after it, not in
 * earlier ones. The escopo and log tests are driven by tables, running once for each row their
 * _data partner adds.
 */
#include "curso/gravador.h"

#include <QTest>

namespace {

const QString x = QStringLiteral("x");

// One console.log call: the arguments it gets and the single line they must produce.
struct CasoLog {
  const char* nome;
  std::vector<ValorJs> valores;
  const char* linha;
};

// Built on the first call and kept for the whole run, so the row index that log_data stores still
// points to the same case when log() looks it up.
const std::vector<CasoLog>& casosLog() {
  static const std::vector<CasoLog> casos{
      {"list and numbers", {Valor::lista({1, 10}), 1, 3}, "[ 1, 10 ] 1 3"},
      {"text alone has no quotes", {"Ana"}, "Ana"},
      {"text inside a list is quoted", {Valor::lista({"Ana", "Bia"})}, "[ 'Ana', 'Bia' ]"},
      {"boolean, text and undefined", {true, "object", Valor::indefinido()}, "true object undefined"},
      {"apostrophe printed as is", {"it's"}, "it's"},
      {"nothing gives an empty line", {}, ""},
      {"map and real", {Valor::mapa({{"nome", "Ana"}}), 4.5}, "{ nome: 'Ana' } 4.5"},
  };
  return casos;
}

// Variable names in the order the step holds them, which is what the ordering checks compare.
QStringList nomes(const Passo& p) {
  QStringList r;
  for (const auto& [nome, v] : p.variaveis)
    r << nome;
  return r;
}

} // namespace

class TesteGravador : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void comecaVazio() {
    Gravador g(QStringLiteral("let a = 1;"));
    g.passo(1, QStringLiteral("início"));
    const Roteiro r = g.roteiro();
    QCOMPARE(r.codigo, QStringLiteral("let a = 1;"));
    QCOMPARE(r.passos.size(), size_t(1));
    const Passo& p = r.passos[0];
    QCOMPARE(p.linha, 1);
    QCOMPARE(p.ate, 1);
    QCOMPARE(p.avalia, std::nullopt);
    QVERIFY(p.variaveis.empty());
    QVERIFY(p.console.isEmpty());
    QCOMPARE(p.pilha, QStringList{QStringLiteral("global")});
    QCOMPARE(p.colecao, std::nullopt);
    QCOMPARE(p.volta, std::nullopt);
  }

  void passoGuardaLinhasEAvaliacao() {
    Gravador g(QString{});
    g.passo(5, QStringLiteral("bloco"), 9, QStringLiteral("a → b"));
    const Passo p = g.roteiro().passos[0];
    QCOMPARE(p.linha, 5);
    QCOMPARE(p.ate, 9);
    QCOMPARE(p.texto, QStringLiteral("bloco"));
    QCOMPARE(p.avalia, QStringLiteral("a → b"));
  }

  // A change mark belongs to one step. Setting a and b marks both in the first step, the second
  // step clears both because nothing was set in between, and setting b to 3 marks b alone in the
  // third.
  void marcasDeMudanca() {
    Gravador g(QString{});
    g.set(QStringLiteral("a"), 1);
    g.set(QStringLiteral("b"), 2);
    g.passo(1, QStringLiteral("dois novos"));
    g.passo(2, QStringLiteral("nada mudou"));
    g.set(QStringLiteral("b"), 3);
    g.passo(3, QStringLiteral("só b"));
    const auto& passos = g.roteiro().passos;
    QVERIFY(passos[0].variavel(QStringLiteral("a"))->mudou);
    QVERIFY(passos[0].variavel(QStringLiteral("b"))->mudou);
    QVERIFY(!passos[1].variavel(QStringLiteral("a"))->mudou);
    QVERIFY(!passos[1].variavel(QStringLiteral("b"))->mudou);
    QVERIFY(!passos[2].variavel(QStringLiteral("a"))->mudou);
    QVERIFY(passos[2].variavel(QStringLiteral("b"))->mudou);
    QCOMPARE(passos[2].variavel(QStringLiteral("b"))->valor, QStringLiteral("3"));
  }

  // Each row gives the scope passed to the first set, the scope passed to the second, and the
  // scope expected after the second. Leaving the scope out must not erase one given before.
  void escopo_data() {
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("esperado");
    // Empty cells stand for "no scope given".
    const auto linha = [](const char* nome, const char* primeiro, const char* segundo, const char* esperado) {
      QTest::newRow(nome) << QString::fromUtf8(primeiro) << QString::fromUtf8(segundo)
                          << QString::fromUtf8(esperado);
    };
    linha("set without scope keeps it", "dobro", "", "dobro");
    linha("set with scope replaces it", "for", "callback", "callback");
    linha("scope given later", "", "map", "map");
    linha("never given", "", "", "");
  }

  void escopo() {
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, esperado);
    // The table holds plain strings, so an empty cell is turned into nullopt here, both for the
    // calls to set and for the expected values.
    const auto opcional = [](const QString& s) {
      return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    };
    Gravador g(QString{});
    g.set(x, 1, opcional(primeiro));
    g.passo(1, QString{});
    g.set(x, 2, opcional(segundo));
    g.passo(2, QString{});
    const auto& passos = g.roteiro().passos;
    QCOMPARE(passos[0].variavel(x)->escopo, opcional(primeiro));
    QCOMPARE(passos[1].variavel(x)->escopo, opcional(esperado));
  }

  // Follows the names through four steps: a, x, b; then a, b once x is removed; then a, b, x once
  // it is set again. Removing a name that was never set must leave the list as it is.
  void ordemEApagar() {
    Gravador g(QString{});
    g.set(QStringLiteral("a"), 1);
    g.set(x, 2, QStringLiteral("dobro"));
    g.set(QStringLiteral("b"), 3);
    g.passo(1, QString{});
    g.set(QStringLiteral("a"), 4);
    g.apagar(x);
    g.passo(2, QString{});
    g.set(x, 5);
    g.passo(3, QString{});
    g.apagar(QStringLiteral("nunca existiu"));
    g.passo(4, QString{});
    const auto& passos = g.roteiro().passos;
    QCOMPARE(nomes(passos[0]), (QStringList{"a", "x", "b"}));
    // An existing name keeps its place; the removed one is gone and earlier steps still show it.
    QCOMPARE(nomes(passos[1]), (QStringList{"a", "b"}));
    QCOMPARE(passos[0].variavel(x)->valor, QStringLiteral("2"));
    QVERIFY(!passos[1].variavel(QStringLiteral("b"))->mudou);
    // Set again, it comes last and starts over without its old scope.
    QCOMPARE(nomes(passos[2]), (QStringList{"a", "b", "x"}));
    QCOMPARE(passos[2].variavel(x)->escopo, std::nullopt);
    QCOMPARE(nomes(passos[3]), (QStringList{"a", "b", "x"}));
    QVERIFY(!passos[3].variavel(x)->mudou);
  }

  // The panel's text differs from the console's: a string is shown in double quotes here, while
  // log prints it bare on its own and in single quotes inside a list. A real with no fraction
  // loses it, so 6.0 reads 6.
  void variavelMostraValorETipo() {
    Gravador g(QString{});
    g.set(QStringLiteral("r"), 6.0);
    g.set(QStringLiteral("f"), FuncaoJs{QStringLiteral("dobro(x)")});
    g.set(QStringLiteral("t"), QStringLiteral("Ana"));
    g.set(QStringLiteral("u"), Valor::indefinido());
    g.passo(1, QString{});
    const Passo p = g.roteiro().passos[0];
    // The braces hold, in order, the shown value, the type name, the change mark and the scope.
    // The mark is true because the name was set before the first step.
    QCOMPARE(*p.variavel(QStringLiteral("r")),
             (Variavel{QStringLiteral("6"), QStringLiteral("number"), true, std::nullopt}));
    QCOMPARE(*p.variavel(QStringLiteral("f")),
             (Variavel{QStringLiteral("ƒ dobro(x)"), QStringLiteral("function"), true, std::nullopt}));
    QCOMPARE(*p.variavel(QStringLiteral("t")),
             (Variavel{QStringLiteral("\"Ana\""), QStringLiteral("string"), true, std::nullopt}));
    QCOMPARE(*p.variavel(QStringLiteral("u")),
             (Variavel{QStringLiteral("undefined"), QStringLiteral("undefined"), true, std::nullopt}));
  }

  // Rows carry only an index into casosLog(), so the vectors of values need not pass through Qt's
  // test data table.
  void log_data() {
    QTest::addColumn<int>("i");
    for (size_t i = 0; i < casosLog().size(); ++i)
      QTest::newRow(casosLog()[i].nome) << static_cast<int>(i);
  }

  void log() {
    QFETCH(int, i);
    const CasoLog& c = casosLog()[static_cast<size_t>(i)];
    Gravador g(QString{});
    g.log(c.valores);
    g.passo(1, QString{});
    // The list always has one entry: logging no values must still add a line, an empty one, rather
    // than nothing.
    QCOMPARE(g.roteiro().passos[0].console, QStringList{QString::fromUtf8(c.linha)});
  }

  // Everything a step holds stays as it was when the step was recorded.
  void passosNaoMudamDepois() {
    Gravador g(QStringLiteral("código"));
    g.set(x, Valor::lista({1}), QStringLiteral("for"));
    g.log({"um"});
    g.colecao = Colecao{QStringLiteral("lista"), {QStringLiteral("1")}, 0};
    g.pilha << QStringLiteral("dobro(1)");
    g.volta = QStringLiteral("volta 1");
    g.passo(1, QStringLiteral("antes"));
    // Taken by value before the changes below, so the later comparison would catch a step that
    // still shared data with the recorder.
    const Passo antes = g.roteiro().passos[0];

    g.set(x, Valor::lista({1, 2}), QStringLiteral("callback"));
    g.set(QStringLiteral("y"), 2);
    g.log({"dois"});
    // Edits the recorder's collection in place instead of replacing it, which would also alter the
    // first step if passo() had not copied the collection.
    g.colecao->itens << QStringLiteral("2");
    g.colecao->atual = 1;
    g.pilha = {QStringLiteral("global")};
    g.volta.reset();
    g.passo(2, QStringLiteral("depois"));
    g.apagar(x);
    g.passo(3, QStringLiteral("sem x"));

    const Roteiro r = g.roteiro();
    QCOMPARE(r.passos[0], antes);
    QCOMPARE(r.passos[0].variavel(x)->valor, QStringLiteral("[1]"));
    QCOMPARE(r.passos[0].console, QStringList{QStringLiteral("um")});
    QCOMPARE(r.passos[0].colecao->itens.size(), 1);
    QCOMPARE(r.passos[1].console, (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
    QCOMPARE(r.passos[1].colecao->atual, 1);
    QCOMPARE(r.passos[1].volta, std::nullopt);
    QCOMPARE(r.passos[1].variavel(x)->escopo, QStringLiteral("callback"));
    // A removed name is looked up as a null pointer from the step after the removal, while the
    // step before it still finds x.
    QCOMPARE(r.passos[2].variavel(x), nullptr);
    QVERIFY(r.passos[1].variavel(x));

    // A script handed out earlier is a copy, untouched by later steps.
    g.passo(4, QStringLiteral("mais um"));
    QCOMPARE(r.passos.size(), size_t(3));
    QCOMPARE(g.roteiro().passos.size(), size_t(4));
  }
};

// Runs the slots without creating an application object. The .moc include below brings in the
// meta-object code, needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TesteGravador)
#include "teste_gravador.moc"
