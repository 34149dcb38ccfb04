/*
 * Checks the concept catalogue by generating variants from many seeds and testing what must hold
 * for them. A fresh random source per call ties each variant to its concept and seed. For
 * while-digitos, the expected value of each generated test is recomputed by referencia from the
 * number that argumento reads out of the call text. The function name picks the reference
 * algorithm, so a new name in that generator needs a matching branch here.
 */
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The id has to be a registered one, as the result of the lookup is dereferenced directly.
Variacao gerar(const QString& id, qint64 semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return conceitoPorId(id)->gerar(fonte);
}

// The whole-number argument of a call like nome(123).
qint64 argumento(const Teste& t) {
  // Anything but a single unsigned whole number fails the match and gives -1, which no matched
  // call can yield, so callers can test for x >= 0.
  static const QRegularExpression re(QStringLiteral(R"(^\w+\((\d+)\)$)"));
  const auto m = re.match(t.chamada);
  return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Works out the answer without using the variant's own solution. A name not listed in the branches
// falls through to the Collatz count, where n must be at least 1, since 0 would stay 0 for ever.
// Example: 6, 3, 10, 5, 16, 8, 4, 2, 1 takes 8 steps.
qint64 referencia(const QString& funcao, qint64 n) {
  if (funcao == "somaDigitos" || funcao == "somarAlgarismos") {
    const QString s = QString::number(n);
    qint64 soma = 0;
    for (const QChar c : s)
      soma += c.digitValue();
    return soma;
  }
  if (funcao == "contarDigitos" || funcao == "quantosAlgarismos")
    return QString::number(n).size();
  if (funcao == "inverterNumero" || funcao == "espelhar") {
    QString s = QString::number(n);
    // Converting back to a number drops leading zeros, so 120 becomes 021 and then 21.
    std::reverse(s.begin(), s.end());
    return s.toLongLong();
  }
  qint64 passos = 0;
  for (; n != 1; ++passos)
    n = n % 2 ? 3 * n + 1 : n / 2;
  return passos;
}

} // namespace

