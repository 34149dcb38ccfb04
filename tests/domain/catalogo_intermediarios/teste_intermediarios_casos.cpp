/*
 * Generates the intermediate and advanced concepts for a fixed range of seeds and checks the test
 * cases they carry. Most slots parse a generated call back into values with argumentosDaChamada,
 * work out the answer on their own, and compare it with the expected value stored in the test.
 * Table-driven slots apply one check to several concepts or texts, while the others each examine a
 * single concept in depth. The last slot collects labels through a table of extractors and
 * compares them with the full list of what can be drawn. A failed check inside a loop ends the
 * slot for that row at that seed.
 */
#include "auxiliares.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

// Every scan here covers seeds 0 to 299. Lowering this may leave a rare choice undrawn, which
// fails the checks on collected sets even though the generator is right.
constexpr qint64 sementes = 300;

// A QSet has no defined iteration order, so the values are sorted to compare with a written list.
// The sort is case-sensitive, which puts "Socorram" before "arara".
QStringList comoTextos(const QSet<QString>& conjunto) {
  QStringList r(conjunto.begin(), conjunto.end());
  r.sort();
  return r;
}

// Distinct values in order of first appearance.
QStringList primeiraAparicao(const QStringList& valores) {
  // For b, a, b the result is b, a. A list equals its own result exactly when it has no
  // duplicates, which tsRecordContagens uses as its test for distinct titles.
  QStringList r;
  for (const QString& v : valores)
    if (!r.contains(v))
      r << v;
  return r;
}

// Keeps the order in which the map gives its keys and does not sort, because the callers check
// that order.
QStringList chaves(const Valor& mapa) {
  return QStringList(mapa.chaves().begin(), mapa.chaves().end());
}

// Dereferences the lookup without testing it, so the key must be present in v.
QString texto(const Valor& v, const char* chave) {
  return v.em(QString::fromLatin1(chave))->texto();
}

using Rotulos = std::function<QStringList(const Variacao&)>;

