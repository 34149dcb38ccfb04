/*
 * Feeds hand-altered versions of the catalogue's own solutions through `validarCodigo` and checks
 * both the verdict and the words on screen. Data functions describe the rows; `validar` builds
 * each row's code from a generated variant, runs it and compares the number of passed tests and
 * the visible text, while `regras` does the same for the statement's restrictions. The test object
 * holds one runner and one diagnostics server, which must exist before the first row runs. Rows
 * that need a slow or absent type checker get a server of their own. Since the expected texts are
 * literal, a change in a solution's wording or in a message can break a row without any verdict
 * changing.
 */
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"
#include "state/validacao.h"

#include <QCoroTask>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Which diagnostics server a row's type check meets.
enum class Verificador { real, lento, ausente };

// What a row's code is made of: `SOLUCAO` is replaced by the variant's solution and `NOME` by its
// function's name; then each pair of `trocas` replaces text of the result.
struct Codigo {
  // May hold both markers and code around them; what stands before `SOLUCAO` also decides the line
  // numbers that errors report.
  QString base;
  // Applied in order, each to the result of the one before, and to all occurrences of its first
  // text.
  QList<std::pair<QString, QString>> trocas;
};

// The markers go first, so the pairs of `trocas` are looked for in the finished solution and not
// in the template. For that reason `NOME` inside a pair would stay as it is.
QString montar(const Codigo& c, const Variacao& v) {
  QString r =
      QString(c.base).replace(QStringLiteral("SOLUCAO"), v.solucao).replace(QStringLiteral("NOME"), v.funcao);
  for (const auto& [de, para] : c.trocas) {
    if (!r.contains(de))
      return QStringLiteral("/* o texto a trocar não está no código: %1 */").arg(de);
    r.replace(de, para);
  }
  return r;
}

// Everything a learner sees of a validation, in one text: the terminal, then what each failed
// test received.
QString tudoQueSeVe(const Validacao& v) {
  // Rows search this single text, so an expected message may come from the terminal or from a
  // test's received value. The prefix `recebido: ` is added here, and rows that expect it depend
  // on this exact spelling.
  QStringList linhas;
  for (const LinhaTerminal& l : v.terminal)
    linhas << l.texto;
  for (const TesteNaTela& t : v.avaliacao.testes)
    if (t.recebido)
      linhas << QStringLiteral("recebido: ") + *t.recebido;
  return linhas.join(u'\n');
}

} // namespace

// Lets QtTest store the two types in columns and fetch them back. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and ahead of the class that uses the
// types.
Q_DECLARE_METATYPE(Codigo)
Q_DECLARE_METATYPE(Verificador)

// Code written in ordinary but unexpected ways, validated as the training screen validates it:
// the real Node.js 22 runner and the real diagnostics server. Right code passes, wrong code fails,
// and what the learner reads says what happened.
class TesteVeredictos : public QObject {
  Q_OBJECT

  NodeRunner _runner;
  // Shared by the rows of `validar` and `regras`, so the server object is not built anew for each;
  // both dereference it without a check.
  std::unique_ptr<ServicoDiagnosticos> _real;

  // Relies on the environment variable naming the source tree; when it is unset the path starts at
  // `/tools` and does not point into the project.
  static QString servidor() {
    return qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs");
  }

private Q_SLOTS:
  // QtTest calls this once, ahead of the first data row. The limit of 60 seconds leaves room for a
  // slow start, so that only the `lento` row is meant to run out of time.
  void initTestCase() {
    _real =
        std::make_unique<ServicoDiagnosticos>(OpcoesDiagnosticos{QStringLiteral("node"), servidor(), 60s});
  }

  // QtTest pairs this with `validar` by name. The column order must match the order in which
  // `linha` streams its values, and the column names must match the `QFETCH` calls.
  void validar_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<Codigo>("codigo");
    QTest::addColumn<Verificador>("verificador");
    QTest::addColumn<QString>("versaoNode");
    QTest::addColumn<int>("passaram"); // -1: all of them
    // Texts that must be visible; `NOME` in them becomes the variant's function name before the
    // search.
    QTest::addColumn<QStringList>("vistos");
    // Texts that must not be visible, searched exactly as written, with no replacement of `NOME`.
    QTest::addColumn<QStringList>("ausentes");