class TesteCatalogo : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void estrutura() {
    QSet<QString> ids;
    for (const Conceito& c : conceitos()) {
      QVERIFY2(!ids.contains(c.id), qPrintable(c.id));
      ids.insert(c.id);
      // Compares addresses: the lookup has to return the catalogue's own entry, not a copy.
      QCOMPARE(conceitoPorId(c.id), &c);
      QVERIFY(c.gerar);
    }
    QVERIFY(conceitoPorId(QStringLiteral("while-digitos")));
    QCOMPARE(conceitoPorId(QStringLiteral("nao-existe")), nullptr);
  }

  void whileDigitosRegistro() {
    const Conceito* c = conceitoPorId(QStringLiteral("while-digitos"));
    QCOMPARE(c->titulo, QStringLiteral("laço while"));
    QCOMPARE(c->categoria, QStringLiteral("Laços"));
    QCOMPARE(c->nivel, Nivel::iniciante);
    QCOMPARE(c->linguagem, Linguagem::js);
    QCOMPARE(c->prerequisitos, QStringList{QStringLiteral("soma-laco")});
  }

  // What a statement forbids goes with its variant as a rule, and no variant carries a rule its
  // statement does not state.
  void regrasDoEnunciado_data() {
    QTest::addColumn<QString>("trecho"); // in the statement
    QTest::addColumn<QString>("proibido");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no **") << "sem `**`"
                           << "**"
                           << "sem `**`";
    QTest::newRow("no Math.pow") << "nem `Math.pow`"
                                 << "Math.pow"
                                 << "sem `Math.pow`";
    QTest::newRow("no Math.max") << "sem `Math.max`"
                                 << "Math.max"
                                 << "sem `Math.max`";
    QTest::newRow("no Math.min") << "sem `Math.min`"
                                 << "Math.min"
                                 << "sem `Math.min`";
    QTest::newRow("no text") << "sem converter para texto"
                             << "texto"
                             << "sem converter para texto";
  }

  void regrasDoEnunciado() {
    QFETCH(QString, trecho);
    QFETCH(QString, proibido);
    QFETCH(QString, mensagem);
    int comRegra = 0;
    for (const Conceito& c : conceitos())
      for (qint64 semente = 1; semente <= 60; ++semente) {
        const Variacao v = gerar(c.id, semente);
        const bool diz = v.enunciado.contains(trecho);
        // The rule is looked up as a whole pair of ban and message, and the comparison below then
        // covers both directions: a phrase without its rule and a rule without its phrase.
        const bool tem = std::find(v.restricoes.begin(), v.restricoes.end(),
                                   RestricaoDoEnunciado{proibido, mensagem}) != v.restricoes.end();
        QVERIFY2(diz == tem, qPrintable(c.id + u' ' + v.funcao));
        comRegra += tem;
      }
    // Without this, a phrase that no statement uses would pass for every seed as false == false.
    QVERIFY(comRegra > 0);
  }

  void mesmaSementeMesmaVariacao() {
    for (qint64 s : {0, 1, 77, 2147483647})
      QVERIFY(gerar(QStringLiteral("while-digitos"), s) == gerar(QStringLiteral("while-digitos"), s));
  }

  void whileDigitosVarreSementes() {
    QSet<QString> funcoes;
    for (qint64 s = 0; s < 400; ++s) {
      const Variacao v = gerar(QStringLiteral("while-digitos"), s);
      funcoes.insert(v.funcao);
      QCOMPARE(v.testes.size(), size_t(3));
      QVERIFY(v.codigoInicial.contains(QStringLiteral("// seu código")));
      // arg() fills every %1 with the name, then %2 with the number, so the call printed by the
      // starter code is the first test.
      QCOMPARE(v.codigoInicial,
               QStringLiteral("function %1(n) {\n  // seu código\n}\n\nconsole.log(%1(%2));\n")
                   .arg(v.funcao)
                   .arg(argumento(v.testes[0])));
      QVERIFY(v.enunciado.startsWith(QStringLiteral("Escreva `") + v.funcao + QStringLiteral("(n)`")));
      QVERIFY(v.solucao.startsWith(QStringLiteral("function ") + v.funcao + QStringLiteral("(n) {\n")));
      QVERIFY(v.solucao.endsWith(QStringLiteral("\n}\n")));
      for (const Teste& t : v.testes) {
        const qint64 x = argumento(t);
        QVERIFY2(x >= 0, qPrintable(t.chamada));
        QCOMPARE(t.esperado.inteiro(), referencia(v.funcao, x));
      }
      // The last test is an edge case for two of the tasks: a single digit for the sums, and 1,
      // which needs no steps, for the Collatz counts. The reversals must avoid a final zero in all
      // their tests, because it would vanish from the result.
      const qint64 ultimo = argumento(v.testes[2]);
      if (v.funcao == "somaDigitos" || v.funcao == "somarAlgarismos") {
        QVERIFY(ultimo >= 0 && ultimo <= 9);
      } else if (v.funcao == "inverterNumero" || v.funcao == "espelhar") {
        for (const Teste& t : v.testes)
          QVERIFY2(argumento(t) % 10 != 0, qPrintable(t.chamada));
      } else if (v.funcao == "passosCollatz" || v.funcao == "contarPassos") {
        QCOMPARE(v.testes[2].chamada, v.funcao + QStringLiteral("(1)"));
        QCOMPARE(v.testes[2].esperado.inteiro(), qint64(0));
      }
    }
    // There are four tasks with two names apiece, and the sweep has to be long enough to meet all
    // eight.
    QCOMPARE(funcoes.size(), 8);
  }

  void whileDigitosTextosFixos() {
    // A digit-sum variant, checked piece by piece against the fixed texts.
    for (qint64 s = 0; s < 100; ++s) {
      const Variacao v = gerar(QStringLiteral("while-digitos"), s);
      // Which seed gives this name depends on the random draws, so the loop searches for it,
      // checks the first match and returns. QFAIL is reached only when no seed matches.
      if (v.funcao != "somaDigitos")
        continue;
      QCOMPARE(v.enunciado,
               QStringLiteral("Escreva `somaDigitos(n)`, que soma os algarismos de um inteiro não "
                              "negativo usando `while`. Ex.: `482` → `14`."));
      QCOMPARE(v.dica,
               QStringLiteral("O último algarismo é `n % 10`; para tirá-lo, `n = Math.floor(n / 10)`. "
                              "Repita `while (n > 0)`."));
      QCOMPARE(v.solucao,
               QStringLiteral("function somaDigitos(n) {\n  let soma = 0;\n  while (n > 0) {\n    soma "
                              "+= n % 10;\n    n = Math.floor(n / 10);\n  }\n  return soma;\n}\n"));
      return;
    }
    QFAIL("no digit-sum variant in the first 100 seeds");
  }
};

QTEST_APPLESS_MAIN(TesteCatalogo)
#include "teste_catalogo.moc"
