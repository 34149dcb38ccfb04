/*
 * Takes exercises from opening to conclusion and checks the terminal, the editor's diagnostics,
 * the sounds, the session and the stored rows after each action. The environment and its
 * controller are shared by all cases: initTestCase() creates them, abrirAtivo() gives a case a
 * session of its own, and validarNovo() adds typing, elapsed time and a validation. Learning
 * states and the day offset therefore carry over from case to case, so expectations are tied to
 * the session's seed or to values read beforehand. The last cases cover the live analysis, where
 * the order of edits, requests and answers decides what the editor may show.
 */
#include "ambiente_treino.h"
#include "dobro.h"

#include <csignal>

#include <sys/resource.h>

// The exercise flow on real parts: runs and validations through Node.js, the TypeScript check
// and the live analysis through the diagnostics server, rows in a real database file. One
// controller serves the whole class so that the server starts once; each case opens its own
// exercise and reads the rows of that exercise's seed.

namespace {

constexpr qint64 dia = 86'400'000;

// Two functions that differ in type alone: 3 as a number and "3" as a text. Swapping them fails
// both tests and brings out the two type hints. The first text, "numero", names the file in the
// terminal, not the concept's id "tipos".
Variacao tipos(Aleatorio&) {
  return Variacao{
      QStringLiteral("numero"),
      QStringLiteral("Devolva 3 como número e como texto."),
      QStringLiteral("function numero() {\n  // seu código\n}\n\nfunction texto() {}\n"),
      QStringLiteral("Um é número, o outro texto."),
      QStringLiteral("function numero() {\n  return 3;\n}\n\nfunction texto() {\n  return \"3\";\n}\n"),
      {teste(QStringLiteral("numero()"), Valor(3)), teste(QStringLiteral("texto()"), Valor("3"))},
      std::nullopt};
}

// Checked by what the call prints, not by what it returns, so the expectation is a list of output
// lines.
Variacao saudacao(Aleatorio&) {
  return Variacao{QStringLiteral("saudar"),
                  QStringLiteral("Mostre a saudação."),
                  QStringLiteral("function saudar(nome) {\n  // seu código\n}\n"),
                  QStringLiteral("Use console.log."),
                  QStringLiteral("function saudar(nome) {\n  console.log(`Olá, ${nome}!`);\n}\n"),
                  testesSaida({{QStringLiteral("saudar(\"Ana\")"), {QStringLiteral("Olá, Ana!")}}}),
                  std::nullopt};
}

// The seed picks the first argument: x = 4 gives the call "somar(4, 2)" with 6 expected. The
// starting code has type annotations, as the concept is registered as TypeScript.
Variacao somar(Aleatorio& a) {
  const qint64 x = entre(a, 1, 9);
  return Variacao{QStringLiteral("somar"),
                  QStringLiteral("Some `a` e `b`."),
                  QStringLiteral("function somar(a: number, b: number): number {\n  // seu código\n}\n"),
                  QStringLiteral("Use +."),
                  QStringLiteral("function somar(a: number, b: number): number {\n  return a + b;\n}\n"),
                  {teste(QStringLiteral("somar(%1, 2)").arg(x), Valor(x + 2))},
                  std::nullopt};
}

// A statement that forbids two ways to square: the rules go with the variant.
Variacao quadrado(Aleatorio&) {
  Variacao v{QStringLiteral("quadrado"),
             QStringLiteral("Escreva `quadrado(n)`, sem `**` nem `Math.pow`."),
             QStringLiteral("function quadrado(n) {\n  // seu código\n}\n"),
             QStringLiteral("Multiplique."),
             QStringLiteral("function quadrado(n) {\n  return n * n;\n}\n"),
             {teste(QStringLiteral("quadrado(3)"), Valor(9))},
             std::nullopt};
  // In each pair the first text is what the code may not use, and the second is the wording shown
  // after "Regra do enunciado: ".
  v.restricoes = {{QStringLiteral("**"), QStringLiteral("sem `**`")},
                  {QStringLiteral("Math.pow"), QStringLiteral("sem `Math.pow`")}};
  return v;
}

const QString somarCerto =
    QStringLiteral("function somar(a: number, b: number): number {\n  return a + b;\n}\n");

// somar with `erros` type errors, one per line from line 4, each at column 7.
QString somarComErros(int erros) {
  QString t = somarCerto;
  // "const " fills six columns, so the name reported by the checker starts at column 7. The names
  // e1, e2 and so on differ, so no redeclaration errors are added to the count.
  for (int i = 1; i <= erros; ++i)
    t += QStringLiteral("const e%1: number = \"x\";\n").arg(i);
  return t;
}

// The first line holding an error of the editor's diagnostics; 0 when none.
qint64 linhaDoErro(const QList<Diagnostico>& diagnosticos) {
  // Warnings are passed over, so 0 can also mean that the list holds nothing worse than warnings.
  for (const Diagnostico& d : diagnosticos)
    if (d.erro)
      return d.linha;
  return 0;
}

} // namespace