// What each concept varies on, as labels collected over many seeds.
const std::map<QString, Rotulos>& rotulos() {
  // Built once, on the first call. Keys must equal the concept ids, since alcance looks them up
  // with at(). Prefixes such as A: and B: keep equal sizes from different tests apart: lists of 3
  // items in the first and second tests give A:3 and B:3, not one merged label.
  static const std::map<QString, Rotulos> r = {
      {"reduce-total",
       [](const Variacao& v) {
         // The first itens() is the argument list, [0] the first argument, and the second itens()
         // that argument's own elements. The last test is left out, as ultimoCaso pins it to an
         // empty list.
         return QStringList{
             v.funcao,
             QStringLiteral("A:%1").arg(argumentosDaChamada(v, v.testes[0]).itens()[0].itens().size()),
             QStringLiteral("B:%1").arg(argumentosDaChamada(v, v.testes[1]).itens()[0].itens().size())};
       }},
      {"filter-divisiveis",
       [](const Variacao& v) {
         // The divisor is the second argument, and the first two tests take it from different
         // sets, so each has its own prefix.
         return QStringList{
             v.funcao, QStringLiteral("k1:%1").arg(argumentosDaChamada(v, v.testes[0]).itens()[1].inteiro()),
             QStringLiteral("k2:%1").arg(argumentosDaChamada(v, v.testes[1]).itens()[1].inteiro())};
       }},
      {"agrupar-por",
       [](const Variacao& v) { return QStringList{argumentosDaChamada(v, v.testes[0]).itens()[1].texto()}; }},
      {"closure-contador", [](const Variacao& v) { return QStringList{v.funcao}; }},
      {"palindromo",
       [](const Variacao& v) {
         // Takes the text of every test, because any text of the list can turn up in any of them.
         QStringList r;
         for (const Teste& t : v.testes)
           r << argumentosDaChamada(v, t).itens()[0].texto();
         return r;
       }},
      {"destructuring",
       [](const Variacao& v) {
         QStringList r{v.funcao};
         for (const Teste& t : v.testes)
           r << texto(argumentosDaChamada(v, t).itens()[0], "nome");
         return r;
       }},
      {"map-precos",
       [](const Variacao& v) {
         // Records no function name, since ultimoCaso already fixes it as formatarPrecos.
         return QStringList{
             QStringLiteral("P1:%1").arg(argumentosDaChamada(v, v.testes[0]).itens()[0].itens().size()),
             QStringLiteral("P2:%1").arg(argumentosDaChamada(v, v.testes[1]).itens()[0].itens().size())};
       }},
      {"frequencia",
       [](const Variacao& v) {
         return QStringList{
             QStringLiteral("W1:%1").arg(argumentosDaChamada(v, v.testes[0]).itens()[0].itens().size())};
       }},
      {"ts-genericos",
       [](const Variacao& v) {
         return QStringList{v.funcao, QStringLiteral("N:%1").arg(
                                          argumentosDaChamada(v, v.testes[0]).itens()[0].itens().size())};
       }},
      {"ts-unioes",
       [](const Variacao& v) {
         // The last test holds the shape that was drawn, after the fixed ones. The number of tests
         // tells whether the triangle is part of the type.
         return QStringList{QStringLiteral("testes:%1").arg(v.testes.size()),
                            QStringLiteral("sorteada:") +
                                texto(argumentosDaChamada(v, v.testes.back()).itens()[0], "tipo")};
       }},
      {"ts-record",
       [](const Variacao& v) {
         // Adds the status of each task in the first test, so the scan also shows that all
         // statuses get drawn.
         const Valor tarefas = argumentosDaChamada(v, v.testes[0]).itens()[0];
         QStringList r{QStringLiteral("T1:%1").arg(tarefas.itens().size())};
         for (const Valor& t : tarefas.itens())
           r << texto(t, "status");
         return r;
       }},
      {"ts-opcionais",
       [](const Variacao& v) {
         // The first expected text is the city given in the argument and the second is the drawn
         // default, so both lists of texts are collected along with the name.
         return QStringList{v.funcao, v.testes[0].esperado.texto(), v.testes[1].esperado.texto()};
       }},
  };
  return r;
}

} // namespace

