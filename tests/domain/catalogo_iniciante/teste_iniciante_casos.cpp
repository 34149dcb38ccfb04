/*
 * Scans hundreds or thousands of seeds per beginner concept and checks that the drawn arguments,
 * the boundary cases and the expected values keep their rules. Variants come from gerarIniciante,
 * and argumentosDe cuts their call texts back into arguments, so the checks see what a test really
 * calls rather than the draws behind it. Tables drive the checks that several concepts share,
 * while concepts with rules of their own have a slot each. Many checks work in two halves: each
 * variant must stay within its limits, and the scan as a whole must have met the interesting
 * values, so a loop that met none can't pass unnoticed.
 */
#include "domain/valor.h"

#include "apoio.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

// The draws' ranges and the fixed and boundary cases of the beginner concepts, over seed scans.
class TesteInicianteCasos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Ten times the index never sits within 0.000001 of a half: such a weight and height are drawn again,
  // both of them, in order.
  void imcSemMeioDecimo() {
    // Accepts heights from 1.5 to 1.99 and 2.0 in their shortest decimal form: 1.5 and 1.75 match,
    // while 1.50 matches too and 2.01 does not.
    static const QRegularExpression altura(QStringLiteral("^(1\\.[5-9]\\d?|2\\.0)$"));
    int redesenhos = 0;
    for (qint64 s = 0; s < 3000; ++s) {
      const Variacao v = gerarIniciante(QStringLiteral("imc"), s);
      QCOMPARE(v.testes.size(), size_t(3));
      for (const Teste& t : v.testes) {
        const QStringList args = argumentosDe(t.chamada);
        // Text that is not a whole number reads as 0 and so fails the range check that follows.
        const qint64 peso = args[0].toLongLong();
        QVERIFY2(peso >= 45 && peso <= 120, qPrintable(t.chamada));
        QVERIFY2(altura.match(args[1]).hasMatch(), qPrintable(t.chamada));
        const double h = args[1].toDouble();
        // Ten times the index, because the half that matters lies at the second decimal. Weight 70
        // and height 1.75 give about 228.571, whose fraction is 0.071 away from a half, so the
        // pair is accepted. Next to a half, rounding to one decimal would hang on the last bits of
        // the division.
        const double x = static_cast<double>(peso) / (h * h) * 10;
        QVERIFY2(std::abs(x - std::floor(x) - 0.5) >= 0.000001, qPrintable(t.chamada));
        // The expected value must be a real even when the rounded index happens to be whole.
        QCOMPARE(t.esperado.tipo(), Valor::Tipo::real);
      }
      // Replays the first case's draws after the name to see the repetition happen.
      Aleatorio fonte(static_cast<std::uint64_t>(s));
      // Uses up the draw that picks the name. The replay has to make the same draws with the same
      // bounds in the same order as the concept, otherwise all later numbers shift.
      fonte.inteiro(3);
      // 76 possible values starting at 45 give the weights 45 to 120; in the next line, 51 values
      // starting at 150 give the heights 1.50 to 2.00.
      const qint64 peso = fonte.inteiro(76) + 45;
      const double h = static_cast<double>(fonte.inteiro(51) + 150) / 100;
      const double x = static_cast<double>(peso) / (h * h) * 10;
      if (std::abs(x - std::floor(x) - 0.5) < 0.000001) {
        ++redesenhos;
        // The source simply goes on, so the replacement pair comes from the next two draws. Only
        // the first case is compared, since it is the one whose draws directly follow the name.
        const qint64 peso2 = fonte.inteiro(76) + 45;
        const double h2 = static_cast<double>(fonte.inteiro(51) + 150) / 100;
        QCOMPARE(argumentosDe(v.testes[0].chamada), (QStringList{QString::number(peso2), json(Valor(h2))}));
      }
    }
    // Without a single redraw in 3000 seeds, the comparison above would never have run and the
    // test would prove nothing about it.
    QVERIFY(redesenhos > 0);
  }

  // One value inside each band, then a boundary, which belongs to the band above it.
  void classificarImcFaixasELimites() {
    const QStringList faixas{"\"abaixo do peso\"", "\"peso normal\"", "\"sobrepeso\"", "\"obesidade\""};
    // Keys are the argument texts as they appear in the call, so the whole limits are 25 and 30
    // without a decimal part. Each one maps to the band that starts there.
    const QHash<QString, QString> limites{
        {"18.5", "\"peso normal\""}, {"25", "\"sobrepeso\""}, {"30", "\"obesidade\""}};
    static const QRegularExpression umaCasa(QStringLiteral("^\\d\\d\\.\\d$"));
    QSet<QString> limitesVistos;
    for (qint64 s = 0; s < 300; ++s) {
      const Variacao v = gerarIniciante(QStringLiteral("classificar-imc"), s);
      QCOMPARE(v.testes.size(), size_t(5));
      QSet<QString> faixasVistas;
      for (size_t i = 0; i < 4; ++i) {
        const QString arg = argumentosDe(v.testes[i].chamada)[0];
        QVERIFY2(umaCasa.match(arg).hasMatch(), qPrintable(v.testes[i].chamada));
        QVERIFY2(arg != "18.5" && arg != "30.0", qPrintable(v.testes[i].chamada));
        faixasVistas.insert(canonico(v.testes[i].esperado));
      }
      // Four cases against four bands: equal sets mean that each band occurs exactly once, in
      // whatever order the cases come.
      QCOMPARE(faixasVistas, QSet<QString>(faixas.begin(), faixas.end()));
      const QString limite = argumentosDe(v.testes[4].chamada)[0];
      QVERIFY2(limites.contains(limite), qPrintable(v.testes[4].chamada));
      QCOMPARE(canonico(v.testes[4].esperado), limites[limite]);
      limitesVistos.insert(limite);
    }
    // Over the scan each of the three limits must turn up, not just a valid one per variant.
    QCOMPARE(limitesVistos.size(), 3);
  }

  // Three lists, one per situation, in any order, then three grades exactly on the approval line.
  void mediaAprovacaoLinha() {
    // Reads the approval grade from the exercise text, since it varies between variants; only a
    // single digit fits the pattern.
    static const QRegularExpression linha(QStringLiteral("média ≥ (\\d)\\)"));
    const QSet<QString> situacoes{"\"aprovado\"", "\"recuperação\"", "\"reprovado\""};
    QSet<QString> primeiras;
    for (qint64 s = 0; s < 300; ++s) {
      const Variacao v = gerarIniciante(QStringLiteral("media-aprovacao"), s);
      QCOMPARE(v.testes.size(), size_t(4));
      const QString ap = linha.match(v.enunciado).captured(1);
      // Three equal grades have that grade as their average, so with a line of 7 the call holds
      // [7,7,7] and lands exactly on it. The list comes back as one argument because argumentosDe
      // does not split inside brackets.
      QCOMPARE(argumentosDe(v.testes[3].chamada), QStringList{QStringLiteral("[%1,%1,%1]").arg(ap)});
      QCOMPARE(canonico(v.testes[3].esperado), QStringLiteral("\"aprovado\""));
      QSet<QString> vistas;
      for (size_t i = 0; i < 3; ++i) {
        const auto notas = lerJson(argumentosDe(v.testes[i].chamada)[0]);
        QVERIFY(notas && (notas->itens().size() == 3 || notas->itens().size() == 4));
        for (const Valor& n : notas->itens())
          QVERIFY(n.inteiro() >= 0 && n.inteiro() <= 10);
        vistas.insert(canonico(v.testes[i].esperado));
      }
      // Three cases and three situations, so equal sets mean one case for each.
      QCOMPARE(vistas, situacoes);
      primeiras.insert(canonico(v.testes[0].esperado));
    }
    // Every situation must come first in some variant, which shows that the order isn't fixed.
    QCOMPARE(primeiras, situacoes);
  }

  // The last case of a variant, written as "call => expected", matches a fixed pattern.
  void ultimoCaso_data() {
    // funcoes lists the function names a row applies to, separated by | as in a regular
    // expression. A concept such as conversoes draws among several functions, and each needs its
    // own pattern.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("funcoes");
    QTest::addColumn<QString>("padrao");
    QTest::newRow("to Fahrenheit: freezing or boiling point") << "conversoes"
                                                              << "celsiusParaFahrenheit|paraFahrenheit"
                                                              << "^\\w+\\(0\\) => 32$|^\\w+\\(100\\) => 212$";
    QTest::newRow("to Celsius: freezing or boiling point") << "conversoes"
                                                           << "fahrenheitParaCelsius|paraCelsius"
                                                           << "^\\w+\\(32\\) => 0$|^\\w+\\(212\\) => 100$";
    QTest::newRow("duration: two whole hours") << "conversoes"
                                               << "minutosParaHoras|formatarDuracao"
                                               << "^\\w+\\(120\\) => \"2h 0min\"$";
    QTest::newRow("fizzbuzz: one number") << "fizzbuzz"
                                          << "\\w+"
                                          << "^\\w+\\(1\\) => \\[\"1\"\\]$";
    QTest::newRow("sum up to 1") << "soma-laco"
                                 << "somaAte|somarDeUmAte"
                                 << "^\\w+\\(1\\) => 1$";
    QTest::newRow("even sum up to 1") << "soma-laco"
                                      << "somaPares"
                                      << "^somaPares\\(1\\) => 0$";
    QTest::newRow("odd sum up to 1") << "soma-laco"
                                     << "somaImpares"
                                     << "^somaImpares\\(1\\) => 1$";
    QTest::newRow("no multiple of 10 up to 5") << "soma-laco"
                                               << "somaMultiplos|somarMultiplos"
                                               << "^\\w+\\(5, 10\\) => 0$";
    QTest::newRow("0! is 1") << "fatorial"
                             << "fatorial"
                             << "^fatorial\\(0\\) => 1$";
    QTest::newRow("exponent 0 gives 1") << "fatorial"
                                        << "potencia|elevar"
                                        << "^\\w+\\([2-9], 0\\) => 1$";
    // The back reference requires the expected value to equal the only item: a call with [-4] must
    // give -4.
    QTest::newRow("list of one number") << "maior-menor"
                                        << "\\w+"
                                        << "^\\w+\\(\\[(-?\\d)\\]\\) => \\1$";
    // The back references tie the three lines together: the number and the symbol may vary, but
    // must be the same throughout, as in 12 x 1 = 12, 12 x 2 = 24, 12 x 3 = 36. The line breaks
    // are matched in escaped form, a backslash followed by n. The products on the second and third
    // lines are only required to be digits.
    QTest::newRow("table of 11 to 15 up to 3")
        << "tabuada"
        << "\\w+"
        << "^\\w+\\((1[1-5]), 3\\) => \"\\1 ([x*]) 1 = \\1\\\\n\\1 \\2 2 = \\d+\\\\n\\1 \\2 3 = \\d+\"$";
    QTest::newRow("height 1 is one symbol") << "piramide"
                                            << "\\w+"
                                            << "^\\w+\\(1\\) => \"[*#]\"$";
    QTest::newRow("noon is afternoon") << "ts-tipos-basicos"
                                       << "saudacao|cumprimentar"
                                       << "^\\w+\\(\"([^\"]+)\", 12\\) => \"Boa tarde, \\1!\"$";
  }

  void ultimoCaso() {
    QFETCH(QString, id);
    QFETCH(QString, funcoes);
    QFETCH(QString, padrao);
    // The parentheses make both anchors apply to every alternative. Without them,
    // ^somaAte|somarDeUmAte$ would accept any name that merely starts with the first or ends with
    // the second.
    const QRegularExpression filtro(QStringLiteral("^(%1)$").arg(funcoes));
    const QRegularExpression re(padrao);
    QVERIFY(re.isValid());
    int vistos = 0;
    for (qint64 s = 0; s < 300; ++s) {
      const Variacao v = gerarIniciante(id, s);
      // Seeds that drew another function of the same concept are skipped, not failed.
      if (!filtro.match(v.funcao).hasMatch())
        continue;
      ++vistos;
      const Teste& t = v.testes.back();
      // Joins call and expected value into one text, such as fatorial(0) => 1, so that a single
      // pattern can relate the two.
      const QString caso = chamadaVisivel(t) + QStringLiteral(" => ") + canonico(t.esperado);
      QVERIFY2(re.match(caso).hasMatch(), qPrintable(caso));
    }
    // If the filter matched no name, for instance after a function was renamed, the loop would
    // check nothing; this turns that into a failure.
    QVERIFY(vistos > 0);
  }

  // Whole-number arguments stay in their ranges (on the step of the range where one is given), and
  // both ends of each small range are reached.
  void faixasDosArgumentos_data() {
    // teste and argumento count from 0. minimo and maximo are inclusive, and passo is counted from
    // minimo, not from zero.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("funcoes");
    QTest::addColumn<int>("teste");
    QTest::addColumn<int>("argumento");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("passo");
    const QString celsius = "celsiusParaFahrenheit|paraFahrenheit",
                  fahrenheit = "fahrenheitParaCelsius|paraCelsius",
                  duracao = "minutosParaHoras|formatarDuracao", ate = "somaAte|somarDeUmAte",
                  paridade = "somaPares|somaImpares", multiplos = "somaMultiplos|somarMultiplos",
                  potencia = "potencia|elevar", desconto = "aplicarDesconto|precoComDesconto",
                  saudacao = "saudacao|cumprimentar", todas = "\\w+";
    QTest::newRow("celsius 1") << "conversoes" << celsius << 0 << 0 << -40 << 100 << 5;
    QTest::newRow("celsius 2") << "conversoes" << celsius << 1 << 0 << -40 << 100 << 5;
    // Steps of 9 from -4 keep the Celsius result whole: -4 gives -20, 5 gives -15 and 212 gives
    // 100.
    QTest::newRow("fahrenheit 1") << "conversoes" << fahrenheit << 0 << 0 << -4 << 212 << 9;
    QTest::newRow("fahrenheit 2") << "conversoes" << fahrenheit << 1 << 0 << -4 << 212 << 9;
    QTest::newRow("minutes 1") << "conversoes" << duracao << 0 << 0 << 61 << 600 << 1;
    QTest::newRow("minutes 2") << "conversoes" << duracao << 1 << 0 << 61 << 600 << 1;
    QTest::newRow("minutes 3") << "conversoes" << duracao << 2 << 0 << 1 << 59 << 1;
    QTest::newRow("fizzbuzz 1") << "fizzbuzz" << todas << 0 << 0 << 8 << 15 << 1;
    QTest::newRow("fizzbuzz 2") << "fizzbuzz" << todas << 1 << 0 << 16 << 30 << 1;
    QTest::newRow("sum up to n 1") << "soma-laco" << ate << 0 << 0 << 5 << 20 << 1;
    QTest::newRow("sum up to n 2") << "soma-laco" << ate << 1 << 0 << 30 << 100 << 1;
    QTest::newRow("even or odd 1") << "soma-laco" << paridade << 0 << 0 << 6 << 20 << 1;
    QTest::newRow("even or odd 2") << "soma-laco" << paridade << 1 << 0 << 21 << 80 << 1;
    QTest::newRow("multiples 1, n") << "soma-laco" << multiplos << 0 << 0 << 15 << 40 << 1;
    QTest::newRow("multiples 1, k") << "soma-laco" << multiplos << 0 << 1 << 3 << 5 << 1;
    QTest::newRow("multiples 2, n") << "soma-laco" << multiplos << 1 << 0 << 40 << 100 << 1;
    QTest::newRow("multiples 2, k") << "soma-laco" << multiplos << 1 << 1 << 6 << 9 << 1;
    QTest::newRow("factorial 1") << "fatorial"
                                 << "fatorial" << 0 << 0 << 3 << 6 << 1;
    QTest::newRow("factorial 2") << "fatorial"
                                 << "fatorial" << 1 << 0 << 7 << 12 << 1;
    QTest::newRow("power 1, base") << "fatorial" << potencia << 0 << 0 << 2 << 5 << 1;
    QTest::newRow("power 1, exponent") << "fatorial" << potencia << 0 << 1 << 2 << 5 << 1;
    QTest::newRow("power 2, base") << "fatorial" << potencia << 1 << 0 << 6 << 9 << 1;
    QTest::newRow("power 2, exponent") << "fatorial" << potencia << 1 << 1 << 2 << 6 << 1;
    QTest::newRow("power 3, base") << "fatorial" << potencia << 2 << 0 << 2 << 9 << 1;
    QTest::newRow("last single number") << "maior-menor" << todas << 2 << 0 << -9 << 9 << 1;
    QTest::newRow("table 1, n") << "tabuada" << todas << 0 << 0 << 2 << 9 << 1;
    QTest::newRow("table 1, up to") << "tabuada" << todas << 0 << 1 << 4 << 6 << 1;
    QTest::newRow("table 2, n") << "tabuada" << todas << 1 << 0 << 2 << 9 << 1;
    // Equal ends pin the argument: the second table always goes up to 10.
    QTest::newRow("table 2, up to") << "tabuada" << todas << 1 << 1 << 10 << 10 << 1;
    QTest::newRow("table 3, n") << "tabuada" << todas << 2 << 0 << 11 << 15 << 1;
    QTest::newRow("shape height 1") << "piramide" << todas << 0 << 0 << 3 << 5 << 1;
    QTest::newRow("shape height 2") << "piramide" << todas << 1 << 0 << 6 << 8 << 1;
    // The three discount tests share the same ranges, so their rows are generated, and addRow
    // numbers them from 1 in the report.
    for (int i = 0; i < 3; ++i) {
      QTest::addRow("price %d", i + 1) << "ts-tipos-basicos" << desconto << i << 0 << 10 << 500 << 1;
      QTest::addRow("percentage %d", i + 1) << "ts-tipos-basicos" << desconto << i << 1 << 5 << 50 << 5;
    }
    // Argument 1 is the hour. The three ranges meet without a gap or overlap and cover 0 to 23,
    // with one test for each part of the day.
    QTest::newRow("morning") << "ts-tipos-basicos" << saudacao << 0 << 1 << 0 << 11 << 1;
    QTest::newRow("afternoon") << "ts-tipos-basicos" << saudacao << 1 << 1 << 12 << 17 << 1;
    QTest::newRow("evening") << "ts-tipos-basicos" << saudacao << 2 << 1 << 18 << 23 << 1;
  }

  void faixasDosArgumentos() {
    QFETCH(QString, id);
    QFETCH(QString, funcoes);
    QFETCH(int, teste);
    QFETCH(int, argumento);
    QFETCH(int, minimo);
    QFETCH(int, maximo);
    QFETCH(int, passo);
    const QRegularExpression filtro(QStringLiteral("^(%1)$").arg(funcoes));
    QSet<qint64> vistos;
    for (qint64 s = 0; s < 3000; ++s) {
      const Variacao v = gerarIniciante(id, s);
      if (!filtro.match(v.funcao).hasMatch())
        continue;
      const QString chamada = chamadaVisivel(v.testes[static_cast<size_t>(teste)]);
      bool ok = false;
      // Removing the brackets lets the row for a single-item list use the same path: [-4] reads as
      // -4. ok turns false for text that is not a whole number, so such an argument fails instead
      // of passing as 0.
      const qint64 x = argumentosDe(chamada)[argumento].remove(u'[').remove(u']').toLongLong(&ok);
      // Measured from the lower end, a Fahrenheit value of 5 passes because 5 + 4 is divisible by
      // 9, although 5 itself is not.
      QVERIFY2(ok && x >= minimo && x <= maximo && (x - minimo) % passo == 0, qPrintable(chamada));
      vistos.insert(x);
    }
    // Only ranges of fewer than 80 steps must reach both ends. Celsius has 140 / 5 = 28 steps and
    // is checked; prices from 10 to 500 have 490 steps, and a scan of this length could miss an
    // end by chance.
    if ((maximo - minimo) / passo < 80) {
      QVERIFY2(vistos.contains(minimo), "lower end never drawn");
      QVERIFY2(vistos.contains(maximo), "upper end never drawn");
    }
  }

  // The other draws that feed the call texts: list sizes and items, texts and letters.
  void listasETextos() {
    const QStringList frases{"JavaScript",   "Ola Mundo",   "Programar e divertido",
                             "Banana Split", "TypeScript",  "Rio de Janeiro",
                             "xyz",          "AEIOU aeiou", "Laco for de novo"};
    QSet<qint64> tamanhos;
    for (qint64 s = 0; s < 300; ++s) {
      const Variacao m = gerarIniciante(QStringLiteral("maior-menor"), s);
      for (size_t i = 0; i < 2; ++i) {
        const auto lista = lerJson(argumentosDe(m.testes[i].chamada)[0]);
        QVERIFY(lista);
        // Collects the sizes of both lists over all seeds, for the comparison after the loop.
        tamanhos.insert(static_cast<qint64>(lista->itens().size()));
        for (const Valor& x : lista->itens())
          QVERIFY(x.inteiro() >= -50 && x.inteiro() <= 100);
      }

      const Variacao c = gerarIniciante(QStringLiteral("contar-letras"), s);
      QSet<QString> usadas;
      for (const Teste& t : c.testes) {
        const QStringList args = argumentosDe(t.chamada);
        const QString frase = lerJson(args[0])->texto();
        QVERIFY2(frases.contains(frase), qPrintable(t.chamada));
        usadas.insert(frase);
        // Only this function takes a letter as its second argument, so args[1] is read only here.
        if (c.funcao == "contarLetra") {
          const QString letra = lerJson(args[1])->texto();
          // The letter must occur in the phrase when case is ignored, so the expected count can't
          // be zero. A blank is ruled out, because it would occur in many phrases without being a
          // letter.
          QVERIFY2(letra.size() == 1 && letra != " " && frase.toLower().contains(letra),
                   qPrintable(t.chamada));
          QVERIFY(letra == letra.toLower());
        }
      }
      // The tests of one variant must use three different phrases, so no phrase fills the place of
      // another.
      QCOMPARE(usadas.size(), 3);
    }
    // Set equality works both ways: no list has another size, and each size from 5 to 8 was drawn.
    QCOMPARE(tamanhos, (QSet<qint64>{5, 6, 7, 8}));
  }

  // Printed lines are compared after trailing white space is dropped, so no expected line ends in
  // a blank; leading blanks, which draw the shapes, stay.
  void linhasImpressas_data() {
    QTest::addColumn<QString>("id");
    // Says whether some line of the concept must start with a blank: never for the tables, at
    // least once for the shapes.
    QTest::addColumn<bool>("recuoEsperado");
    QTest::newRow("tabuada") << "tabuada" << false;
    QTest::newRow("piramide") << "piramide" << true;
  }

  void linhasImpressas() {
    QFETCH(QString, id);
    QFETCH(bool, recuoEsperado);
    bool recuo = false;
    for (qint64 s = 0; s < 200; ++s) {
      for (const Teste& t : gerarIniciante(id, s).testes) {
        QVERIFY(t.porSaida);
        // split keeps empty parts, so a blank line or a line break at the very end of the expected
        // text shows up as an empty line and fails below.
        for (const QString& l : t.esperado.texto().split(u'\n')) {
          // The empty check has to come first, because back() must not be called on an empty
          // string.
          QVERIFY2(!l.isEmpty() && !l.back().isSpace(), qPrintable(chamadaVisivel(t)));
          recuo = recuo || l.front() == u' ';
        }
      }
    }
    // One indented line anywhere in the scan is enough to set recuo, so the tables must have none
    // at all, while the shapes must show that their leading blanks survive.
    QCOMPARE(recuo, recuoEsperado);
  }
};

// No application object is created: these checks only generate variants and compare texts, with no
// event loop or child process.
QTEST_APPLESS_MAIN(TesteInicianteCasos)
#include "teste_iniciante_casos.moc"