// Concepts are reopened by several cases and their states keep growing, so a case must not assume
// that a concept is new. "revisto" is used by one case alone, which makes its exact figures
// predictable.
class TesteTreinoFluxo : public QObject {
  Q_OBJECT

  AmbienteTreino _a;
  // Points to the controller made by the environment in initTestCase(); it is null until then and
  // is not deleted here.
  TreinoController* _c = nullptr;

  // Opens the concept and takes it through the boot screen.
  std::shared_ptr<const Sessao> abrirAtivo(const QString& id) {
    // The address of the catalogue's own element is passed on. An unknown id opens nothing and
    // leaves the previous session in place, so ids must match those registered in initTestCase().
    for (const Conceito& k : _c->catalogo())
      if (k.id == id)
        _c->abrir(&k);
    _a.ativar();
    // The controller goes on updating this same object, so callers can read failures, test results
    // and the conclusion from it after later operations.
    return _c->sessao();
  }

  // Opens the concept, types the code, lets the seconds pass and validates, with the sound output
  // and the change count cleared first; the validated session.
  std::shared_ptr<const Sessao> validarNovo(const QString& id, const QString& codigo, qint64 segundos) {
    const auto s = abrirAtivo(id);
    // Typing comes before the clearing below, so the changes it causes are not mixed with those of
    // the validation.
    _a.digitar(codigo);
    *_a.relogio += segundos * 1000;
    _a.limparSom();
    _a.mudancas->clear();
    if (const auto erro = AmbienteTreino::esperar(_c->validar()))
      qWarning("validar: %s", qPrintable(*erro));
    return s;
  }

  // Rows of a table for this session, selected columns.
  QList<QVariantList> linhas(const QString& tabela, const QString& colunas, const Sessao& s) const {
    // Table and column names are put into the text, while the values are bound. The seed tells
    // this session's rows from those of other cases with the same concept, and ordering by id
    // gives insertion order.
    return ConexaoDireta(_a.arquivo())
        .linhas(QStringLiteral("SELECT %1 FROM %2 WHERE conceito_id = ? AND semente = ? ORDER BY id")
                    .arg(colunas, tabela),
                {s.conceito.id, s.semente});
  }

  // The line of the session's concept in estado_memoria, as the controller holds it.
  void conferirEstadoGuardado(const QString& id) const {
    const EstadoMemoria& e = _c->estados().at(id);
    const QList<QVariantList> guardado =
        ConexaoDireta(_a.arquivo())
            .linhas(QStringLiteral("SELECT estabilidade, dificuldade, repeticoes, lapsos, proxima_revisao, "
                                   "ultima_nota FROM estado_memoria WHERE conceito_id = ?"),
                    {id});
    // A missing last grade is expected in the file as -1. Comparing with a list of one row also
    // makes sure that the concept has exactly one line in the table.
    QCOMPARE(guardado, (QList<QVariantList>{{e.estabilidade, e.dificuldade, e.repeticoes, e.lapsos,
                                             e.proximaRevisao, e.ultimaNota.value_or(-1)}}));
  }

private Q_SLOTS:
  void initTestCase() {
    // Two repetitions, a stability of 4, a difficulty of 5 and a review one day late: the starting
    // figures for the lapse worked out in solucaoAposFalhas().
    EstadoMemoria revisto(QStringLiteral("revisto"));
    revisto.repeticoes = 2;
    revisto.estabilidade = 4;
    revisto.dificuldade = 5;
    revisto.proximaRevisao = AmbienteTreino::inicioDoRelogio - dia;
    revisto.ultimaNota = 85;
    _a.preparar({revisto});
    // "revisto" uses the same generator as "dobro" but has its own id, so the cases that validate
    // "dobro" do not touch its state.
    _c = &_a.criar({conceito(QStringLiteral("dobro"), Nivel::iniciante, Linguagem::js, {}, dobro),
                    conceito(QStringLiteral("tipos"), Nivel::iniciante, Linguagem::js, {}, tipos),
                    conceito(QStringLiteral("saudar"), Nivel::iniciante, Linguagem::js, {}, saudacao),
                    conceito(QStringLiteral("somar"), Nivel::intermediario, Linguagem::ts, {}, somar),
                    conceito(QStringLiteral("revisto"), Nivel::iniciante, Linguagem::js, {}, dobro),
                    conceito(QStringLiteral("quadrado"), Nivel::iniciante, Linguagem::js, {}, quadrado)},
                   AmbienteTreino::Diagnosticos::reais);
    QCOMPARE(_a.iniciar(), std::nullopt);
    // The first analysis starts the TypeScript service; every case after it finds it warm.
    abrirAtivo(QStringLiteral("somar"));
    _a.digitar(somarCerto);
  }

