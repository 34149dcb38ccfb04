/*
 * Checks how run results become verdicts, hints and terminal lines, without starting a program:
 * each case hands a hand-built result straight to the functions under test. The helpers at the top
 * build tests, results and diagnostics, and the two descrever overloads flatten what comes back
 * into one string, so an expected outcome is a single readable literal. Qt Test calls each _data
 * slot first, then its partner once per row, with QFETCH reading the columns by name. Cases share
 * no state, so their order does not matter.
 */
#include "state/avaliacao.h"

#include <QTest>

// Lets addColumn and QFETCH carry the type through Qt's meta-type system; the macro has to stand
// outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(Valor)
Q_DECLARE_METATYPE(ResultadoExecucao)

namespace {

// A plain call compared by its value: both flags off and no optional text. invisiveisNaSaida
// builds its Teste by hand because it needs the last two members set.
Teste teste(const QString& chamada, Valor esperado) {
  return Teste{chamada, std::move(esperado), false, std::nullopt, false};
}

// A call that returned. The JSON text is kept exactly as given, so "3" and "3.0" stay different
// texts although they are equal as numbers.
ResultadoTeste valor(const QString& json) {
  return ResultadoTeste{true, json, false, std::nullopt};
}

// The result list is present even when it is short or empty, which is a different case from
// std::nullopt, where the run gave no results.
ResultadoExecucao comResultados(std::vector<ResultadoTeste> resultados, QString stdout = {}) {
  return ResultadoExecucao{std::move(stdout), QString(), std::nullopt, std::move(resultados)};
}

// "ok" or "falha: received", one per test.
QString descrever(const Avaliacao& a) {
  QStringList partes;
  // A failure without received text shows as "?" instead of throwing, so a mismatch still appears
  // in the comparison.
  for (const TesteNaTela& t : a.testes)
    partes << (t.estado == EstadoTeste::ok ? QStringLiteral("ok")
                                           : QStringLiteral("falha: ") + t.recebido.value_or("?"));
  return partes.join(QStringLiteral(" | "));
}

// One line per terminal line: the kind's initial and the text.
QString descrever(const std::vector<LinhaTerminal>& linhas) {
  // Indexed by the numeric value of the line's kind, so the order here must follow the
  // enumerators, and a new kind needs an entry at its own position.
  static const char iniciais[] = {'c', 's', 'e', 'v'};
  QStringList partes;
  // An empty text still gives the initial and a space: "a\n\nb" becomes "s a", "s ", "s b", and
  // the expected strings keep that trailing space.
  for (const LinhaTerminal& l : linhas)
    partes << QChar(iniciais[static_cast<int>(l.tipo)]) + QStringLiteral(" ") + l.texto;
  return partes.join(u'\n');
}

// The column is fixed at 3, which is why the expected terminal lines read "soma.ts:1:3",
// "soma.ts:2:3" and so on.
Diagnostico erro(qint64 linha, qint64 codigo, QString mensagem = QStringLiteral("m")) {
  return Diagnostico{0, 1, linha, 3, std::move(mensagem), true, codigo};
}

} // namespace