    // The arguments are ordered by how often rows need them, not by column: checker and version
    // come last here but are streamed right after the code. An empty version means that none is
    // passed on to the validation.
    const auto linha = [](const char* nome, const char* id, Codigo codigo, int passaram,
                          QStringList vistos = {}, QStringList ausentes = {},
                          Verificador verificador = Verificador::real, QString versao = {}) {
      QTest::newRow(nome) << QString::fromLatin1(id) << codigo << verificador << versao << passaram << vistos
                          << ausentes;
    };
    // The marker of the harness's result, paths inside Node and the timeout message: signs that
    // internals reached the learner or that the run was cut off.
    const QStringList semVazamento{QStringLiteral("@@LUMORA_RESULT@@"), QStringLiteral("node:internal"),
                                   QStringLiteral("Tempo esgotado")};

    // Right code that was graded as failing.
    linha("a server left listening after the tests", "api-http",
          {QStringLiteral("SOLUCAO\ncriarServidor().listen(0);\n"), {}}, -1, {NodeRunner::avisoContinuou},
          semVazamento);
    // The timer fires 50 ms later, so `depois` can arrive after the tests' result. Late output
    // must not make the result unreadable.
    linha("a timer that prints after the tests", "while-digitos",
          {QStringLiteral("SOLUCAO\nsetTimeout(() => console.log(\"depois\"), 50);\n"), {}}, -1, {},
          {QStringLiteral("Não deu para ler")});
    linha("a server's close handler that prints after the tests", "api-http",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("  });\n}\n"),
             QStringLiteral("  }).on(\"close\", () => console.log(\"servidor fechado\"));\n}\n")}}},
          -1, {}, {QStringLiteral("Não deu para ler")});
    linha("CommonJS: require and module.exports", "api-http",
          {QStringLiteral("SOLUCAO\nmodule.exports = { criarServidor };\n"),
           {{QStringLiteral("import http from \"node:http\";"),
             QStringLiteral("const http = require(\"http\");")}}},
          -1, {}, {QStringLiteral("Cannot determine intended module format"), QStringLiteral("not defined")});
    // The two printed values also show that the file the code sees ends in `.mjs` and that
    // `__dirname` is its folder, although CommonJS names are in use.
    linha("CommonJS: exports, __filename and __dirname", "while-digitos",
          {QStringLiteral("SOLUCAO\nexports.NOME = NOME;\nconsole.log(__filename.endsWith(\".mjs\"), "
                          "require(\"node:path\").dirname(__filename) === __dirname);\n"),
           {}},
          -1, {QStringLiteral("true true")});
    // With n = 7 and i = 3 the format string gives `7 x 3 = 21`, the same text as the
    // concatenation it replaces, provided the captured `console.log` fills in `%d`.
    linha("output through a format string", "tabuada",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("console.log(n + \" x \" + i + \" = \" + n * i);"),
             QStringLiteral("console.log(\"%d x %d = %d\", n, i, n * i);")}}},
          -1);
    // Here `log` is called without `console` before it, so the capture must work for a function
    // taken off its object.
    linha("output through console.log taken apart", "tabuada",
          {QStringLiteral("const { log } = console;\nSOLUCAO"),
           {{QStringLiteral("console.log(n + "), QStringLiteral("log(n + ")}}},
          -1);
    // `write` adds no line break, hence the one in the template string; it is escaped twice so
    // that JavaScript, not C++, reads it.
    linha("output through process.stdout.write", "tabuada",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("console.log(n + \" x \" + i + \" = \" + n * i);"),
             QStringLiteral("process.stdout.write(`${n} x ${i} = ${n * i}\\n`);")}}},
          -1);
    linha(
        "output with one more empty line at the end", "tabuada",
        {QStringLiteral("SOLUCAO"), {{QStringLiteral("  }\n}"), QStringLiteral("  }\n  console.log();\n}")}}},
        -1);
    // `TS2550` is TypeScript's complaint about a member missing from the configured library, so
    // this row needs the checker's library to know what the runtime offers.
    linha("TypeScript that Node 22 runs: Object.groupBy", "ts-genericos",
          {QStringLiteral(
               "SOLUCAO\nconsole.log(Object.groupBy([1, 2, 3], (n) => (n % 2 ? \"ímpar\" : \"par\")));\n"),
           {}},
          -1, {}, {QStringLiteral("TS2550")});

    // Wrong code that passed, and misleading messages.
    linha("a type check that times out is said", "ts-genericos", {QStringLiteral("SOLUCAO"), {}}, -1,
          {QStringLiteral("os tipos não foram verificados: a verificação passou de")}, {},
          Verificador::lento);
    // All tests still pass: a missing checker brings a notice, not a failure. The expected script
    // and slashes are those of a Unix-like system, and the Windows forms must be absent.
    linha("a type check that cannot run is said, with this platform's set-up", "ts-genericos",
          {QStringLiteral("SOLUCAO"), {}}, -1,
          {QStringLiteral("os tipos não foram verificados: Verificação de erros indisponível"),
           QStringLiteral("tools/diagnosticos"), QStringLiteral("scripts/setup.sh")},
          {QStringLiteral("build.ps1"), QStringLiteral("tools\\diagnosticos")}, Verificador::ausente);
    const QStringList semIngles{QStringLiteral("ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX"),
                                QStringLiteral("node:internal")};
    linha("an enum is stopped by the checker", "ts-genericos",
          {QStringLiteral("enum Cor { Azul }\nconsole.log(Cor.Azul);\nSOLUCAO"), {}}, 0,
          {QStringLiteral("TS1294: enum não roda no Node"),
           QStringLiteral("não compilou: erro de tipo na linha 1")},
          semIngles);
    linha("a namespace is stopped by the checker", "ts-genericos",
          {QStringLiteral("namespace Util { export const x = 1; }\nconsole.log(Util.x);\nSOLUCAO"), {}}, 0,
          {QStringLiteral("TS1294: namespace não roda no Node")}, semIngles);
    linha(
        "a parameter property is stopped by the checker", "ts-genericos",
        {QStringLiteral("class Caixa { constructor(private valor: number) {} ler() { return this.valor; } }\n"
                        "console.log(new Caixa(1).ler());\nSOLUCAO"),
         {}},
        0, {QStringLiteral("TS1294: parâmetro com public/private")}, semIngles);
    linha("a decorator is stopped by the checker", "ts-genericos",
          {QStringLiteral("function marcar(alvo: any, _c: any) { return alvo; }\nclass A { @marcar m() {} }\n"
                          "console.log(new A());\nSOLUCAO"),
           {}},
          0, {QStringLiteral("TS1294: decorators ainda não rodam no Node 22")}, semIngles);
    // Without the closing brace the parser only notices at the end of the input. The expected file
    // name is the function's name with `.js`, filled in by `validar`.
    linha("a missing brace is reported at the learner's own line", "while-digitos",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("  return total;\n}\n"), QStringLiteral("  return total;\n")}}},
          0, {QStringLiteral("SyntaxError: Unexpected end of input (NOME.js:"), QStringLiteral("NOME.js:")},
          {QStringLiteral("Unexpected reserved word")});
    // Assigning to the function's name after the solution replaces what the tests call.
    // `JSON.stringify` turns a Map into `{}`, which would hide the mistake, so that form must not
    // appear.
    linha("a Map is shown as Node shows it", "while-digitos",
          {QStringLiteral("SOLUCAO\nNOME = () => new Map([[\"a\", 1]]);\n"), {}}, 0,
          {QStringLiteral("recebido: Map(1) { 'a' => 1 }  ← um Map não vira JSON")},
          {QStringLiteral("recebido: {}")});
    // `JSON.stringify` throws on a BigInt with a message about serializing; its absence shows that
    // the value was reported instead.
    linha("a BigInt is a value, not a throw", "while-digitos",
          {QStringLiteral("SOLUCAO\nNOME = () => 10n;\n"), {}}, 0,
          {QStringLiteral("recebido: 10n  ← isso é um BigInt")}, {QStringLiteral("serialize")});
    // The arrow function takes its name from the variable it is assigned to, and it returns
    // itself, so the expected text carries the function's name. JSON would give `undefined` here.
    linha("a function is shown as a function", "while-digitos",
          {QStringLiteral("SOLUCAO\nNOME = () => NOME;\n"), {}}, 0,
          {QStringLiteral("recebido: [Function: NOME]  ← isso é uma função")},
          {QStringLiteral("recebido: undefined")});
    // For pt-BR, Intl puts U+00A0 after `R$`, which looks just like a space. The doubled backslash
    // means that the six characters of the escape are expected on screen, not the invisible
    // character.
    linha("a no-break space is shown", "map-precos",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("`R$ ${v.toFixed(2).replace(\".\", \",\")}`"),
             QStringLiteral(
                 "new Intl.NumberFormat(\"pt-BR\", { style: \"currency\", currency: \"BRL\" }).format(v)")}}},
          0, {QStringLiteral("\"R$\\u00a0")});
    // Only the version handed to `validarCodigo` is old; the installed Node is the same as in
    // other rows. `bad option` is Node's reply to a flag it doesn't know, so its absence shows the
    // flag was not tried.
    linha("a Node.js too old for TypeScript runs nothing and grades nothing", "ts-genericos",
          {QStringLiteral("SOLUCAO"), {}}, 0,
          {QStringLiteral("precisam do Node.js 22.6 ou mais novo, e o encontrado é o v22.5.1"),
           QStringLiteral("scripts/setup.sh")},
          {QStringLiteral("bad option")}, Verificador::real, QStringLiteral("v22.5.1"));
    linha("a JavaScript exercise on that Node.js still runs", "while-digitos",
          {QStringLiteral("SOLUCAO"), {}}, -1, {}, {QStringLiteral("22.6")}, Verificador::real,
          QStringLiteral("v22.5.1"));
    linha("fetch: an object body is sent as text and refused", "fetch-post",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("body: JSON.stringify(dados),"), QStringLiteral("body: dados,")}}},
          0,
          {QStringLiteral("\"corpo\":\"[object Object]\""), QStringLiteral("envie JSON.stringify(dados)")});
    linha("fetch: headers as a list of pairs", "fetch-post",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("headers: { \"Content-Type\": \"application/json\" },"),
             QStringLiteral("headers: [[\"Content-Type\", \"application/json\"]],")}}},
          -1);
    // The two pairs belong together: the first opens an extra parenthesis and the second closes
    // it. With one alone the code would not parse.
    linha("fetch: a Request as input", "fetch-post",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("await fetch(`"), QStringLiteral("await fetch(new Request(`")},
            {QStringLiteral("  });\n  return"), QStringLiteral("  }));\n  return")}}},
          -1);
    // Exactly 6 tests must pass; a higher or a lower count fails the row, so changing this
    // exercise's tests means revising the number.
    linha("api-crud: GET /:id that returns the whole list", "api-crud",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("if (req.metodo === \"GET\") return { status: 200, corpo: itens[i] };"),
             QStringLiteral("if (req.metodo === \"GET\") return { status: 200, corpo: itens };")}}},
          6);
    linha("api-crud: 404 without a body", "api-crud",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("const naoEncontrado = { status: 404, corpo: { erro: \"não encontrado\" } };"),
             QStringLiteral("const naoEncontrado = { status: 404, corpo: null };")}}},
          6);
    // The altered condition still refuses other methods on the list path, where `id` is undefined,
    // and lets them through once there is an id.
    linha("api-rotas: no method check on the item path", "api-rotas",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("if (req.metodo !== \"GET\") return"),
             QStringLiteral("if (req.metodo !== \"GET\" && id === undefined) return")}}},
          5);

    // A top-level name the harness or the test calls use, declared by a right solution: the verdict
    // stays, in JavaScript and TypeScript, and no error of the harness's own shows.
    const QStringList semErroDoHarness{QStringLiteral("TypeError"), QStringLiteral("ReferenceError"),
                                       QStringLiteral("__lumora"), QStringLiteral("@@LUMORA_RESULT@@")};
    // Each entry holds a label, the JavaScript declaration and its typed twin. Two rows come from
    // each of the 16 entries, plus an output row for `String` and for `console helpers`: 34 in
    // all.
    const std::pair<const char*, std::pair<const char*, const char*>> nomes[] = {
        {"process",
         {"function process(v) {\n  return v;\n}", "function process(v: number): number {\n  return v;\n}"}},
        {"Promise", {"class Promise {}", "class Promise {}"}},
        {"JSON", {"const JSON = { ler: (t) => t };", "const JSON = { ler: (t: string) => t };"}},
        {"Object", {"const Object = { chaves: [] };", "const Object = { chaves: [] as string[] };"}},
        {"Map", {"class Map {}", "class Map {}"}},
        {"Set", {"const Set = [1, 2];", "const Set: number[] = [1, 2];"}},
        {"Buffer", {"let Buffer = \"\";", "let Buffer: string = \"\";"}},
        {"Error", {"class Error {}", "class Error {}"}},
        {"String",
         {"function String(v) {\n  return v;\n}", "function String(v: unknown): unknown {\n  return v;\n}"}},
        {"Array", {"const Array = [];", "const Array: number[] = [];"}},
        {"console helpers",
         {"const { log, error } = console;\nfunction print(...a) {\n  log(...a);\n}",
          "const { log, error } = console;\nfunction print(...a: unknown[]): void {\n  log(...a);\n}"}},
        {"setTimeout", {"function setTimeout() {}", "function setTimeout(): void {}"}},
        {"setImmediate", {"const setImmediate = null;", "const setImmediate = null;"}},
        {"clearTimeout", {"const clearTimeout = 0;", "const clearTimeout = 0;"}},
        {"Reflect", {"const Reflect = {};", "const Reflect = {};"}},
        {"fetch", {"async function fetch() {}", "async function fetch(): Promise<void> {}"}},
    };
    for (const auto& [nome, declaracoes] : nomes) {
      const QString js = QString::fromUtf8(declaracoes.first);
      const QString ts = QString::fromUtf8(declaracoes.second);
      linha(qPrintable(QStringLiteral("%1 declared by the learner, JavaScript").arg(QLatin1String(nome))),
            "imc", {QStringLiteral("SOLUCAO\n") + js + u'\n', {}}, -1, {}, semErroDoHarness);
      // Output tests are captured through console and String.
      if (QByteArrayView(nome) == "String" || QByteArrayView(nome) == "console helpers")
        linha(
            qPrintable(QStringLiteral("%1 declared by the learner, an output test").arg(QLatin1String(nome))),
            "tabuada", {js + QStringLiteral("\nSOLUCAO"), {}}, -1, {}, semErroDoHarness);
      linha(qPrintable(QStringLiteral("%1 declared by the learner, TypeScript").arg(QLatin1String(nome))),
            "ts-tipos-basicos", {QStringLiteral("SOLUCAO\n") + ts + u'\n', {}}, -1, {}, semErroDoHarness);
    }

    // Node's common errors, with one hint line in Portuguese and nothing of Node's insides.
    linha("an undeclared variable", "while-digitos", {QStringLiteral("SOLUCAO\ncontador = 1;\n"), {}}, 0,
          {QStringLiteral("ReferenceError: contador is not defined"),
           QStringLiteral("  dica: `contador` não foi declarada")},
          semVazamento);
    linha("an import of a missing module", "while-digitos",
          {QStringLiteral("import express from \"express\";\nSOLUCAO"), {}}, 0,
          {QStringLiteral("Cannot find package 'express'"),
           QStringLiteral("  dica: esse módulo não existe aqui")},
          semVazamento);
    // `esperar` is never called, yet no test passes: the error arises while parsing, so the whole
    // module is rejected.
    linha("an await outside async", "while-digitos",
          {QStringLiteral("SOLUCAO\nfunction esperar() {\n  await NOME(1);\n}\n"), {}}, 0,
          {QStringLiteral("SyntaxError: Unexpected reserved word (NOME.js:"),
           QStringLiteral("  dica: `await` só pode ser usado")},
          semVazamento);
  }

  // The statement's rules on the catalogue's own exercises: code that breaks one fails with the
  // rule's line and runs no test; right code that only names what is forbidden passes.
  void regras_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("funcoes"); // the variant: the first seed whose function is one of these
    QTest::addColumn<QString>("codigo");      // NOME is the function's name, SOLUCAO the variant's solution
    QTest::addColumn<QString>("regra");       // the terminal's line; empty: every test passes
    const QStringList potencia{QStringLiteral("potencia"), QStringLiteral("elevar")};
    const QStringList maior{QStringLiteral("maiorNumero")};
    const QStringList menor{QStringLiteral("menorNumero")};
    const QStringList digitos{QStringLiteral("contarDigitos"), QStringLiteral("quantosAlgarismos")};
    const QStringList inverter{QStringLiteral("inverterNumero"), QStringLiteral("espelhar")};
    QTest::newRow("a power through Math.pow")
        << "fatorial" << potencia
        << "function NOME(base, expoente) {\n  return Math.pow(base, expoente);\n}\n"
        << "Regra do enunciado: sem `Math.pow`.";
    QTest::newRow("a power through **")
        << "fatorial" << potencia << "function NOME(base, expoente) {\n  return base ** expoente;\n}\n"
        << "Regra do enunciado: sem `**`.";
    // An empty rule means success, so the check must tell code from comments and strings; a plain
    // text search would reject this row.
    QTest::newRow("a power in a loop, the forbidden named in a comment and a string")
        << "fatorial" << potencia << "// sem ** nem Math.pow\nconst regra = \"Math.pow\";\nSOLUCAO"
        << "";
    QTest::newRow("the largest through Math.max")
        << "maior-menor" << maior << "function NOME(lista) {\n  return Math.max(...lista);\n}\n"
        << "Regra do enunciado: sem `Math.max`.";
    // The text `Math.max` does not occur in this code, so the rule has to follow the destructured
    // name back to `Math`.
    QTest::newRow("the largest through a destructured max")
        << "maior-menor" << maior
        << "const { max } = Math;\nfunction NOME(lista) {\n  let atual = lista[0];\n  for (const x of lista) "
           "atual = max(atual, x);\n  return atual;\n}\n"
        << "Regra do enunciado: sem `Math.max`.";
    QTest::newRow("the smallest through Math.min in a reduce")
        << "maior-menor" << menor
        << "function NOME(lista) {\n  return lista.reduce((a, b) => Math.min(a, b));\n}\n"
        << "Regra do enunciado: sem `Math.min`.";
    QTest::newRow("the smallest in a loop of one's own, with a helper named min")
        << "maior-menor" << menor
        << "function min(a, b) {\n  return a < b ? a : b;\n}\nfunction NOME(lista) {\n  let atual = "
           "lista[0];\n"
           "  for (const x of lista) atual = min(atual, x);\n  return atual;\n}\n"
        << "";
    QTest::newRow("digits counted through text")
        << "while-digitos" << digitos << "function NOME(n) {\n  return String(n).length;\n}\n"
        << "Regra do enunciado: sem converter para texto.";
    // The template string converts the number without naming `String`, and the same rule must
    // catch it.
    QTest::newRow("a number reversed through text")
        << "while-digitos" << inverter
        << "function NOME(n) {\n  return Number([...`${n}`].reverse().join(\"\"));\n}\n"
        << "Regra do enunciado: sem converter para texto.";
    // Joining the number to a label for printing also makes text of it, but the count doesn't
    // depend on that, so the rule must let it pass.
    QTest::newRow("digits counted with a print of each step")
        << "while-digitos" << digitos
        << "function NOME(n) {\n  let total = 0;\n  while (n > 0) {\n    console.log(\"n = \" + n);\n    "
           "total++;\n"
           "    n = Math.floor(n / 10);\n  }\n  return total;\n}\n"
        << "";
  }

  void regras() {
    QFETCH(QString, id);
    QFETCH(QStringList, funcoes);
    QFETCH(QString, codigo);
    QFETCH(QString, regra);
    const Conceito* c = conceitoPorId(id);
    QVERIFY(c);
    std::optional<Variacao> v;
    // Seeds are tried from 1 upwards until the variant's function is one the row asks for. If none
    // of the 200 fits, `v` stays empty and the next check stops the row.
    for (std::uint64_t semente = 1; semente <= 200 && !v; ++semente) {
      Aleatorio fonte(semente);
      if (Variacao candidata = c->gerar(fonte); funcoes.contains(candidata.funcao))
        v = std::move(candidata);
    }
    // A variant without restrictions would let the rows with right code pass while proving nothing
    // about the rules.
    QVERIFY(v && !v->restricoes.empty());
    const QString texto = QString(codigo)
                              .replace(QStringLiteral("SOLUCAO"), v->solucao)
                              .replace(QStringLiteral("NOME"), v->funcao);
    // Runs the event loop until the coroutine finishes, so the test function itself can stay an
    // ordinary one.
    const Validacao r = QCoro::waitFor(validarCodigo(_runner, *_real, c->linguagem, *v, texto));
    const QString visto = tudoQueSeVe(r);
    if (regra.isEmpty()) {
      QVERIFY2(r.avaliacao.todosPassaram() && r.regrasQuebradas.empty(), qPrintable(visto));
      return;
    }
    // A broken rule must stop the code before it runs: there is no execution at all, not merely
    // zero passed tests.
    QVERIFY2(!r.execucao && r.avaliacao.passaram == 0, qPrintable(visto));
    // `QCOMPARE` wants both sides of the same type, hence `size_t{2}`. The rule must be the last
    // of exactly two lines.
    QCOMPARE(r.terminal.size(), size_t{2});
    QCOMPARE(r.terminal.back().texto, regra);
    QCOMPARE(r.terminal.back().tipo, TipoLinha::erro);
  }

  void validar() {
    QFETCH(QString, id);
    QFETCH(Codigo, codigo);
    QFETCH(Verificador, verificador);
    QFETCH(QString, versaoNode);
    QFETCH(int, passaram);
    QFETCH(QStringList, vistos);
    QFETCH(QStringList, ausentes);

    // A fixed seed keeps the variant steady between runs, which the text replacements of the rows
    // rely on.
    Aleatorio fonte(1);
    const Conceito* c = conceitoPorId(id);
    QVERIFY(c);
    const Variacao v = c->gerar(fonte);
    const QString texto = montar(codigo, v);
    QVERIFY2(!texto.startsWith(QLatin1String("/*")), qPrintable(texto));

    // Owns the row's special server and is declared outside the branches so that it outlives the
    // validation; `servico` only borrows. The shared server is left as it is for later rows.
    std::unique_ptr<ServicoDiagnosticos> proprio;
    ServicoDiagnosticos* servico = _real.get();
    if (verificador == Verificador::lento)
      servico = (proprio = std::make_unique<ServicoDiagnosticos>(
                     OpcoesDiagnosticos{QStringLiteral("node"), servidor(), 1ms}))
                    .get();
    else if (verificador == Verificador::ausente)
      servico = (proprio = std::make_unique<ServicoDiagnosticos>(OpcoesDiagnosticos{
                     QStringLiteral("node"), QStringLiteral("/nao/existe/server.cjs"), 10s}))
                    .get();
    const std::optional<QString> versao = versaoNode.isEmpty() ? std::nullopt : std::optional(versaoNode);
    const Validacao r = QCoro::waitFor(validarCodigo(_runner, *servico, c->linguagem, v, texto, versao));

    const QString visto = tudoQueSeVe(r);
    // A row with -1 expects as many passes as the variant has tests; a row with 6 expects 6,
    // however many there are.
    const int esperados = passaram < 0 ? static_cast<int>(v.testes.size()) : passaram;
    QVERIFY2(
        r.avaliacao.passaram == esperados,
        qPrintable(
            QStringLiteral("%1 de %2 passaram\n%3").arg(r.avaliacao.passaram).arg(esperados).arg(visto)));
    // Taken by value because `replace` changes the string in place and the fetched list is to stay
    // unchanged.
    for (QString t : vistos)
      QVERIFY2(visto.contains(t.replace(QStringLiteral("NOME"), v.funcao)), qPrintable(t + u'\n' + visto));
    for (const QString& t : ausentes)
      QVERIFY2(!visto.contains(t), qPrintable(t + u'\n' + visto));
  }
};

// Supplies `main` with an event loop but no window system. The moc output is included below
// because the `Q_OBJECT` class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TesteVeredictos)
#include "teste_veredictos.moc"