  // A grade of -1 marks rows whose validation fails and so leaves the exercise open; their rating
  // is not looked at.
  void validar_data() {
    QTest::addColumn<QString>("conceito");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<qint64>("segundos");
    QTest::addColumn<QString>("testes");
    QTest::addColumn<QString>("terminal");
    QTest::addColumn<QString>("som");
    QTest::addColumn<qint64>("nota");
    QTest::addColumn<qint64>("rating");

    const QString dobroJs = QStringLiteral("c $ node dobro.js   # validação\n");
    // Ten seconds without failures or hints give the full 100 points and the top rating, 4.
    QTest::newRow("all pass quickly: perfect")
        << "dobro" << dobroCerto << qint64{10} << "ok | ok" << dobroJs + "v 2/2 testes passaram"
        << "perfeito" << qint64{100} << qint64{4};
    // The same correct code after 300 seconds earns 88 points and rating 3, and with it the
    // ordinary success sound.
    QTest::newRow("all pass after five minutes: a plain success")
        << "dobro" << dobroCerto << qint64{300} << "ok | ok" << dobroJs + "v 2/2 testes passaram"
        << "acerto" << qint64{88} << qint64{3};
    QTest::newRow("a wrong value counts a failure")
        << "dobro" << dobroErrado << qint64{10} << "falha: 1 | falha: 1" << dobroJs + "e 0/2 testes passaram"
        << "erro" << qint64{-1} << qint64{0};
    // Both values look right when printed, so the message has to name the type, with different
    // advice for each direction.
    QTest::newRow("text for a number and a number for a text")
        << "tipos"
        << "function numero() {\n  return \"3\";\n}\n\nfunction texto() {\n  return 3;\n}\n"
        << qint64{10}
        << "falha: \"3\"  ← isso é texto, não número. toFixed() devolve texto: use Number(...) ou Math.round "
           "| "
           "falha: 3  ← isso é número, mas o esperado é texto: use String(...)"
        << "c $ node numero.js   # validação\ne 0/2 testes passaram"
        << "erro" << qint64{-1} << qint64{0};
    // What the program prints on loading reaches the terminal, while the greeting printed during
    // the tested call does not: it is consumed by the test.
    QTest::newRow("output between the command and the summary")
        << "saudar"
        << "function saudar(nome) {\n  console.log(`Olá, ${nome}!`);\n}\nconsole.log(\"pronto\");\n"
        << qint64{10} << "ok"
        << "c $ node saudar.js   # validação\ns pronto\nv 1/1 testes passaram"
        << "perfeito" << qint64{100} << qint64{4};
    // The unused "sobra" brings a warning. Warnings reach the editor but do not stop the tests, as
    // type errors do.
    QTest::newRow("TypeScript with only warnings runs the tests")
        << "somar"
        << "function somar(a: number, b: number): number {\n  const sobra = 1;\n  return a + b;\n}\n"
        << qint64{10} << "ok"
        << "c $ node somar.ts   # validação\nv 1/1 testes passaram"
        << "perfeito" << qint64{100} << qint64{4};
  }