// The cases of the intermediate and advanced concepts over many seeds.
class TesteIntermediariosCasos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void formaDosTestes_data() { umaLinhaPorConceito(); }

  // Value tests only, the first one shown, each calling the drawn function; the starter has the marker.
  void formaDosTestes() {
    QFETCH(QString, id);
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(id, s);
      QVERIFY(v.codigoInicial.contains(QStringLiteral("// seu código")));
      QVERIFY(v.solucao.endsWith(QStringLiteral("}\n")));
      QVERIFY(v.enunciado.contains(v.funcao));
      // For ts-unioes the count is compared with itself and so passes here; tsUnioesFormas checks
      // its 3 or 4 tests. palindromo has 4 and the remaining concepts 3.
      const size_t esperados = id == "palindromo" ? 4 : id == "ts-unioes" ? v.testes.size() : 3;
      QCOMPARE(v.testes.size(), esperados);
      for (size_t i = 0; i < v.testes.size(); ++i) {
        const Teste& t = v.testes[i];
        QCOMPARE(t.oculto, i > 0);
        QVERIFY(!t.porSaida);
        QVERIFY(!t.rotulo);
        // Searches anywhere in the call, not just at the start, because closure-contador places
        // the call inside an arrow function.
        QVERIFY2(t.chamada.contains(v.funcao + u'('), qPrintable(t.chamada));
      }
    }
  }

  // Holds the concepts whose last test is the same for every seed, apart from the function name
  // or, in agrupar-por, the key. The calls are regular expressions anchored at both ends, so
  // brackets and parentheses of the call are escaped.
  void ultimoCaso_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("chamada");
    QTest::addColumn<QString>("esperado");
    // NOME stands for the drawn function name.
    QTest::newRow("reduce-total: lista vazia") << "reduce-total"
                                               << R"(^NOME\(\[\]\)$)"
                                               << "0";
    // None of 1, 2 and 3 is divisible by 10, so the filter has to give an empty list.
    QTest::newRow("filter-divisiveis: nenhum divisível") << "filter-divisiveis"
                                                         << R"(^NOME\(\[1,2,3\], 10\)$)"
                                                         << "[]";
    // Needs the delimiter x because the pattern contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    QTest::newRow("agrupar-por: lista vazia") << "agrupar-por"
                                              << R"x(^agruparPor\(\[\], "(especie|genero|time)"\)$)x"
                                              << "{}";
    // x returns 0 and then 1, and y must still start at 0. Counters sharing one variable would
    // make y return 2.
    QTest::newRow("closure-contador: contadores independentes")
        << "closure-contador"
        << R"(^\(\(\) => \{ const x = NOME\(0, 1\), y = NOME\(0, 1\); x\(\); x\(\); return y\(\); \}\)\(\)$)"
        << "0";
    // The numbers are written 0 and 7, without a decimal part, and must still be formatted with
    // two decimals.
    QTest::newRow("map-precos: zero e inteiro") << "map-precos"
                                                << R"(^formatarPrecos\(\[0,7\]\)$)"
                                                << R"(["R$ 0,00","R$ 7,00"])";
    QTest::newRow("frequencia: lista vazia") << "frequencia"
                                             << R"(^frequencia\(\[\]\)$)"
                                             << "{}";
    // An empty list has no element to return, so the expected value displays as undefined, without
    // quotes.
    QTest::newRow("ts-genericos: lista vazia") << "ts-genericos"
                                               << R"(^NOME\(\[\]\)$)"
                                               << "undefined";
    QTest::newRow("ts-record: todos os status com zero") << "ts-record"
                                                         << R"(^contarPorStatus\(\[\]\)$)"
                                                         << R"({"aberta":0,"andamento":0,"feita":0})";
  }

  void ultimoCaso() {
    QFETCH(QString, id);
    QFETCH(QString, chamada);
    QFETCH(QString, esperado);
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(id, s);
      // Works on a copy because replace changes the string in place. On chamada itself, NOME would
      // be gone after the first seed and a later seed with another function name would not match.
      const QRegularExpression re(QString(chamada).replace(QStringLiteral("NOME"), v.funcao));
      QVERIFY2(re.match(v.testes.back().chamada).hasMatch(), qPrintable(v.testes.back().chamada));
      QCOMPARE(exibir(v.testes.back().esperado), esperado);
    }
  }

  // Groups appear in the order their key value first occurs, each holding its items in list order.
  void agruparPorOrdem() {
    // Rebuilds the grouping from the arguments. For items whose key values are a, b, a, the keys
    // must be a, b and the group a must hold the first and third items in that order.
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("agrupar-por"), s);
      for (const Teste& t : v.testes) {
        const Valor args = argumentosDaChamada(v, t);
        const QString chave = args.itens()[1].texto();
        QStringList valores;
        for (const Valor& item : args.itens()[0].itens())
          valores << item.em(chave)->texto();
        const QStringList grupos = primeiraAparicao(valores);
        // Compares keys with their order. For the empty list of the last test both sides are empty
        // and the loop below does not run.
        QCOMPARE(chaves(t.esperado), grupos);
        for (const QString& g : grupos) {
          Valor itens = Valor::lista();
          for (const Valor& item : args.itens()[0].itens())
            if (item.em(chave)->texto() == g)
              itens.acrescentar(item);
          // The key is known to exist at this point, because the key lists compared equal before
          // the loop.
          QVERIFY(*t.esperado.em(g) == itens);
        }
      }
    }
  }

  // Words are counted in the order they first occur.
  void frequenciaOrdem() {
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("frequencia"), s);
      for (const Teste& t : v.testes) {
        const Valor lista = argumentosDaChamada(v, t).itens()[0];
        QStringList palavras;
        for (const Valor& p : lista.itens())
          palavras << p.texto();
        const QStringList distintas = primeiraAparicao(palavras);
        // For the words a, b, a the keys must be a, b, and the loop below then expects the counts
        // 2 and 1.
        QCOMPARE(chaves(t.esperado), distintas);
        for (const QString& p : distintas)
          QCOMPARE(t.esperado.em(p)->inteiro(), qint64(palavras.count(p)));
      }
    }
  }

  // The first counter steps up by 2 to 5; the second one steps down, its step written with a minus sign.
  void closureContadorPassos() {
    // Captures the start and the step from the text of the call, because it is an arrow function
    // that argumentosDaChamada would turn into null. Being static, the expression is compiled once
    // for all seeds.
    static const QRegularExpression subida(QStringLiteral(
        R"(^\(\(\) => \{ const c = \w+\((\d+), (\d+)\); return \[c\(\), c\(\), c\(\)\]; \}\)\(\)$)"));
    static const QRegularExpression descida(
        QStringLiteral(R"(^\(\(\) => \{ const c = \w+\((\d+), (-\d+)\); c\(\); return c\(\); \}\)\(\)$)"));
    QSet<qint64> passos, negativos;
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("closure-contador"), s);
      const auto m1 = subida.match(v.testes[0].chamada);
      QVERIFY2(m1.hasMatch(), qPrintable(v.testes[0].chamada));
      const qint64 a = m1.captured(1).toLongLong(), p = m1.captured(2).toLongLong();
      QVERIFY(a >= 0 && a <= 10);
      // The first call returns the start itself, before any step: start 4 and step 3 give 4, 7,
      // 10.
      QCOMPARE(v.testes[0].esperado, Valor::lista({a, a + p, a + 2 * p}));
      passos.insert(p);
      const auto m2 = descida.match(v.testes[1].chamada);
      QVERIFY2(m2.hasMatch(), qPrintable(v.testes[1].chamada));
      const qint64 inicio = m2.captured(1).toLongLong(), passo = m2.captured(2).toLongLong();
      QVERIFY(inicio >= 50 && inicio <= 100);
      // The call drops the first result and returns the second, so start 50 with step -3 gives 47.
      QCOMPARE(v.testes[1].esperado, Valor(inicio + passo));
      negativos.insert(passo);
    }
    // Exact equality proves both that each step occurs and that none falls outside the range. The
    // extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(passos, (QSet<qint64>{2, 3, 4, 5}));
    QCOMPARE(negativos, (QSet<qint64>{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}));
  }

  void palindromo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esperado");
    // The four phrases are palindromes only when case and spaces are ignored: "Ame a ema" becomes
    // ameaema, which reads the same both ways.
    QTest::newRow("frase com espaços e maiúscula") << "A base do teto desaba" << true;
    QTest::newRow("frase longa") << "Socorram me subi no onibus em Marrocos" << true;
    QTest::newRow("Ame a ema") << "Ame a ema" << true;
    QTest::newRow("Roma me tem amor") << "Roma me tem amor" << true;
    QTest::newRow("uma palavra") << "arara" << true;
    QTest::newRow("javascript") << "javascript" << false;
    QTest::newRow("typescript") << "typescript" << false;
    QTest::newRow("node") << "node" << false;
  }

  // Every text of the list eventually appears, with its fixed answer.
  void palindromo() {
    QFETCH(QString, texto);
    QFETCH(bool, esperado);
    // Builds the exact call the generator is expected to write, with the text quoted by textoJson,
    // so a match is on the whole call and not on part of it.
    const QString chamada = QStringLiteral("ehPalindromo(") + textoJson(texto) + u')';
    for (qint64 s = 0; s < sementes; ++s)
      for (const Teste& t : gerarVariacao(QStringLiteral("palindromo"), s).testes)
        if (t.chamada == chamada) {
          // The first appearance settles the row, and the return skips the failure after the
          // loops.
          QCOMPARE(t.esperado, Valor(esperado));
          return;
        }
    // Reached only when no seed gave the text, so a text dropped from the generator fails its row
    // instead of passing unnoticed.
    QFAIL("text never drawn");
  }

  // Each price becomes "R$ " and two decimals after a comma, worth the same as the number.
  void mapPrecosFormato() {
    static const QRegularExpression formato(QStringLiteral(R"(^R\$ (\d+),(\d\d)$)"));
    bool realInteiro = false;
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("map-precos"), s);
      for (const Teste& t : v.testes) {
        const Valor precos = argumentosDaChamada(v, t).itens()[0];
        // Equal sizes are required first, since the loop uses one index for both lists.
        QCOMPARE(t.esperado.itens().size(), precos.itens().size());
        for (size_t i = 0; i < precos.itens().size(); ++i) {
          const auto m = formato.match(t.esperado.itens()[i].texto());
          QVERIFY2(m.hasMatch(), qPrintable(t.esperado.itens()[i].texto()));
          // Compares whole cents: "R$ 12,50" gives 12 * 100 + 50 = 1250, the same as 12.5 * 100.
          // llround removes the small binary error of the product, as with 4.35 * 100, which comes
          // out just under 435.
          const qint64 centavos = m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
          QCOMPARE(centavos, std::llround(precos.itens()[i].numero() * 100));
        }
      }
      // A whole price is still a real in the call, written as N.0.
      static const QRegularExpression inteiroReal(QStringLiteral(R"([\[,]\d+\.0[,\]])"));
      // One such price in the first test of any seed is enough. The pattern wants a comma or
      // bracket right after the .0, so 5.05 does not count as whole.
      realInteiro = realInteiro || inteiroReal.match(v.testes[0].chamada).hasMatch();
    }
    QVERIFY(realInteiro);
  }

  // Three shapes without the triangle, four with it; the type, starter and solution follow suit.
  void tsUnioesFormas() {
    QSet<QString> vistos;
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("ts-unioes"), s);
      // Reads the presence of the triangle from the type in the starter, and everything below is
      // checked against this one answer.
      const bool triangulo = v.codigoInicial.contains(
          QStringLiteral("| { tipo: \"triangulo\"; base: number; altura: number };"));
      QCOMPARE(v.testes.size(), size_t(triangulo ? 4 : 3));
      QCOMPARE(v.solucao.contains(QStringLiteral("case \"triangulo\":")), triangulo);
      // The text before the first blank line must be identical in both, so the solution keeps the
      // type declaration given in the starter.
      QCOMPARE(v.solucao.section(QStringLiteral("\n\n"), 0, 0),
               v.codigoInicial.section(QStringLiteral("\n\n"), 0, 0));
      QVERIFY(v.codigoInicial.endsWith(QStringLiteral("console.log(") + v.testes[0].chamada +
                                       QStringLiteral(");\n")));
      QStringList tipos;
      for (const Teste& t : v.testes) {
        const Valor forma = argumentosDaChamada(v, t).itens()[0];
        QCOMPARE(forma.chaves().front(), QStringLiteral("tipo"));
        tipos << texto(forma, "tipo");
        // Returns a measure only when it is within 1 to 9 for raio or 1 to 12 for the others, and
        // -1 otherwise. That spoils the area so the comparison below fails: a raio of 10 gives
        // 3.14 instead of 314.16.
        const auto medida = [&forma](const char* nome) {
          const qint64 x = forma.em(QString::fromLatin1(nome))->inteiro();
          return x >= 1 && x <= (QByteArray(nome) == "raio" ? 9 : 12) ? double(x) : -1;
        };
        // Any type other than circulo and retangulo is computed as a triangle here; the check on
        // the last type further down limits which names may appear.
        const double area = tipos.back() == "circulo"     ? std::numbers::pi * medida("raio") * medida("raio")
                            : tipos.back() == "retangulo" ? medida("largura") * medida("altura")
                                                          : medida("base") * medida("altura") / 2;
        const double esperado = t.esperado.numero();
        // Rounding to two decimals moves a value by at most 0.005, and 1e-9 allows for
        // floating-point error. A circle with raio 3 has area 28.2743, so 28.27 is accepted.
        QVERIFY2(std::abs(esperado - area) <= 0.005 + 1e-9, qPrintable(t.chamada));
        // Confirms that the expected value really has at most two decimals. QCOMPARE on doubles is
        // approximate, so a tiny error from the multiplication does not matter.
        QCOMPARE(std::round(esperado * 100), esperado * 100);
      }
      const QStringList fixas =
          triangulo ? QStringList{"circulo", "retangulo", "triangulo"} : QStringList{"circulo", "retangulo"};
      // The first tests show each shape of the type once, in a fixed order, and the one after them
      // repeats a drawn shape from the same list.
      QCOMPARE(tipos.mid(0, fixas.size()), fixas);
      QVERIFY(fixas.contains(tipos.back()));
      vistos.insert(QStringLiteral("%1 %2").arg(triangulo).arg(tipos.back()));
    }
    // Without the triangle the drawn shape has 2 choices and with it 3, so 5 combinations must all
    // have been seen.
    QCOMPARE(vistos.size(), 5);
  }

  // Every status is counted, zero included, in the order of the type; titles are distinct.
  void tsRecordContagens() {
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("ts-record"), s);
      for (const Teste& t : v.testes) {
        // All three keys must be there in this order even when a count is zero, as with the empty
        // list of the last test.
        QCOMPARE(chaves(t.esperado), (QStringList{"aberta", "andamento", "feita"}));
        const Valor tarefas = argumentosDaChamada(v, t).itens()[0];
        QStringList titulos, status;
        for (const Valor& tarefa : tarefas.itens()) {
          titulos << texto(tarefa, "titulo");
          status << texto(tarefa, "status");
        }
        // Holds only when no title is repeated, as a duplicate would make the left side shorter.
        QCOMPARE(primeiraAparicao(titulos), titulos);
        for (const char* st : {"aberta", "andamento", "feita"})
          QCOMPARE(t.esperado.em(QString::fromLatin1(st))->inteiro(),
                   qint64(status.count(QString::fromLatin1(st))));
      }
      // The second test has two tasks whatever the seed, while the size of the first one is drawn.
      QCOMPARE(argumentosDaChamada(v, v.testes[1]).itens()[0].itens().size(), size_t(2));
    }
  }

  // The city when present, else the drawn default, which the statement and solution quote.
  void tsOpcionaisPadrao() {
    for (qint64 s = 0; s < sementes; ++s) {
      const Variacao v = gerarVariacao(QStringLiteral("ts-opcionais"), s);
      const Valor lia = argumentosDaChamada(v, v.testes[0]).itens()[0];
      QCOMPARE(v.testes[0].esperado.texto(), texto(*lia.em(QStringLiteral("endereco")), "cidade"));
      // Rui has no endereco and Bia, below, has an empty one. Both must lead to the same default,
      // so a solution that handles only a missing address fails. The outer parentheses delimit the
      // raw string and the inner pair belongs to the call.
      QCOMPARE(v.testes[1].chamada, v.funcao + QStringLiteral(R"(({"nome":"Rui"}))"));
      QCOMPARE(v.testes[2].chamada, v.funcao + QStringLiteral(R"(({"nome":"Bia","endereco":{}}))"));
      const QString padrao = v.testes[1].esperado.texto();
      QCOMPARE(v.testes[2].esperado.texto(), padrao);
      QVERIFY(v.enunciado.contains(u'`' + textoJson(padrao) + u'`'));
      QVERIFY(v.solucao.contains(QStringLiteral("?? ") + textoJson(padrao) + u';'));
    }
  }

  void alcance_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("rotulos");
    // Lists must be written in the order comoTextos gives, capitals before lower case, because the
    // comparison is element by element. The same label from several seeds appears once.
    QTest::newRow("reduce-total") << "reduce-total"
                                  << QStringList{"A:2", "A:3",         "A:4",           "B:2",        "B:3",
                                                 "B:4", "somaCompras", "totalCarrinho", "totalPedido"};
    QTest::newRow("filter-divisiveis")
        << "filter-divisiveis"
        << QStringList{"filtrarDivisiveis", "k1:2",        "k1:3", "k1:5", "k2:4", "k2:6", "k2:7",
                       "multiplosDe",       "soDivisiveis"};
    QTest::newRow("agrupar-por") << "agrupar-por" << QStringList{"especie", "genero", "time"};
    QTest::newRow("closure-contador") << "closure-contador" << QStringList{"criarContador", "fazerContador"};
    // These are the eight texts that also have rows in palindromo_data, so a new text has to be
    // added in both places.
    QTest::newRow("palindromo") << "palindromo"
                                << QStringList{"A base do teto desaba",
                                               "Ame a ema",
                                               "Roma me tem amor",
                                               "Socorram me subi no onibus em Marrocos",
                                               "arara",
                                               "javascript",
                                               "node",
                                               "typescript"};
    QTest::newRow("destructuring") << "destructuring" << QStringList{"Ana", "Lia",        "Nina",     "Rui",
                                                                     "Téo", "apresentar", "descrever"};
    QTest::newRow("map-precos") << "map-precos"
                                << QStringList{"P1:2", "P1:3", "P1:4", "P2:2", "P2:3", "P2:4"};
    QTest::newRow("frequencia") << "frequencia" << QStringList{"W1:5", "W1:6", "W1:7", "W1:8"};
    QTest::newRow("ts-genericos") << "ts-genericos"
                                  << QStringList{"N:3", "N:4", "N:5", "N:6", "primeiro", "ultimo"};
    // Both test counts are expected, which shows that the type is drawn with and without the
    // triangle.
    QTest::newRow("ts-unioes") << "ts-unioes"
                               << QStringList{"sorteada:circulo", "sorteada:retangulo", "sorteada:triangulo",
                                              "testes:3", "testes:4"};
    QTest::newRow("ts-record") << "ts-record"
                               << QStringList{"T1:4", "T1:5", "T1:6", "aberta", "andamento", "feita"};
    QTest::newRow("ts-opcionais") << "ts-opcionais"
                                  << QStringList{"Belo Horizonte", "Lisboa",      "Recife",
                                                 "Santiago",       "cidadeDe",    "desconhecida",
                                                 "não informada",  "obterCidade", "sem cidade"};
  }

  // A scan of seeds reaches every name, data set, size and branch a concept can draw.
  void alcance() {
    QFETCH(QString, id);
    QFETCH(QStringList, rotulos);
    // The leading :: is needed because the local variable fetched above hides the function of the
    // same name. at() throws for an id that has no extractor.
    const Rotulos& extrair = ::rotulos().at(id);
    QSet<QString> vistos;
    for (qint64 s = 0; s < sementes; ++s)
      for (const QString& r : extrair(gerarVariacao(id, s)))
        vistos.insert(r);
    // Exact in both directions: it fails on a listed label that no seed gave and on a drawn label
    // that is not listed.
    QCOMPARE(comoTextos(vistos), rotulos);
  }
};

QTEST_APPLESS_MAIN(TesteIntermediariosCasos)
#include "teste_intermediarios_casos.moc"
