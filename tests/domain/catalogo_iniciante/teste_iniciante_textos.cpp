/*
 * Checks the beginner concepts at three depths: the fixed record of each one, the exact texts that
 * chosen seeds give, and properties that must hold over many seeds. A slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name once per row, where QFETCH reads the columns
 * back by name and type. Variations come from gerarIniciante with an explicit seed, so a failing
 * row can be replayed from its id and seed. The class has no fields, so slots pass nothing to each
 * other and can run alone.
 */
#include "domain/construtores.h"
#include "domain/valor.h"

#include "apoio.h"

#include <QSet>
#include <QTest>

// Records, fixed texts, reproducibility and variant coverage of the beginner concepts.
class TesteInicianteTextos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Values enter a row by position, so each row must stream them in the order of the addColumn
  // calls and with the same types. String literals are turned into QString on the way in.
  void registro_data() {
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<Linguagem>("linguagem");
    QTest::addColumn<QStringList>("prerequisitos");
    const auto js = Linguagem::js;
    QTest::newRow("imc") << 0 << "imc"
                         << "contas: IMC"
                         << "Contas" << js << QStringList{};
    QTest::newRow("conversoes") << 1 << "conversoes"
                                << "contas: conversões"
                                << "Contas" << js << QStringList{};
    // A prerequisite is the id of another concept. In the three rows that have one, it names a
    // concept at a lower position, here imc at 0.
    QTest::newRow("classificar-imc") << 2 << "classificar-imc"
                                     << "if / else if"
                                     << "Condicionais" << js << QStringList{"imc"};
    QTest::newRow("fizzbuzz") << 3 << "fizzbuzz"
                              << "resto da divisão (%)"
                              << "Condicionais" << js << QStringList{};
    QTest::newRow("media-aprovacao") << 4 << "media-aprovacao"
                                     << "média e situação"
                                     << "Condicionais" << js << QStringList{};
    QTest::newRow("soma-laco") << 5 << "soma-laco"
                               << "laço for com acumulador"
                               << "Laços" << js << QStringList{};
    QTest::newRow("fatorial") << 6 << "fatorial"
                              << "multiplicar num laço"
                              << "Laços" << js << QStringList{};
    QTest::newRow("maior-menor") << 7 << "maior-menor"
                                 << "percorrer array com for"
                                 << "Laços" << js << QStringList{};
    QTest::newRow("while-digitos") << 8 << "while-digitos"
                                   << "laço while"
                                   << "Laços" << js << QStringList{"soma-laco"};
    QTest::newRow("contar-letras") << 9 << "contar-letras"
                                   << "percorrer string"
                                   << "Strings" << js << QStringList{};
    QTest::newRow("tabuada") << 10 << "tabuada"
                             << "imprimir num laço"
                             << "Console" << js << QStringList{};
    QTest::newRow("piramide") << 11 << "piramide"
                              << "desenhar com laços"
                              << "Console" << js << QStringList{"tabuada"};
    // Spells out Linguagem::ts because the alias js serves only the twelve rows before it.
    QTest::newRow("ts-tipos-basicos") << 12 << "ts-tipos-basicos"
                                      << "tipos básicos"
                                      << "Tipos" << Linguagem::ts << QStringList{};
  }

  // Finds the concept by position, not by id, so reordering the list fails a row even when the
  // record itself is unchanged.
  void registro() {
    QFETCH(int, posicao);
    QFETCH(QString, id);
    QFETCH(QString, titulo);
    QFETCH(QString, categoria);
    QFETCH(Linguagem, linguagem);
    QFETCH(QStringList, prerequisitos);
    const std::vector<Conceito> iniciantes = conceitosIniciante();
    // Must come before the indexing below: a failed QCOMPARE returns from the slot, so a shorter
    // list is reported instead of read out of bounds. Positions 0 to 12 of the table match the 13
    // entries, so adding a concept means changing this number and adding a row.
    QCOMPARE(iniciantes.size(), size_t(13));
    const Conceito& c = iniciantes[static_cast<size_t>(posicao)];
    QCOMPARE(c.id, id);
    // The same position is used on the whole catalogue, which therefore has to begin with the
    // beginner concepts in this order.
    QCOMPARE(conceitos()[static_cast<size_t>(posicao)].id, id);
    QCOMPARE(c.titulo, titulo);
    QCOMPARE(c.categoria, categoria);
    QCOMPARE(c.nivel, Nivel::iniciante);
    QCOMPARE(c.linguagem, linguagem);
    QCOMPARE(c.prerequisitos, prerequisitos);
  }

  // One seed per concept, texts as the user sees them.
  void variacaoFixada_data() {
    // The rows pin exact texts for a seed, so they also pin the draws behind them. Changing the
    // order or number of draws in a generator can alter these texts while the exercise stays
    // correct, and the rows then need new values.
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("semente");
    QTest::addColumn<QString>("enunciado");
    QTest::addColumn<QString>("codigoInicial");
    QTest::addColumn<QString>("primeiraChamada");
    // Holds the text that canonico gives for the expected value: a text answer keeps its quotes,
    // as in "5h 10min", while a number such as 31.6 has none.
    QTest::addColumn<QString>("primeiroEsperado");
    QTest::addColumn<int>("quantos");
    // 71 / (1.5 * 1.5) is 31.555..., which rounds to 31.6 at one decimal place.
    QTest::newRow("imc 35")
        << QStringLiteral("imc") << qint64(35)
        << QStringLiteral("Escreva `calcularImc(peso, altura)`, que retorna o IMC como número: peso (kg) "
                          "dividido pela altura (m) ao quadrado, arredondado para 1 casa decimal.")
        << QStringLiteral("function calcularImc(peso, altura) {\n  // seu "
                          "código\n}\n\nconsole.log(calcularImc(71, 1.5));\n")
        << QStringLiteral("calcularImc(71, 1.5)") << QStringLiteral("31.6") << 3;
    // 310 minutes are 5 * 60 + 10, hence 5h 10min.
    QTest::newRow("conversoes 2")
        << QStringLiteral("conversoes") << qint64(2)
        << QStringLiteral("Escreva `minutosParaHoras(minutos)`, que retorna o texto `\"Xh Ymin\"`. Exemplo: "
                          "`135` vira `\"2h 15min\"`, `45` vira `\"0h 45min\"`.")
        << QStringLiteral("function minutosParaHoras(minutos) {\n  // seu "
                          "código\n}\n\nconsole.log(minutosParaHoras(310));\n")
        << QStringLiteral("minutosParaHoras(310)") << QStringLiteral("\"5h 10min\"") << 4;
    // The call must keep the form 22.0, not 22. The value is at least 18.5 and below 25, so the
    // second range applies.
    QTest::newRow("classificar-imc 5")
        << QStringLiteral("classificar-imc") << qint64(5)
        << QStringLiteral(
               "Escreva `faixaDoImc(imc)`, que retorna a faixa: menor que 18.5 é `\"abaixo do peso\"`, menor "
               "que 25 é `\"peso normal\"`, menor que 30 é `\"sobrepeso\"` e 30 ou mais é `\"obesidade\"`.")
        << QStringLiteral(
               "function faixaDoImc(imc) {\n  // seu código\n}\n\nconsole.log(faixaDoImc(22.0));\n")
        << QStringLiteral("faixaDoImc(22.0)") << QStringLiteral("\"peso normal\"") << 5;
    // With divisors 2 and 7 the first common multiple is 14, so a list up to 12 shows Tic and Tac
    // but no TicTac.
    QTest::newRow("fizzbuzz 1")
        << QStringLiteral("fizzbuzz") << qint64(1)
        << QStringLiteral(
               "Escreva `ticTac(n)`, que retorna um array com os números de 1 a `n` como texto, trocando os "
               "múltiplos de 2 por `\"Tic\"`, os de 7 por `\"Tac\"` e os de ambos por `\"TicTac\"`.")
        << QStringLiteral("function ticTac(n) {\n  // seu código\n}\n\nconsole.log(ticTac(12));\n")
        << QStringLiteral("ticTac(12)")
        << QStringLiteral(
               "[\"1\",\"Tic\",\"3\",\"Tic\",\"5\",\"Tic\",\"Tac\",\"Tic\",\"9\",\"Tic\",\"11\",\"Tic\"]")
        << 3;
    // The mean of 10, 5 and 10 is 8.33, which reaches the line of 7.
    QTest::newRow("media-aprovacao 1")
        << QStringLiteral("media-aprovacao") << qint64(1)
        << QStringLiteral("Escreva `resultadoFinal(notas)`, que calcula a média do array e retorna "
                          "`\"aprovado\"` (média ≥ 7), `\"recuperação\"` (média ≥ 5) ou `\"reprovado\"`.")
        << QStringLiteral("function resultadoFinal(notas) {\n  // seu "
                          "código\n}\n\nconsole.log(resultadoFinal([10,5,10]));\n")
        << QStringLiteral("resultadoFinal([10,5,10])") << QStringLiteral("\"aprovado\"") << 4;
    // The multiples of 4 up to 26 are 4, 8, 12, 16, 20 and 24, which add up to 84.
    QTest::newRow("soma-laco 2")
        << QStringLiteral("soma-laco") << qint64(2)
        << QStringLiteral(
               "Escreva `somaMultiplos(n, k)`, que soma os múltiplos de `k` entre 1 e `n` (inclusive).")
        << QStringLiteral(
               "function somaMultiplos(n, k) {\n  // seu código\n}\n\nconsole.log(somaMultiplos(26, 4));\n")
        << QStringLiteral("somaMultiplos(26, 4)") << QStringLiteral("84") << 3;
    QTest::newRow("fatorial 2")
        << QStringLiteral("fatorial") << qint64(2)
        << QStringLiteral("Escreva `potencia(base, expoente)`, que calcula a potência multiplicando num "
                          "laço, sem `**` nem `Math.pow`. Expoente 0 dá 1.")
        << QStringLiteral(
               "function potencia(base, expoente) {\n  // seu código\n}\n\nconsole.log(potencia(3, 3));\n")
        << QStringLiteral("potencia(3, 3)") << QStringLiteral("27") << 3;
    QTest::newRow("maior-menor 2")
        << QStringLiteral("maior-menor") << qint64(2)
        << QStringLiteral("Escreva `menorNumero(lista)`, que retorna o menor número do array (nunca vazio), "
                          "percorrendo com um laço, sem `Math.min`.")
        << QStringLiteral("function menorNumero(lista) {\n  // seu "
                          "código\n}\n\nconsole.log(menorNumero([-33,74,-48,-32,79,-41,-37]));\n")
        << QStringLiteral("menorNumero([-33,74,-48,-32,79,-41,-37])") << QStringLiteral("-48") << 3;
    // The text has one "l", in "Ola", so the answer is 1.
    QTest::newRow("contar-letras 4")
        << QStringLiteral("contar-letras") << qint64(4)
        << QStringLiteral("Escreva `contarLetra(texto, letra)`, que conta quantas vezes `letra` aparece no "
                          "texto, sem diferenciar maiúsculas de minúsculas.")
        << QStringLiteral("function contarLetra(texto, letra) {\n  // seu "
                          "código\n}\n\nconsole.log(contarLetra(\"Ola Mundo\", \"l\"));\n")
        << QStringLiteral("contarLetra(\"Ola Mundo\", \"l\")") << QStringLiteral("1") << 3;
    // This exercise prints instead of returning, so the starter calls the function without
    // console.log around it. The expected value is the whole output as one text, with line breaks
    // between the six lines and none at the end. The doubled backslash stands for the two
    // characters canonico writes for a line break.
    QTest::newRow("tabuada 1")
        << QStringLiteral("tabuada") << qint64(1)
        << QStringLiteral("Escreva `imprimirTabuada(n, ate)`, que imprime com `console.log` uma linha por "
                          "multiplicação, de 1 até `ate`, no formato `\"6 x 1 = 6\"`.")
        << QStringLiteral(
               "function imprimirTabuada(n, ate) {\n  // seu código\n}\n\nimprimirTabuada(6, 6);\n")
        << QStringLiteral("imprimirTabuada(6, 6)")
        << QStringLiteral("\"6 x 1 = 6\\n6 x 2 = 12\\n6 x 3 = 18\\n6 x 4 = 24\\n6 x 5 = 30\\n6 x 6 = 36\"")
        << 3;
    QTest::newRow("piramide 4")
        << QStringLiteral("piramide") << qint64(4)
        << QStringLiteral("Escreva `piramide(altura)`, que imprime com `console.log` uma pirâmide "
                          "centralizada: a linha `i` (de 1 a `altura`) tem `altura - i` espaços e `2 * i - "
                          "1` símbolos, usando `\"#\"`. Veja a saída esperada no teste 1.")
        << QStringLiteral("function piramide(altura) {\n  // seu código\n}\n\npiramide(5);\n")
        << QStringLiteral("piramide(5)")
        << QStringLiteral("\"    #\\n   ###\\n  #####\\n #######\\n#########\"") << 3;
    // Half of 489 is 244.5, and the number is shown without padding to 244.50.
    QTest::newRow("ts-tipos-basicos 6")
        << QStringLiteral("ts-tipos-basicos") << qint64(6)
        << QStringLiteral(
               "Implemente `precoComDesconto(preco: number, percentual: number): number`, que retorna o "
               "preço com o desconto aplicado, arredondado para 2 casas: `Math.round(x * 100) / 100`.")
        << QStringLiteral(
               "function precoComDesconto(preco: number, percentual: number): number {\n  // seu "
               "código\n}\n\nconst valor: number = precoComDesconto(489, 50);\nconsole.log(valor);\n")
        << QStringLiteral("precoComDesconto(489, 50)") << QStringLiteral("244.5") << 3;
    // A second seed for the same concept, since it gives another function. Here the starter calls
    // the function with "Ana" and 9 while the first test uses "Caio" and 1, so the two calls need
    // not agree. Hour 1 falls in 0 to 11, hence "Bom dia".
    QTest::newRow("ts-tipos-basicos 2")
        << QStringLiteral("ts-tipos-basicos") << qint64(2)
        << QStringLiteral(
               "Implemente `saudacao(nome: string, hora: number): string`: de 0 a 11 retorna `\"Bom dia, "
               "Nome!\"`, de 12 a 17 `\"Boa tarde, Nome!\"` e de 18 a 23 `\"Boa noite, Nome!\"`.")
        << QStringLiteral("function saudacao(nome: string, hora: number): string {\n  // seu "
                          "código\n}\n\nconsole.log(saudacao(\"Ana\", 9));\n")
        << QStringLiteral("saudacao(\"Caio\", 1)") << QStringLiteral("\"Bom dia, Caio!\"") << 4;
  }

  void variacaoFixada() {
    QFETCH(QString, id);
    QFETCH(qint64, semente);
    QFETCH(QString, enunciado);
    QFETCH(QString, codigoInicial);
    QFETCH(QString, primeiraChamada);
    QFETCH(QString, primeiroEsperado);
    QFETCH(int, quantos);
    const Variacao v = gerarIniciante(id, semente);
    QCOMPARE(v.enunciado, enunciado);
    QCOMPARE(v.codigoInicial, codigoInicial);
    // Checked before front(), which is undefined on an empty vector. Every row asks for at least 3
    // tests.
    QCOMPARE(v.testes.size(), size_t(quantos));
    const Teste& t = v.testes.front();
    // Compares the call as displayed, which for a test by output differs from the one stored in
    // t.chamada.
    QCOMPARE(chamadaVisivel(t), primeiraChamada);
    QCOMPARE(canonico(t.esperado), primeiroEsperado);
    QVERIFY(!v.preambulo);
    // A test by output stores the visible call wrapped by capturarSaida. This ties the two forms
    // together: imprimirTabuada(6, 6) is displayed, and its wrapped form is what the test holds.
    if (t.porSaida)
      QCOMPARE(t.chamada, capturarSaida(primeiraChamada));
    // Only the first test is shown; the others stay hidden until they fail.
    for (size_t i = 0; i < v.testes.size(); ++i)
      QCOMPARE(v.testes[i].oculto, i > 0);
  }

  // One row per id, so a failure names the concept. newRow copies the tag, so the temporary bytes
  // behind qPrintable need to last only for this statement.
  void mesmaSementeMesmaVariacao_data() {
    QTest::addColumn<QString>("id");
    for (const QString& id : idsIniciante)
      QTest::newRow(qPrintable(id)) << id;
  }

  void mesmaSementeMesmaVariacao() {
    QFETCH(QString, id);
    // The seeds reach from 0 to 2147483647, the largest signed 32-bit value. The LL suffix gives
    // the list a single element type that fits qint64.
    for (const qint64 s : {0LL, 1LL, 77LL, 4096LL, 2147483647LL}) {
      const Variacao v = gerarIniciante(id, s);
      // Generates a second time and compares the whole variation, so a result may depend on the
      // seed alone and not on anything left behind by the previous call.
      QVERIFY(v == gerarIniciante(id, s));
      QVERIFY2(v.codigoInicial.contains(QStringLiteral("// seu código")), qPrintable(v.codigoInicial));
      // The solution must close with a brace at the start of its own line and exactly one line
      // break after it.
      QVERIFY(v.solucao.endsWith(QStringLiteral("\n}\n")));
    }
  }

  // A seed scan reaches every variant: each function name and each distinct solution text (the
  // solution shows every choice that shapes the exercise, such as divisors, words or symbols).
  void todosOsRamos_data() {
    // The names must be complete, since they are compared as a set. The number counts distinct
    // solution texts, so it grows with every choice that shows in the solution.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<int>("solucoes");
    QTest::newRow("imc") << "imc" << QStringList{"calcularImc", "imc", "indiceMassa"} << 3;
    QTest::newRow("conversoes") << "conversoes" << QStringList{"celsiusParaFahrenheit", "paraFahrenheit",
                                                               "fahrenheitParaCelsius", "paraCelsius",
                                                               "minutosParaHoras",      "formatarDuracao"}
                                << 6;
    QTest::newRow("classificar-imc") << "classificar-imc" << QStringList{"classificarImc", "faixaDoImc"} << 2;
    // 4 divisor pairs times 4 word pairs give 16, with no extra factor for the four names: the
    // name goes with the words, as ticTac does with Tic and Tac.
    QTest::newRow("fizzbuzz: 4 divisor pairs x 4 word pairs")
        << "fizzbuzz" << QStringList{"fizzBuzz", "pinPan", "ticTac", "pingPong"} << 16;
    // Here the name is drawn apart from the grade line, so 2 names times 2 lines give 4 solutions.
    QTest::newRow("media-aprovacao: names x 2 grade lines")
        << "media-aprovacao" << QStringList{"situacaoAluno", "resultadoFinal"} << 4;
    QTest::newRow("soma-laco") << "soma-laco" << QStringList{"somaAte",     "somarDeUmAte",  "somaPares",
                                                             "somaImpares", "somaMultiplos", "somarMultiplos"}
                               << 6;
    QTest::newRow("fatorial") << "fatorial" << QStringList{"fatorial", "potencia", "elevar"} << 3;
    QTest::newRow("maior-menor") << "maior-menor" << QStringList{"maiorNumero", "menorNumero"} << 2;
    QTest::newRow("contar-letras") << "contar-letras" << QStringList{"contarVogais", "contarLetra"} << 2;
    QTest::newRow("tabuada: names x 2 symbols")
        << "tabuada" << QStringList{"tabuada", "imprimirTabuada"} << 4;
    // The name follows the shape, so 4 shapes times 2 symbols give 8.
    QTest::newRow("piramide: 4 shapes x 2 symbols")
        << "piramide" << QStringList{"piramide", "escada", "triangulo", "piramideInvertida"} << 8;
    QTest::newRow("ts-tipos-basicos")
        << "ts-tipos-basicos"
        << QStringList{"aplicarDesconto", "precoComDesconto", "saudacao", "cumprimentar"} << 4;
  }

  void todosOsRamos() {
    QFETCH(QString, id);
    QFETCH(QStringList, nomes);
    QFETCH(int, solucoes);
    QSet<QString> vistos, textos;
    // Seeds 0 to 399 are fixed, so the outcome is the same on every run. If the 16 fizzbuzz
    // solutions were drawn evenly, each would turn up about 25 times.
    for (qint64 s = 0; s < 400; ++s) {
      const Variacao v = gerarIniciante(id, s);
      // Stops at the first unlisted name and prints it. The set comparison after the loop then
      // catches the opposite case, a listed name that no seed gave.
      QVERIFY2(nomes.contains(v.funcao), qPrintable(v.funcao));
      vistos.insert(v.funcao);
      textos.insert(v.solucao);
    }
    QCOMPARE(vistos, QSet<QString>(nomes.begin(), nomes.end()));
    // Compares only how many texts there are, so rewording a solution passes while adding or
    // losing a variant fails.
    QCOMPARE(textos.size(), solucoes);
  }
};

// Provides main without an application object, which these slots don't need as they only build and
// compare values. The .moc include after it is required because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_APPLESS_MAIN(TesteInicianteTextos)
#include "teste_iniciante_textos.moc"