  void validar() {
    QFETCH(QString, conceito);
    QFETCH(QString, codigo);
    QFETCH(qint64, segundos);
    QFETCH(QString, testes);
    QFETCH(QString, terminal);
    QFETCH(QString, som);
    QFETCH(qint64, nota);
    QFETCH(qint64, rating);

    const auto s = validarNovo(conceito, codigo, segundos);
    // One change when the validation begins and the controller becomes busy, and one when the
    // result is in.
    QCOMPARE(_a.mudancas->count(), 2);
    QVERIFY(!_c->ocupado());
    QCOMPARE(descrever(s->testes), testes);
    QCOMPARE(descrever(_c->terminal()), terminal);
    QCOMPARE(_a.somTocado(), som);
    // The number passed is derived by counting "ok" in the expected text, which works as long as
    // no failure message in the rows contains those letters.
    QCOMPARE(linhas(QStringLiteral("tentativas"), QStringLiteral("codigo, passou, total"), *s),
             (QList<QVariantList>{
                 {codigo, qint64(testes.count(QStringLiteral("ok"))), qint64(s->testes.size())}}));
    if (s->conceito.linguagem == Linguagem::ts) {
      // The type check put every diagnostic of the text into the editor; none of them blocked.
      QVERIFY(!_c->codigo().diagnosticos().isEmpty());
      QCOMPARE(linhaDoErro(_c->codigo().diagnosticos()), 0);
    }

    const QList<QVariantList> revisoes = linhas(
        QStringLiteral("revisoes"),
        QStringLiteral("falhas, segundos, usou_dica, viu_solucao, nota, rating, estabilidade, codigo"), *s);
    // A failed validation adds one failure and leaves the exercise open: no conclusion and no
    // review row, just the attempt checked above.
    if (nota < 0) {
      QCOMPARE(s->falhas, 1);
      QVERIFY(!s->fechamento);
      QVERIFY(revisoes.isEmpty());
      return;
    }
    QCOMPARE(s->falhas, 0);
    QVERIFY(s->fechamento);
    const Fechamento& f = *s->fechamento;
    QCOMPARE(f.pontuacao, (Pontuacao{nota, rating}));
    // The time is exactly what validarNovo() added to the clock; the real time taken by Node.js
    // does not count.
    QCOMPARE(f.segundos, segundos);
    const EstadoMemoria& e = _c->estados().at(conceito);
    // The conclusion shown to the learner must agree with the state the controller keeps, or the
    // announced review date would not be the real one.
    QCOMPARE(f.proximaRevisao, e.proximaRevisao);
    QCOMPARE(f.estabilidade, e.estabilidade);
    QCOMPARE(f.faixaDepois, faixa(e));
    QCOMPARE(e.ultimaNota, nota);
    conferirEstadoGuardado(conceito);
    // The zeros are failures, hint used and solution seen. The row also keeps the code that
    // passed.
    QCOMPARE(revisoes, (QList<QVariantList>{{0, segundos, 0, 0, nota, rating, e.estabilidade, codigo}}));
  }

  void errosDeTipo_data() {
    QTest::addColumn<int>("erros");
    QTest::newRow("one error") << 1;
    QTest::newRow("ten errors: eight shown, all counted") << 10;
  }

  void errosDeTipo() {
    QFETCH(int, erros);
    const QString codigo = somarComErros(erros);
    const auto s = validarNovo(QStringLiteral("somar"), codigo, 10);
    QCOMPARE(_a.mudancas->count(), 2);
    QVERIFY(!_c->ocupado());
    QStringList esperado{QStringLiteral("c $ tsc --noEmit somar.ts")};
    for (int i = 1; i <= std::min(erros, 8); ++i)
      esperado << QStringLiteral("e somar.ts:%1:7 - TS2322: O tipo 'string' não pode ser atribuído ao tipo "
                                 "'number'.")
                      .arg(3 + i)
               << QStringLiteral(
                      "c   dica: o valor tem um tipo diferente do que foi declarado. Confira o tipo de "
                      "retorno da função e o que você está devolvendo.");
    // The total counts the errors that were not listed too: ten, though eight are shown. A single
    // error takes the singular form.
    esperado << QStringLiteral("e %1 %2 de tipo. Os testes não foram executados.")
                    .arg(erros)
                    .arg(erros == 1 ? QStringLiteral("erro") : QStringLiteral("erros"));
    QCOMPARE(descrever(_c->terminal()), esperado.join(u'\n'));
    // The tests did not run, so each is marked as failed with the line of the first error.
    QCOMPARE(descrever(s->testes), QStringLiteral("falha: não compilou: erro de tipo na linha 4"));
    QCOMPARE(s->falhas, 1);
    QVERIFY(!s->fechamento);
    QCOMPARE(_a.somTocado(), QStringLiteral("erro"));
    // Still an attempt: zero passed out of the variant's one test.
    QCOMPARE(linhas(QStringLiteral("tentativas"), QStringLiteral("codigo, passou, total"), *s),
             (QList<QVariantList>{{codigo, 0, 1}}));
    QVERIFY(linhas(QStringLiteral("revisoes"), QStringLiteral("id"), *s).isEmpty());
    // The limit of eight is for the terminal; the editor gets all the errors.
    const QList<Diagnostico> mostrados = _c->codigo().diagnosticos();
    QCOMPARE(std::count_if(mostrados.begin(), mostrados.end(), [](const Diagnostico& d) { return d.erro; }),
             erros);
  }