// Several slots have the same name as the free function they test. Inside the class that name
// finds the slot, so those calls need the leading "::".
class TesteAvaliacao : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Each row gives one expected value and the outcome of two calls judged against it; the last
  // column describes both verdicts, joined by " | ".
  void avaliar_data() {
    QTest::addColumn<Valor>("esperado");
    QTest::addColumn<ResultadoExecucao>("resultado");
    QTest::addColumn<QString>("avaliacao");

    // A run that left no result list: each test then fails with the fatal message, or with "erro"
    // when there is none.
    const auto sem = [](std::optional<QString> fatal) {
      return ResultadoExecucao{QString(), QString(), std::move(fatal), std::nullopt};
    };
    QTest::newRow("no results: the fatal message") << Valor(3) << sem(QStringLiteral("SyntaxError: x"))
                                                   << "falha: SyntaxError: x | falha: SyntaxError: x";
    QTest::newRow("no results and no message")
        << Valor(3) << sem(std::nullopt) << "falha: erro | falha: erro";
    QTest::newRow("whole real equals whole number")
        << Valor(3.0) << comResultados({valor("3"), valor("3.0")}) << "ok | ok";
    // The expected map is written b first and the JSON a first, yet they are equal. The second
    // result drops the null from the list, and a shorter list is a real difference.
    QTest::newRow("map key order does not matter")
        << Valor::mapa({{"b", 1}, {"a", Valor::lista({true, Valor()})}})
        << comResultados({valor("{\"a\":[true,null],\"b\":1}"), valor("{\"a\":[true],\"b\":1}")})
        << "ok | falha: {\"a\":[true],\"b\":1}";
    QTest::newRow("the call threw") << Valor(3)
                                    << comResultados({ResultadoTeste{false, std::nullopt, false,
                                                                     QStringLiteral("TypeError: x")},
                                                      valor("3")})
                                    << "falha: TypeError: x | ok";
    // Undefined matches undefined alone: a JSON null received in its place is a failure.
    QTest::newRow("undefined expected")
        << Valor::indefinido()
        << comResultados({ResultadoTeste{true, std::nullopt, true, std::nullopt}, valor("null")})
        << "ok | falha: null";
    QTest::newRow("undefined received")
        << Valor(0) << comResultados({ResultadoTeste{true, std::nullopt, true, std::nullopt}, valor("0")})
        << "falha: undefined | ok";
    // The hint needs a text that reads as the expected number: "3" for 3 gets it, "três" fails
    // without one.
    QTest::newRow("text for a number, with the hint")
        << Valor(3) << comResultados({valor("\"3\""), valor("\"três\"")})
        << "falha: \"3\"  ← isso é texto, não número. toFixed() devolve texto: use Number(...) ou Math.round "
           "| "
           "falha: \"três\"";
    QTest::newRow("number for a text, with the hint")
        << Valor("3") << comResultados({valor("3"), valor("4")})
        << "falha: 3  ← isso é número, mas o esperado é texto: use String(...) | falha: 4";
    // The second test has no entry in the list and must fail with "erro", not be skipped or read
    // past the end.
    QTest::newRow("fewer results than tests")
        << Valor(1) << comResultados({valor("1")}) << "ok | falha: erro";
    // With neither JSON nor undefined, the last member carries the inspection text, which is shown
    // as received and decides the hint: one for a Map, another for a BigInt.
    QTest::newRow("a value JSON cannot carry: its inspection form and a hint, never a throw")
        << Valor::mapa({{"a", 1}})
        << comResultados({ResultadoTeste{true, std::nullopt, false, std::nullopt,
                                         QStringLiteral("Map(1) { 'a' => 1 }")},
                          ResultadoTeste{true, std::nullopt, false, std::nullopt, QStringLiteral("10n")}})
        << "falha: Map(1) { 'a' => 1 }  ← um Map não vira JSON: retorne Object.fromEntries(mapa) | "
           "falha: 10n  ← isso é um BigInt, não um number: converta com Number(...)";
    QTest::newRow("invisible characters the expected text lacks are written visibly")
        << Valor("R$ 1,00") << comResultados({valor("\"R$\u00a01,00\""), valor("\"R$\u202f1,00\"")})
        << "falha: \"R$\\u00a01,00\" | falha: \"R$\\u202f1,00\"";
    // Here the no-break space is not what differs, so the failing value keeps it raw and only the
    // digit tells the two apart.
    QTest::newRow("an invisible character the expected text has stays as it is")
        << Valor("R$\u00a01,00") << comResultados({valor("\"R$\u00a01,00\""), valor("\"R$\u00a02,00\"")})
        << "ok | falha: \"R$\u00a02,00\"";
  }

  void avaliar() {
    QFETCH(Valor, esperado);
    QFETCH(ResultadoExecucao, resultado);
    QFETCH(QString, avaliacao);
    const std::vector<Teste> testes{teste(QStringLiteral("f(1)"), esperado),
                                    teste(QStringLiteral("f(2)"), esperado)};
    const Avaliacao a = ::avaliar(testes, resultado);
    QCOMPARE(descrever(a), avaliacao);
    // Counts the passes from the row's own text, so no expected failure message may contain "ok".
    QCOMPARE(a.passaram, static_cast<qint64>(avaliacao.count(QStringLiteral("ok"))));
    // Each verdict carries its test, in the order given.
    QCOMPARE(a.testes[1].teste, testes[1]);
  }

  // An output test's received text is shown decoded by the screen: a tab or a no-break space is
  // written as its escape inside the text.
  void invisiveisNaSaida() {
    const Teste t{QStringLiteral("f()"), Valor("a b"), false, QStringLiteral("f()"), true};
    const Avaliacao a = ::avaliar({t}, comResultados({
                                           valor("\"a\\tb\""),
                                       }));
    // The backslash is doubled in the JSON text, so decoding it leaves a visible \t between a and
    // b and not a real tab.
    QCOMPARE(a.testes[0].recebido, std::optional(QStringLiteral("\"a\\\\tb\"")));
    const Avaliacao b = ::avaliar({t}, comResultados({valor("\"a\u00a0b\"")}));
    QCOMPARE(b.testes[0].recebido, std::optional(QStringLiteral("\"a\\\\u00a0b\"")));
  }

  void avisoDeTipo_data() {
    QTest::addColumn<Valor>("recebido");
    QTest::addColumn<Valor>("esperado");
    QTest::addColumn<QString>("aviso");
    // The hint starts with its own two spaces because it is appended directly to the received
    // value.
    const QString texto = QStringLiteral(
        "  ← isso é texto, não número. toFixed() devolve texto: use Number(...) ou Math.round");
    const QString numero = QStringLiteral("  ← isso é número, mas o esperado é texto: use String(...)");
    QTest::newRow("toFixed text, trimmed") << Valor(" 3.50 ") << Valor(3.5) << texto;
    QTest::newRow("exponent and sign") << Valor("+1e3") << Valor(1000) << texto;
    QTest::newRow("integer 3 and real 3.0 are equal") << Valor("3.0") << Valor(3) << texto;
    QTest::newRow("another number as text") << Valor("3.51") << Valor(3.5) << QString();
    // JavaScript's Number would read this as 16, but the hint is kept for decimal forms.
    QTest::newRow("not a decimal form") << Valor("0x10") << Valor(16) << QString();
    // The expected value is 0 on purpose: a failed conversion that yields zero would otherwise
    // pass for a match.
    QTest::newRow("no digits") << Valor(".") << Valor(0) << QString();
    // The text is compared by its numeric value, so 7 matches "7.0" though the spellings differ.
    QTest::newRow("number for its text") << Valor(7) << Valor("7.0") << numero;
    QTest::newRow("number for another text") << Valor(7) << Valor("sete") << QString();
    QTest::newRow("same kinds") << Valor(7) << Valor(8) << QString();
    // The hint looks at the value itself and does not descend into lists.
    QTest::newRow("a list") << Valor::lista({Valor("1")}) << Valor::lista({Valor(1)}) << QString();
  }

  void avisoDeTipo() {
    QFETCH(Valor, recebido);
    QFETCH(Valor, esperado);
    QFETCH(QString, aviso);
    QCOMPARE(::avisoDeTipo(recebido, esperado), aviso);
  }

  void explicarErroDeTipo_data() {
    QTest::addColumn<qint64>("codigo");
    QTest::addColumn<qint64>("linha");
    QTest::addColumn<QString>("inicio"); // start of the explanation; "-" for none
    QTest::newRow("missing final return") << qint64(2366) << qint64(1) << "o TypeScript não sabe";
    QTest::newRow("not every path returns") << qint64(7030) << qint64(1) << "nem todo caminho";
    QTest::newRow("toFixed on the line") << qint64(2322) << qint64(2) << "toFixed() devolve texto";
    QTest::newRow("2322 elsewhere") << qint64(2322) << qint64(1) << "o valor tem um tipo diferente";
    QTest::newRow("2345 ignores toFixed") << qint64(2345) << qint64(2) << "o valor tem um tipo diferente";
    QTest::newRow("line out of range") << qint64(2322) << qint64(9) << "o valor tem um tipo diferente";
    QTest::newRow("unknown name") << qint64(2304) << qint64(1) << "esse nome não existe";
    QTest::newRow("no explanation") << qint64(1005) << qint64(1) << "-";
  }

  void explicarErroDeTipo() {
    QFETCH(qint64, codigo);
    QFETCH(qint64, linha);
    QFETCH(QString, inicio);
    const QString texto = QStringLiteral("function f(): number {\n  return (1.5).toFixed(1);\n}\n");
    const std::optional<QString> e = ::explicarErroDeTipo(erro(linha, codigo), texto);
    // Compares just the opening words, so the rest of an explanation can be reworded without
    // touching the rows.
    QCOMPARE(e ? e->left(inicio.size()) : QStringLiteral("-"), inicio);
  }

  void linhasDoResultado_data() {
    QTest::addColumn<ResultadoExecucao>("resultado");
    QTest::addColumn<bool>("mostrarFatal");
    QTest::addColumn<QString>("linhas");
    QStringList quinze;
    for (int i = 1; i <= 15; ++i)
      quinze << QString::number(i);
    QTest::newRow("output lines, empty ones included")
        << ResultadoExecucao{"a\n\nb", "", std::nullopt, std::nullopt} << true << "s a\ns \ns b";
    // Fifteen lines go in and twelve come out. The fatal message stays hidden although it was
    // asked for, because error output is already there.
    QTest::newRow("first 12 error lines, fatal hidden by them")
        << ResultadoExecucao{"", quinze.join(u'\n'), QStringLiteral("F"), std::nullopt} << true
        << "e 1\ne 2\ne 3\ne 4\ne 5\ne 6\ne 7\ne 8\ne 9\ne 10\ne 11\ne 12";
    QTest::newRow("fatal without error output")
        << ResultadoExecucao{"x", "", QStringLiteral("F"), std::nullopt} << true << "s x\ne F";
    QTest::newRow("fatal not wanted")
        << ResultadoExecucao{"x", "", QStringLiteral("F"), std::nullopt} << false << "s x";
    // The hint keeps its two-space indent, hence three spaces after the "c".
    QTest::newRow("a hint line under an error, as a command")
        << ResultadoExecucao{"", "ReferenceError: x is not defined\n  dica: declare x", std::nullopt,
                             std::nullopt}
        << true << "e ReferenceError: x is not defined\nc   dica: declare x";
    // The note appears even with mostrarFatal off, since it is not a fatal message.
    QTest::newRow("the note of a program stopped after its tests, last")
        << ResultadoExecucao{"x", "", std::nullopt, std::vector<ResultadoTeste>{}, QStringLiteral("(parado)")}
        << false << "s x\nc (parado)";
  }

  void linhasDoResultado() {
    QFETCH(ResultadoExecucao, resultado);
    QFETCH(bool, mostrarFatal);
    QFETCH(QString, linhas);
    QCOMPARE(descrever(::linhasDoResultado(resultado, mostrarFatal)), linhas);
  }

  void terminais_data() {
    QTest::addColumn<ResultadoExecucao>("resultado");
    QTest::addColumn<QString>("execucao");
    QTest::addColumn<QString>("validacao");
    QTest::newRow("all passed, output between command and summary")
        << comResultados({valor("1"), valor("1")}, QStringLiteral("oi")) << "c $ node f.js\ns oi"
        << "c $ node f.js   # validação\ns oi\nv 2/2 testes passaram";
    // The "(sem saída)" line belongs to the plain run; the validation always has its summary and
    // does without it.
    QTest::newRow("nothing at all came out")
        << comResultados({valor("1"), valor("2")}) << "c $ node f.js\nc (sem saída)"
        << "c $ node f.js   # validação\ne 1/2 testes passaram";
    QTest::newRow("no results: fatal shown")
        << ResultadoExecucao{"", "", QStringLiteral("Tempo esgotado (3 s)."), std::nullopt}
        << "c $ node f.js\ne Tempo esgotado (3 s)."
        << "c $ node f.js   # validação\ne Tempo esgotado (3 s).\ne 0/2 testes passaram";
    // The plain run still shows the fatal message; the validation leaves it out once there are
    // results to count.
    QTest::newRow("results present: a fatal message is not repeated")
        << ResultadoExecucao{"", "", QStringLiteral("F"), std::vector<ResultadoTeste>{valor("1"), valor("1")}}
        << "c $ node f.js\ne F"
        << "c $ node f.js   # validação\nv 2/2 testes passaram";
  }

  void terminais() {
    QFETCH(ResultadoExecucao, resultado);
    QFETCH(QString, execucao);
    QFETCH(QString, validacao);
    // Both tests expect 1, so a result of 2 fails the second and gives "1/2", marked as an error
    // line.
    const std::vector<Teste> testes{teste(QStringLiteral("f()"), Valor(1)),
                                    teste(QStringLiteral("g()"), Valor(1))};
    QCOMPARE(descrever(linhasDaExecucao(QStringLiteral("f.js"), resultado)), execucao);
    QCOMPARE(descrever(linhasDaValidacao(QStringLiteral("f.js"), resultado, ::avaliar(testes, resultado))),
             validacao);
  }

  void errosDeTipo_data() {
    QTest::addColumn<int>("quantos");
    QTest::addColumn<QString>("linhas");
    QTest::newRow("one error, singular, with its hint")
        << 1
        << "c $ tsc --noEmit soma.ts\ne soma.ts:1:3 - TS2304: nome %1 não existe\n"
           "c   dica: esse nome não existe aqui: confira se foi digitado igual à declaração.\n"
           "e 1 erro de tipo. Os testes não foram executados.";
    // The limit of eight counts errors, not lines: the hint under the first one is extra, and the
    // closing line still gives the full total of 10.
    QTest::newRow("ten errors: eight shown, all counted")
        << 10
        << "c $ tsc --noEmit soma.ts\ne soma.ts:1:3 - TS2304: nome %1 não existe\n"
           "c   dica: esse nome não existe aqui: confira se foi digitado igual à declaração.\n"
           "e soma.ts:2:3 - TS1005: esperado ; depois\ne soma.ts:3:3 - TS1005: esperado ; depois\n"
           "e soma.ts:4:3 - TS1005: esperado ; depois\ne soma.ts:5:3 - TS1005: esperado ; depois\n"
           "e soma.ts:6:3 - TS1005: esperado ; depois\ne soma.ts:7:3 - TS1005: esperado ; depois\n"
           "e soma.ts:8:3 - TS1005: esperado ; depois\n"
           "e 10 erros de tipo. Os testes não foram executados.";
  }

  void errosDeTipo() {
    QFETCH(int, quantos);
    QFETCH(QString, linhas);
    // The "%1" must come out untouched, which would fail if the message were put in before a later
    // arg() call. The line break inside it becomes one space, as does the \r\n in the messages
    // below.
    std::vector<Diagnostico> erros{erro(1, 2304, QStringLiteral("nome %1\nnão existe"))};
    for (int i = 2; i <= quantos; ++i)
      erros.push_back(erro(i, 1005, QStringLiteral("esperado ;\r\ndepois")));
    QCOMPARE(descrever(linhasDeErrosDeTipo(QStringLiteral("soma"), erros, QString())), linhas);
    // A type error blocks the run, so the test fails with the line of the error passed in and
    // nothing counts as passed.
    const Avaliacao a = bloqueadaPorTipos({teste(QStringLiteral("f()"), Valor(1))}, erros.front());
    QCOMPARE(descrever(a), QStringLiteral("falha: não compilou: erro de tipo na linha 1"));
    QCOMPARE(a.passaram, 0);
  }
};

// Runs with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TesteAvaliacao)
#include "teste_avaliacao.moc"