  // A rule of the statement broken: a failed validation with one line per broken rule, the tests
  // not run, and the place underlined in the editor. Comments and strings break nothing.
  void regraDoEnunciado_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("terminal"); // after the command line; empty: the tests ran and passed
    QTest::addColumn<QStringList>("sublinhados");
    QTest::newRow("the ** operator") << "function quadrado(n) {\n  return n ** 2;\n}\n"
                                     << "e Regra do enunciado: sem `**`." << QStringList{"**"};
    // Messages follow the first appearance in the code, Math.pow before **, although the variant
    // lists ** first. The second Math.pow adds an underline but no further message, so there are
    // three underlines and two lines.
    QTest::newRow("both rules, each said once")
        << "function quadrado(n) {\n  return Math.pow(n, 2) + 0 * n ** 2 + 0 * Math.pow(n, 3);\n}\n"
        << "e Regra do enunciado: sem `Math.pow`.\ne Regra do enunciado: sem `**`."
        << QStringList{"pow", "**", "pow"};
    // The forbidden signs are present as text but not as code, so the validation goes on to the
    // tests and succeeds.
    QTest::newRow("in a comment and a string, nothing")
        << "// sem ** nem Math.pow\nfunction quadrado(n) {\n  const regra = \"n ** 2\";\n  return n * n;\n}\n"
        << "" << QStringList{};
  }

  void regraDoEnunciado() {
    QFETCH(QString, codigo);
    QFETCH(QString, terminal);
    QFETCH(QStringList, sublinhados);
    const auto s = validarNovo(QStringLiteral("quadrado"), codigo, 10);
    QVERIFY(!_c->ocupado());
    QStringList vistos;
    // Filtering by code leaves out other diagnostics. The offsets are cut out of the typed text,
    // which shows that for Math.pow the underline covers just "pow".
    for (const Diagnostico& d : _c->codigo().diagnosticos())
      if (d.codigo == ServicoDiagnosticos::codigoRestricao && d.erro)
        vistos << codigo.mid(d.inicio, d.fim - d.inicio);
    QCOMPARE(vistos, sublinhados);
    if (terminal.isEmpty()) {
      QCOMPARE(descrever(s->testes), QStringLiteral("ok"));
      QVERIFY(s->fechamento);
      return;
    }
    QCOMPARE(descrever(_c->terminal()), QStringLiteral("c $ node quadrado.js   # validação\n") + terminal);
    // The test's message is the first terminal line without its two-character prefix, so with two
    // broken rules the tests name the first one.
    QCOMPARE(descrever(s->testes), QStringLiteral("falha: ") + terminal.section(u'\n', 0, 0).mid(2));
    QCOMPARE(s->falhas, 1);
    QVERIFY(!s->fechamento);
    QCOMPARE(_a.somTocado(), QStringLiteral("erro"));
    QCOMPARE(linhas(QStringLiteral("tentativas"), QStringLiteral("codigo, passou, total"), *s),
             (QList<QVariantList>{{codigo, 0, 1}}));
  }

  // No room for the run's files (a full disk): the terminal says so, and nothing counts: no attempt
  // stored, no failure, the tests as they were.
  void semLugarParaRodar_data() {
    QTest::addColumn<bool>("validacao");
    QTest::newRow("a validation") << true;
    QTest::newRow("a free run") << false;
  }

  void semLugarParaRodar() {
    QFETCH(bool, validacao);
    const auto s = abrirAtivo(QStringLiteral("dobro"));
    _a.digitar(dobroCerto);
    const QString testes = descrever(s->testes);
    _a.mudancas->clear();
    // Stands in for a full disk: with a file size limit of 8 bytes, writing the run's files fails.
    rlimit antes{};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    // By default this signal ends the process that exceeds the limit. Ignored, it lets the write
    // fail with an error that the code can report.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is kept as it was, because an ordinary process could not raise it again
    // afterwards.
    const rlimit pequeno{8, antes.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &pequeno);
    // The limit holds for the whole process, database included, so it covers this one call. The
    // outcome is checked after the old limit and signal handling are back: a failed QCOMPARE
    // returns at once and would skip the restoring.
    const std::optional<QString> erro = AmbienteTreino::esperar(validacao ? _c->validar() : _c->rodar());
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    QCOMPARE(erro, std::nullopt);
    QVERIFY(!_c->ocupado() && !_c->validando());
    const QString terminal = descrever(_c->terminal());
    // The text is compared up to the bracket, as the system's own reason follows. One line break
    // in total means that nothing else was printed.
    QVERIFY2(
        terminal.startsWith(QStringLiteral("c $ node dobro.js") +
                            (validacao ? QStringLiteral("   # validação") : QString()) +
                            QStringLiteral("\ne Não foi possível preparar a execução: o disco está cheio (")),
        qPrintable(terminal));
    QCOMPARE(terminal.count(u'\n'), 1);
    QCOMPARE(s->falhas, 0);
    QCOMPARE(descrever(s->testes), testes);
    QVERIFY(linhas(QStringLiteral("tentativas"), QStringLiteral("id"), *s).isEmpty());
  }

  void rodar_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("fechar");
    QTest::addColumn<QString>("terminal");
    // The empty output in the middle must keep its own line instead of being dropped.
    QTest::newRow("its output, line by line")
        << "console.log(\"a\");\nconsole.log(\"\");\nconsole.log(\"b\");\n"
        << false << "c $ node dobro.js\ns a\ns \ns b";
    // Code that prints nothing gets a note, so the learner can tell that it ran.
    QTest::newRow("silent code") << dobroCerto << false << "c $ node dobro.js\nc (sem saída)";
    QTest::newRow("a closed exercise still runs") << "console.log(dobro(4));\n"
                                                  << true << "c $ node dobro.js\ns 8";
  }

  void rodar() {
    QFETCH(QString, codigo);
    QFETCH(bool, fechar);
    QFETCH(QString, terminal);
    const auto s = abrirAtivo(QStringLiteral("dobro"));
    if (fechar)
      QCOMPARE(AmbienteTreino::esperar(_c->verSolucao()), std::nullopt);
    // After closing, the printed call is appended to the solution, so dobro(4) is defined and
    // gives 8.
    _a.digitar(fechar ? s->variacao.solucao + codigo : codigo);
    const QString testes = descrever(s->testes);
    _a.limparSom();
    _a.mudancas->clear();

    QCOMPARE(AmbienteTreino::esperar(_c->rodar()), std::nullopt);
    QCOMPARE(_a.mudancas->count(), 2);
    QVERIFY(!_c->ocupado());
    QCOMPARE(descrever(_c->terminal()), terminal);
    QCOMPARE(_a.somTocado(), QStringLiteral("executar"));
    // A free run is practice: it adds no failure, leaves the test results alone and stores no
    // attempt.
    QCOMPARE(s->falhas, 0);
    QCOMPARE(descrever(s->testes), testes);
    QVERIFY(linhas(QStringLiteral("tentativas"), QStringLiteral("id"), *s).isEmpty());
  }

  void ocupado_data() {
    QTest::addColumn<bool>("primeiroValida");
    QTest::addColumn<bool>("segundoValida");
    QTest::newRow("validating during a run does nothing") << false << true;
    QTest::newRow("running during a validation does nothing") << true << false;
    QTest::newRow("validating during a validation does nothing") << true << true;
  }

  void ocupado() {
    QFETCH(bool, primeiroValida);
    QFETCH(bool, segundoValida);
    const auto s = abrirAtivo(QStringLiteral("dobro"));
    // Busy for longer than the sound check below waits, so the first call is still running then.
    _a.digitar(dobroErrado + QStringLiteral("\nconst ate = Date.now() + 800;\nwhile (Date.now() < ate);\n"));
    _a.limparSom();
    _a.mudancas->clear();

    // A QCoro task starts running when it is created, so the controller is already busy before
    // anyone waits for it.
    QCoro::Task<> primeiro = primeiroValida ? _c->validar() : _c->rodar();
    QVERIFY(_c->ocupado());
    // The second call finishes at once without an error. The count stays at 1, the first call's
    // start, so it announced nothing.
    QCOMPARE(AmbienteTreino::esperar(segundoValida ? _c->validar() : _c->rodar()), std::nullopt);
    QCOMPARE(_a.mudancas->count(), 1);
    // A run sounds when it starts and a validation when its result is known, so at this point a
    // validation is still silent.
    QCOMPARE(_a.somTocado(), primeiroValida ? QStringLiteral("nenhum") : QStringLiteral("executar"));
    QCOMPARE(AmbienteTreino::esperar(std::move(primeiro)), std::nullopt);
    QVERIFY(!_c->ocupado());
    QCOMPARE(_a.mudancas->count(), 2);
    // The code is wrong, so a first call that validates ends with one failure and one attempt; a
    // free run leaves neither. A second validation that slipped through would make it two.
    QCOMPARE(s->falhas, primeiroValida ? 1 : 0);
    QCOMPARE(linhas(QStringLiteral("tentativas"), QStringLiteral("id"), *s).size(), primeiroValida ? 1 : 0);
  }

  void solucaoAposFalhas() {
    const auto s = abrirAtivo(QStringLiteral("revisto"));
    _a.digitar(dobroErrado);
    for (int i = 0; i < 2; ++i)
      QCOMPARE(AmbienteTreino::esperar(_c->validar()), std::nullopt);
    QCOMPARE(s->falhas, 2);
    // A day ahead keeps the exercise open and moves the schedule with it.
    QCOMPARE(AmbienteTreino::esperar(_c->avancarDia()), std::nullopt);
    // The session in progress survives the change of day. The offset remains on the shared
    // controller for the cases that follow.
    QCOMPARE(_c->sessao(), s);

    _a.limparSom();
    _a.mudancas->clear();
    _c->pedirDica();
    QVERIFY(s->usouDica);
    QCOMPARE(_a.mudancas->count(), 1);
    QCOMPARE(_a.somTocado(), QStringLiteral("dica"));

    _a.limparSom();
    _a.mudancas->clear();
    QCOMPARE(AmbienteTreino::esperar(_c->verSolucao()), std::nullopt);
    QCOMPARE(_a.mudancas->count(), 1);
    QCOMPARE(_a.somTocado(), QStringLiteral("solucao"));
    QCOMPARE(_c->codigo().texto(), s->variacao.solucao);
    // The results of the two failed validations are cleared, because they belong to code that is
    // no longer in the editor.
    QCOMPARE(descrever(s->testes), QStringLiteral("pendente | pendente"));
    QCOMPARE(descrever(_c->terminal()), QStringLiteral("c solução carregada no editor"));
    QVERIFY(s->viuSolucao);
    QVERIFY(s->fechamento);
    // Seeing the solution gives 0 points and rating 1, whatever was done before.
    QCOMPARE(s->fechamento->pontuacao, (Pontuacao{0, 1}));
    QCOMPARE(s->fechamento->faixaAntes, Faixa::medio);

    // A lapse of a concept reviewed twice: a quarter of the stability, more difficulty.
    const EstadoMemoria& e = _c->estados().at(QStringLiteral("revisto"));
    QCOMPARE(e.repeticoes, 3);
    QCOMPARE(e.lapsos, 1);
    // 4 / 4 = 1 day of stability, and the difficulty goes from 5 to 6.2. The repetition still
    // counts, from 2 to 3, along with the first lapse.
    QCOMPARE(e.estabilidade, 1.0);
    QCOMPARE(e.dificuldade, 6.2);
    QCOMPARE(e.ultimaNota, 0);
    // One day of stability puts the review one day after the controller's time, which is itself a
    // day ahead of the clock: two days after the clock in all.
    QCOMPARE(e.proximaRevisao, _c->agora() + dia);
    QCOMPARE(_c->agora(), *_a.relogio + dia);
    conferirEstadoGuardado(QStringLiteral("revisto"));
    // The review keeps the two failures and the hint, and its code is the loaded solution rather
    // than the wrong text typed before.
    QCOMPARE(linhas(QStringLiteral("revisoes"),
                    QStringLiteral("falhas, usou_dica, viu_solucao, nota, rating, estabilidade, codigo"), *s),
             (QList<QVariantList>{{2, 1, 1, 0, 1, 1.0, s->variacao.solucao}}));

    // Closed: only a run still works. (The loaded solution is analysed first.)
    _a.esperarNotificacao(_a.mudancas->count());
    _a.limparSom();
    _a.mudancas->clear();
    // On a closed exercise a hint, the solution and a validation are ignored without a sound or a
    // change, so it cannot be graded a second time.
    _c->pedirDica();
    QCOMPARE(AmbienteTreino::esperar(_c->verSolucao()), std::nullopt);
    QCOMPARE(AmbienteTreino::esperar(_c->validar()), std::nullopt);
    QCOMPARE(_a.mudancas->count(), 0);
    QCOMPARE(_a.somTocado(), QStringLiteral("nenhum"));
    QCOMPARE(AmbienteTreino::esperar(_c->rodar()), std::nullopt);
    QCOMPARE(_a.mudancas->count(), 2);
  }

  void solucaoDuranteValidacao() {
    const auto s = abrirAtivo(QStringLiteral("dobro"));
    _a.digitar(dobroCerto);
    // Read beforehand because earlier cases may already have reviewed "dobro"; what counts is the
    // increase by one.
    const qint64 repeticoes = _c->estados().at(QStringLiteral("dobro")).repeticoes;

    // Not waited for yet: the solution is requested while Node.js is still testing the correct
    // code.
    QCoro::Task<> validacao = _c->validar();
    QCOMPARE(AmbienteTreino::esperar(_c->verSolucao()), std::nullopt);
    QCOMPARE(AmbienteTreino::esperar(std::move(validacao)), std::nullopt);

    // Concluded once, by the solution; the validation's attempt is still on record.
    QVERIFY(!_c->ocupado());
    QCOMPARE(s->fechamento->pontuacao, (Pontuacao{0, 1}));
    // The validation's late results must not overwrite the pending marks set by the solution, even
    // though its tests passed.
    QCOMPARE(descrever(s->testes), QStringLiteral("pendente | pendente"));
    QCOMPARE(_c->estados().at(QStringLiteral("dobro")).repeticoes, repeticoes + 1);
    QCOMPARE(linhas(QStringLiteral("revisoes"), QStringLiteral("viu_solucao"), *s),
             (QList<QVariantList>{{1}}));
    // Both tests passed, and that is what the attempt records, but it brings no second review and
    // no better grade.
    QCOMPARE(linhas(QStringLiteral("tentativas"), QStringLiteral("passou"), *s), (QList<QVariantList>{{2}}));
  }

  void digitacaoRapida() {
    abrirAtivo(QStringLiteral("somar"));
    _a.digitar(somarCerto);
    // Requests are numbered in order, so the difference from this value tells how many analyses
    // were sent.
    const qint64 pedidos = _c->diagnosticos().proximoId();
    _a.mudancas->clear();
    // Each text has its error one line lower; the debounce lets only the last one through.
    for (int linha = 1; linha <= 5; ++linha) {
      if (linha > 1)
        QTest::qWait(50);
      _c->codigo().setTexto(QString(QStringLiteral("\n")).repeated(linha - 1) +
                            QStringLiteral("const x: number = \"a\";\n") + somarCerto);
    }
    _a.esperarNotificacao(0);
    QCOMPARE(_c->diagnosticos().proximoId(), pedidos + 1);
    QCOMPARE(linhaDoErro(_c->codigo().diagnosticos()), 5);
  }

  void cursorNaoAnalisa() {
    abrirAtivo(QStringLiteral("somar"));
    _a.digitar(somarComErros(1));
    const qint64 pedidos = _c->diagnosticos().proximoId();
    const QList<Diagnostico> antes = _c->codigo().diagnosticos();
    _a.mudancas->clear();
    // A moved caret and a selected range change the editor's state but not its text, so the
    // diagnostics on show remain valid.
    _c->codigo().setSelecao(Selecao::em(3));
    _c->codigo().setSelecao(Selecao{0, 8});
    // Leaves enough time for an analysis to be sent if the selection had wrongly asked for one.
    QTest::qWait(500);
    QCOMPARE(_c->diagnosticos().proximoId(), pedidos);
    QCOMPARE(_a.mudancas->count(), 0);
    QCOMPARE(_c->codigo().diagnosticos(), antes);
  }

  void respostaVelha_data() {
    QTest::addColumn<bool>("outraSessao");
    QTest::newRow("the text changed before the answer came") << false;
    QTest::newRow("another exercise was opened before the answer came") << true;
  }

  void respostaVelha() {
    QFETCH(bool, outraSessao);
    abrirAtivo(QStringLiteral("somar"));
    _a.digitar(somarCerto);
    // The number the counter will reach once the outdated text has been sent; it identifies that
    // request from here on.
    const qint64 pedidoVelho = _c->diagnosticos().proximoId() + 1;
    // Every set of diagnostics the editor shows, with the last request sent at that moment.
    std::vector<std::pair<qint64, qint64>> mostrados;
    // Records every editor change along with the latest request at that moment, so an outdated
    // answer is noticed even if a newer one replaces it quickly.
    const auto conexao = QObject::connect(&_c->codigo(), &CodigoController::mudou, [&] {
      mostrados.emplace_back(_c->diagnosticos().proximoId(), linhaDoErro(_c->codigo().diagnosticos()));
    });
    const QString velho = QStringLiteral("const x: number = \"a\";\n") + somarCerto;
    const QString novo = outraSessao ? velho : QStringLiteral("\n\n") + velho;

    _c->codigo().setTexto(velho);
    // Waits just until the request has been sent, so the text or the session changes while its
    // answer is still on the way.
    QVERIFY(QTest::qWaitFor([&] { return _c->diagnosticos().proximoId() == pedidoVelho; }, 90000));
    _a.mudancas->clear();
    if (outraSessao)
      abrirAtivo(QStringLiteral("somar"));
    _c->codigo().setTexto(novo);
    const int aberturas = outraSessao ? 3 : 0; // abrir, iniciarAtividade, concluirBoot
    // Both conditions are needed: a newer request must have gone out, and a change beyond those of
    // opening the exercise must have arrived.
    QVERIFY(QTest::qWaitFor(
        [&] { return _c->diagnosticos().proximoId() > pedidoVelho && _a.mudancas->count() > aberturas; },
        90000));
    // Time for a surplus notification to appear, which the exact count below would then catch.
    QTest::qWait(100);
    // The connected function refers to local variables, so it must not outlive them on the shared
    // controller.
    QObject::disconnect(conexao);

    QCOMPARE(_a.mudancas->count(), aberturas + 1);
    QCOMPARE(linhaDoErro(_c->codigo().diagnosticos()), outraSessao ? 1 : 3);
    // As long as the outdated request was the latest one sent, the editor may not have shown an
    // error: a line other than 0 could have come from that answer alone.
    for (const auto& [pedido, linha] : mostrados)
      QVERIFY2(pedido != pedidoVelho || linha == 0, "a resposta velha chegou ao editor");
  }
};

QTEST_GUILESS_MAIN(TesteTreinoFluxo)
#include "teste_treino_fluxo.moc"
