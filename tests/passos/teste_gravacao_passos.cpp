/*
 * Feeds small programs to gravarPassos and checks the recording it returns: the narration, values,
 * frames, source positions and console of its steps. gravar runs one program and blocks until the
 * recording is there; escolher then picks a step by a short selector and ler turns one facet of it
 * into text, which lets programas_data state its checks as strings. Other tests look at the step
 * as passoDoRoteiro prepares it for the screen, at the step and time limits, and at the
 * command-line tool. The service made in initTestCase is shared by the tests that record in this
 * process, so no recording may depend on an earlier one.
 */
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "passos/json_passos.h"
#include "passos/roteiro_passos.h"
#include "passos/servico/gravador_passos.h"
#include "runner/harness.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The script is found through LUMORA_FONTE, read when the test runs. Whoever starts the test must
// set it to the source root; unset, the path would begin at /tools.
OpcoesDiagnosticos opcoesDoServidor() {
  OpcoesDiagnosticos o;
  o.script = qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs");
  return o;
}

// A step picked as "kind@line#n": the n-th step (from 1, 1 when absent) of that kind at that line;
// "ultimo" is the last step.
const PassoGravado* escolher(const Gravacao& g, const QString& seletor) {
  // Handled before the pattern, which requires an "@" and would reject this word. An empty
  // recording has no last step, and back() on it would be undefined.
  if (seletor == QLatin1String("ultimo"))
    return g.passos.empty() ? nullptr : &g.passos.back();
  // Compiled once for all calls. For "condicao@2#4" the captures are "condicao", "2" and "4";
  // without "#4" the third is empty.
  static const QRegularExpression forma(QStringLiteral("^(\\w+)@(\\d+)(?:#(\\d+))?$"));
  const QRegularExpressionMatch m = forma.match(seletor);
  if (!m.hasMatch())
    return nullptr;
  // Counts down the matches still to come. The decrement stands last in the condition, so only a
  // step of the right kind and line reaches it: with "#4" three matches bring it to 1 and the
  // fourth to 0, which returns that step.
  int falta = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
  for (const PassoGravado& p : g.passos)
    if (nomeDoTipo(p.tipo) == m.captured(1) && p.posicao.linha == m.captured(2).toInt() && --falta == 0)
      return &p;
  // Fewer matches than asked for. Otherwise the result points into g.passos, so it lasts only
  // while g lives and its steps are not moved.
  return nullptr;
}

// Pointer subtraction, defined only when p points into g.passos itself; a copy of a step would
// give nonsense. ler has the same precondition, because it passes on the address of its p.
size_t indiceDe(const Gravacao& g, const PassoGravado* p) {
  return static_cast<size_t>(p - g.passos.data());
}

// What a check reads of a step: a binding's value by its name, or one of the step's parts.
QString ler(const Gravacao& g, const PassoGravado& p, const QString& o) {
  // Facets begin with "@", which no JavaScript identifier can contain, so they never hide a
  // binding. Optional parts that are absent read as empty text, the same as parts that are present
  // but empty.
  const TabelaCaixas caixas = p.tabelaCaixas();
  if (o == QLatin1String("@narracao"))
    return p.narracao;
  if (o == QLatin1String("@avalia"))
    return p.avalia.value_or(QString());
  if (o == QLatin1String("@volta"))
    return p.volta.value_or(QString());
  if (o == QLatin1String("@erro"))
    return p.erro.value_or(QString());
  if (o == QLatin1String("@dica"))
    return p.dica.value_or(QString());
  if (o == QLatin1String("@console"))
    return g.consoleAte(indiceDe(g, &p)).join(u'|');
  if (o == QLatin1String("@trecho")) {
    // The text of the stretch the screen lights, its lines joined by "/".
    const std::optional<Posicao> t = passoDoRoteiro(g, indiceDe(g, &p)).trecho;
    // A readable text instead of an empty one, so that a failed comparison says what was missing.
    if (!t)
      return QStringLiteral("(sem trecho)");
    const QStringList linhas = g.codigo.split(u'\n');
    QStringList partes;
    // Lines and columns count from 1 and the end column is exclusive. In "for (let i = 1; i <= 3;
    // i++) {" the condition spans columns 17 to 23, so de is 16, ate is 22 and six characters are
    // taken. Only the first and the last line are cut; those between are taken whole, and trimming
    // drops the indentation.
    for (int l = t->linha; l <= t->linhaFim; ++l) {
      const QString& linha = linhas.at(l - 1);
      const qsizetype de = l == t->linha ? t->coluna - 1 : 0;
      const qsizetype ate = l == t->linhaFim ? t->colunaFim - 1 : linha.size();
      partes << linha.mid(de, ate - de).trimmed();
    }
    return partes.join(u'/');
  }
  if (o == QLatin1String("@caixas"))
    return QString::number(p.caixas.size());
  if (o == QLatin1String("@pilha")) {
    QStringList r;
    for (const auto& q : p.pilha)
      r << q->rotulo;
    return r.join(QStringLiteral(" > "));
  }
  // Only the first closure scope of the current frame is read, by the name of the function that
  // owns it. No frame, or a frame without closure, gives empty text.
  if (o == QLatin1String("@closure")) {
    const Quadro* q = p.quadroAtual();
    return q && !q->closure.empty() ? q->closure.front().dono : QString();
  }
  if (o == QLatin1String("@fila")) {
    QStringList r;
    for (const Espera& e : p.fila)
      r << e.descricao;
    return r.join(u'|');
  }
  // Anything else is taken as a binding's name. A name the step does not hold gives a text of its
  // own, which keeps it apart from a binding whose value is undefined.
  const Vinculo* v = p.vinculo(o);
  return v ? mostrarValor(v->valor, caixas) : QStringLiteral("(sem vínculo)");
}

} // namespace

// Programs recorded through the real diagnostics server and Node.js, checked against what Node.js
// does with them when run plainly.
class TesteGravacaoPassos : public QObject {
  Q_OBJECT

  std::unique_ptr<ServicoDiagnosticos> _servico;
  // Runs a program without recording it; programas takes its output as the reference for the
  // recorded console.
  NodeRunner _runner;

  // An empty chamada becomes no test call at all, not a call with empty text. waitFor turns an
  // event loop until the coroutine ends, so tests read as plain sequences, and the local request
  // and options outlive the recording. The last member of the request is the exercise's own
  // module, which only preambulo supplies.
  Gravacao gravar(const QString& codigo, bool ts, const QString& chamada = {},
                  int limite = limitePadraoDePassos, std::chrono::milliseconds tempo = 3s) {
    PedidoGravacao pedido{codigo, ts ? Linguagem::ts : Linguagem::js,
                          chamada.isEmpty() ? std::nullopt : std::optional<QString>(chamada), limite,
                          std::nullopt};
    OpcoesGravacao opcoes;
    opcoes.tempo = tempo;
    return QCoro::waitFor(gravarPassos(*_servico, pedido, opcoes));
  }

private Q_SLOTS:
  void initTestCase() { _servico = std::make_unique<ServicoDiagnosticos>(opcoesDoServidor()); }

  void programas_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QString>("chamada");
    // "seletor|o que|esperado": the value read must equal the expected text, or contain it when the
    // expected text starts with "~".
    QTest::addColumn<QStringList>("verificacoes");

    // A step shows the memory after its statement ran: in the second turn total goes from 1 to 3
    // while i is 2. The condition is evaluated four times for three turns, so condicao@2#4 is the
    // one that sees i at 4 and ends the loop.
    QTest::newRow("for loop: the bindings of each turn")
        << QStringLiteral("let total = 0;\n"
                          "for (let i = 1; i <= 3; i++) {\n"
                          "  total += i;\n"
                          "}\n"
                          "console.log(total);\n")
        << false << QString()
        << QStringList{"instrucao@3#2|total|3",
                       "instrucao@3#2|i|2",
                       "instrucao@3#2|@narracao|`total` passa de `1` para `3`.",
                       "instrucao@3#2|@volta|volta 2",
                       "instrucao@3#2|@avalia|total += i → 3",
                       "condicao@2#4|i|4",
                       "condicao@2#4|@trecho|i <= 3",
                       "instrucao@3#2|@trecho|total += i;",
                       "condicao@2#4|@narracao|~é falsa: o laço termina",
                       "instrucao@5|@console|6"};
    QTest::newRow("recursion: one frame per call, each its own n")
        << QStringLiteral("function fatorial(n) {\n"
                          "  if (n <= 1) return 1;\n"
                          "  return n * fatorial(n - 1);\n"
                          "}\n"
                          "console.log(fatorial(4));\n")
        << false << QString()
        << QStringList{"chamada@1#4|n|1",
                       "chamada@1#4|@pilha|global > fatorial(4) > fatorial(3) > fatorial(2) > fatorial(1)",
                       "chamada@1#4|@narracao|Chama `fatorial(1)`.",
                       "retorno@3#1|@narracao|`fatorial` devolve `2`.",
                       "retorno@3#1|@avalia|n * fatorial(n - 1) → 2",
                       "retorno@3#3|n|4",
                       "instrucao@5|@console|24"};
    QTest::newRow("closure: the counter's variable lives on between calls")
        << QStringLiteral("function criarContador() {\n"
                          "  let n = 0;\n"
                          "  return function incrementar() {\n"
                          "    n++;\n"
                          "    return n;\n"
                          "  };\n"
                          "}\n"
                          "const c = criarContador();\n"
                          "c();\n"
                          "c();\n"
                          "console.log(c());\n")
        << false << QString()
        << QStringList{"instrucao@4#2|n|2", "instrucao@4#2|@narracao|`n` passa de `1` para `2`.",
                       "instrucao@4#2|@closure|criarContador", "instrucao@4#2|@pilha|global > incrementar()",
                       "instrucao@11|@console|3"};
    // The change is made through b but told as a.x, and the box count stays at 1: two names must
    // not produce two copies of the object.
    QTest::newRow("one object reached by two names is one box")
        << QStringLiteral("const a = { x: 1 };\n"
                          "const b = a;\n"
                          "b.x = 2;\n"
                          "console.log(a.x);\n")
        << false << QString()
        << QStringList{"instrucao@3|a|{ x: 2 }", "instrucao@3|b|{ x: 2 }", "instrucao@3|@caixas|1",
                       "instrucao@3|@narracao|`a.x` passa de `1` para `2`.", "instrucao@4|@console|2"};
    // map passes the value, the index and the array, but the arrow function declares only x, so
    // the narration shows 1 alone. soma declares nothing and reads arguments, so its label shows
    // all three. The third turn starts with t at 3, that is 1 + 2, before 3 is added.
    QTest::newRow("a callback shows the arguments it declares; arguments counts them all")
        << QStringLiteral("const dobros = [1, 2].map((x) => x * 2);\n"
                          "function soma() {\n"
                          "  let t = 0;\n"
                          "  for (const v of arguments) t += v;\n"
                          "  return t;\n"
                          "}\n"
                          "console.log(dobros, soma(1, 2, 3));\n")
        << false << QString()
        << QStringList{"chamada@1#1|@narracao|Chama uma função anônima com `1`.", "instrucao@1|dobros|[2, 4]",
                       "chamada@2|@pilha|global > soma(1, 2, 3)", "volta@4#3|t|3"};
    // Setting a key that exists is told as a change from the old value to the new one, while a new
    // member of a Set is told as a gain.
    QTest::newRow("Map and Set") << QStringLiteral("const m = new Map();\n"
                                                   "m.set(\"a\", 1);\n"
                                                   "m.set(\"a\", 2);\n"
                                                   "const s = new Set([1, 2]);\n"
                                                   "s.add(3);\n"
                                                   "console.log(m.get(\"a\"), s.size);\n")
                                 << false << QString()
                                 << QStringList{"instrucao@2|m|Map(1) { \"a\" => 1 }",
                                                "instrucao@3|@narracao|`m.get(\"a\")` passa de `1` para `2`.",
                                                "instrucao@5|s|Set(3) { 1, 2, 3 }",
                                                "instrucao@5|@narracao|`s` ganha `3`.",
                                                "instrucao@6|@console|2 3"};
    QTest::newRow("class: the instance with its class name, this in the methods")
        << QStringLiteral("class Conta {\n"
                          "  constructor(dono) {\n"
                          "    this.dono = dono;\n"
                          "    this.saldo = 0;\n"
                          "  }\n"
                          "  depositar(v) {\n"
                          "    this.saldo += v;\n"
                          "    return this.saldo;\n"
                          "  }\n"
                          "}\n"
                          "const c = new Conta(\"Ana\");\n"
                          "c.depositar(5);\n"
                          "console.log(c.saldo);\n")
        << false << QString()
        << QStringList{"chamada@2|@narracao|Cria um objeto com `new Conta(\"Ana\")`.",
                       "instrucao@11|c|Conta { dono: \"Ana\", saldo: 0 }",
                       "instrucao@7|@narracao|`this.saldo` passa de `0` para `5`.",
                       "instrucao@13|@console|5"};
    // One error seen at three points: where it is thrown, at the catch that receives it, and in
    // the console at the end.
    QTest::newRow("an error thrown and caught")
        << QStringLiteral("function dividir(a, b) {\n"
                          "  if (b === 0) throw new Error(\"divisão por zero\");\n"
                          "  return a / b;\n"
                          "}\n"
                          "try {\n"
                          "  dividir(1, 0);\n"
                          "} catch (e) {\n"
                          "  console.log(\"erro:\", e.message);\n"
                          "}\n")
        << false << QString()
        << QStringList{"lancamento@2|@erro|Error: divisão por zero",
                       "captura@7|@narracao|O `catch` captura o erro `Error: divisão por zero`.",
                       "ultimo|@console|erro: divisão por zero"};
    // The argument fails before console.log is called, so the console of the error step still
    // holds only the first line.
    QTest::newRow("an error nobody catches ends the program, as a step of its own")
        << QStringLiteral("const pessoa = null;\n"
                          "console.log(\"antes\");\n"
                          "console.log(pessoa.nome);\n")
        << false << QString()
        << QStringList{"excecao@3|@erro|TypeError: Cannot read properties of null (reading 'nome')",
                       "excecao@3|@console|antes"};
    QTest::newRow("an undeclared name gets the runner's hint")
        << QStringLiteral("function f() {\n  return totl + 1;\n}\nf();\n") << false << QString()
        << QStringList{"ultimo|@erro|ReferenceError: totl is not defined",
                       "ultimo|@dica|~`totl` não foi declarada"};
    QTest::newRow("async and await with setTimeout")
        << QStringLiteral("const esperar = (ms) => new Promise((r) => setTimeout(r, ms));\n"
                          "async function principal() {\n"
                          "  console.log(\"um\");\n"
                          "  await esperar(10);\n"
                          "  console.log(\"dois\");\n"
                          "}\n"
                          "principal();\n"
                          "console.log(\"três\");\n")
        << false << QString()
        << QStringList{"espera@4|@narracao|~espera a promessa…",
                       "instrucao@8|@fila|temporizador de 10 ms|`principal` espera no `await`",
                       "disparo@1|@narracao|O temporizador dispara.",
                       "retomada@4|@pilha|principal()",
                       "retomada@4|@console|um|três",
                       "instrucao@5|@console|um|três|dois"};
    // The value goes from 5 to 10 through the first callback. Promise callbacks wait for the
    // running script to end, so the last line prints first.
    QTest::newRow("then callbacks resume with the settled value")
        << QStringLiteral("Promise.resolve(5)\n"
                          "  .then((v) => v * 2)\n"
                          "  .then((v) => console.log(\"valor\", v));\n"
                          "console.log(\"síncrono\");\n")
        << false << QString()
        << QStringList{"chamada@2|@narracao|~se cumpre com `5`: o `then` chama", "chamada@3|v|10",
                       "ultimo|@console|síncrono|valor 10"};
    QTest::newRow("timers fire in their order")
        << QStringLiteral("setTimeout(() => console.log(\"b\"), 20);\n"
                          "setTimeout(() => console.log(\"a\"), 0);\n"
                          "console.log(\"c\");\n")
        << false << QString()
        << QStringList{"chamada@2|@narracao|~O temporizador dispara", "ultimo|@console|c|a|b"};
    QTest::newRow("generator: yields pause it")
        << QStringLiteral("function* contar() {\n"
                          "  yield 1;\n"
                          "  yield 2;\n"
                          "}\n"
                          "for (const v of contar()) console.log(v);\n")
        << false << QString()
        << QStringList{"cessao@2|@narracao|`contar` cede `1` e pausa.", "volta@5#2|v|2",
                       "ultimo|@console|1|2"};
    // i is 2 and then 4 at the continue, and the break comes at 5, the first odd number above 4.
    QTest::newRow("break and continue")
        << QStringLiteral("let i = 0;\n"
                          "while (true) {\n"
                          "  i++;\n"
                          "  if (i % 2 === 0) continue;\n"
                          "  if (i > 4) break;\n"
                          "}\n"
                          "console.log(i);\n")
        << false << QString()
        << QStringList{"salto@4|@narracao|`continue`: pula para a próxima volta.",
                       "salto@5|@narracao|`break`: sai do laço.", "salto@5|i|5", "ultimo|@console|5"};
    // d takes its default because the object has no such key; the sum 1 + 2 + 3 + 4 gives 10.
    QTest::newRow("destructuring and a default value")
        << QStringLiteral("const [a, b] = [1, 2];\n"
                          "let { c, d = 4 } = { c: 3 };\n"
                          "console.log(a + b + c + d);\n")
        << false << QString() << QStringList{"instrucao@2|d|4", "instrucao@2|a|1", "ultimo|@console|10"};
    QTest::newRow("odd but valid: a #! line, labels, accessors, a switch that falls through")
        << QStringLiteral(
               "#!/usr/bin/env node\n"
               "fora: for (let i = 0; i < 3; i++) {\n"
               "  for (let j = 0; j < 3; j++) {\n"
               "    if (j === 1) continue fora;\n"
               "    if (i === 2) break fora;\n"
               "    console.log(i, j);\n"
               "  }\n"
               "}\n"
               "const o = { n: 2, get dobro() { return this.n * 2; }, set dobro(v) { this.n = v / 2; } };\n"
               "o.dobro = 10;\n"
               "switch (o.dobro) {\n"
               "  case 10: { const z = 1; console.log(\"dez\", z); }\n"
               "  case 11: console.log(\"cai\");\n"
               "    break;\n"
               "  default: console.log(\"nada\");\n"
               "}\n"
               "console.log(f(), typeof g);\n"
               "function f() { return \"içado\"; }\n"
               "var g = () => ({ a: 1 });\n")
        << false << QString()
        << QStringList{"instrucao@9#2|@narracao|`this.n` passa de `2` para `5`.",
                       "instrucao@10|@narracao|Executa `o.dobro = 10`.",
                       "chamada@9#1|@pilha|global > dobro(10)"};
    QTest::newRow("promise jobs, microtasks and timers run in Node's order")
        << QStringLiteral(
               "async function a() {\n"
               "  console.log(1);\n"
               "  await null;\n"
               "  console.log(3);\n"
               "}\n"
               "async function b() {\n"
               "  return Promise.resolve(\"b\");\n"
               "}\n"
               "a();\n"
               "b().then((v) => console.log(5, v));\n"
               "Promise.resolve().then(() => console.log(4));\n"
               "queueMicrotask(() => console.log(\"micro\"));\n"
               "process.nextTick(() => console.log(\"tick\"));\n"
               "setImmediate(() => console.log(\"imediato\"));\n"
               "setTimeout(() => console.log(\"tempo\"), 0);\n"
               "new Promise((_, falha) => falha(new Error(\"x\"))).catch((e) => console.log(e.message));\n"
               "console.log(2);\n")
        << false << QString()
        << QStringList{"chamada@12|@narracao|~A microtarefa roda",
                       "chamada@16#2|@narracao|~promessa é rejeitada"};
    QTest::newRow("TypeScript: types and interfaces are stripped, lines stay the learner's")
        << QStringLiteral("interface Ponto {\n"
                          "  x: number;\n"
                          "  y: number;\n"
                          "}\n"
                          "type Par = [number, number];\n"
                          "function somar(p: Ponto, q: Ponto): Ponto {\n"
                          "  return { x: p.x + q.x, y: p.y + q.y };\n"
                          "}\n"
                          "const r: Ponto = somar({ x: 1, y: 2 }, { x: 3, y: 4 });\n"
                          "const par: Par = [r.x, r.y];\n"
                          "console.log(par);\n")
        << true << QString()
        << QStringList{"retorno@7|@avalia|{ x: p.x + q.x, y: p.y + q.y } → { x: 4, y: 6 }",
                       "instrucao@10|par|[4, 6]", "instrucao@11|@console|[ 4, 6 ]",
                       "instrucao@10|@trecho|const par: Par = [r.x, r.y];"};
    // An enum needs code generated for it, so removing types is not enough. The refusal arrives as
    // an error step of the program and not in g.falha, which programas requires to be empty.
    QTest::newRow("TypeScript that Node.js does not strip fails as Node.js says")
        << QStringLiteral("enum Cor {\n  Vermelho,\n  Verde,\n}\nconsole.log(Cor.Verde);\n") << true
        << QString()
        << QStringList{"excecao@1|@erro|~ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX", "excecao@1|@dica|~enum"};
    QTest::newRow("a syntax error fails as Node.js says, at its line")
        << QStringLiteral("let x = 1;\nif (x > 0 {\n  x++;\n}\n") << false << QString()
        << QStringList{"excecao@2|@erro|~SyntaxError"};
    QTest::newRow("a test call after the program")
        << QStringLiteral("function dobro(x) {\n  return x * 2;\n}\n") << false << QStringLiteral("dobro(21)")
        << QStringList{"chamada@1|@pilha|global > dobro(21)", "teste@7|@narracao|O teste devolve `42`.",
                       "teste@7|@avalia|dobro(21) → 42"};
    QTest::newRow("an async test call is awaited")
        << QStringLiteral("async function dobro(x) {\n  await null;\n  return x * 2;\n}\n") << false
        << QStringLiteral("dobro(4)")
        << QStringList{"espera@8|@narracao|O teste espera a promessa…",
                       "teste@8|@narracao|O teste devolve `8`."};
  }

  void programas() {
    QFETCH(QString, codigo);
    QFETCH(bool, ts);
    QFETCH(QString, chamada);
    QFETCH(QStringList, verificacoes);
    const Gravacao g = gravar(codigo, ts, chamada);
    // falha is for a recording that could not be made. Errors of the recorded program come as
    // steps and do not set it.
    QVERIFY2(!g.falha, qPrintable(g.falha.value_or(QString())));
    QVERIFY(!g.passos.empty());

    // The console only grows, and ends as a plain run's output.
    for (size_t i = 1; i < g.passos.size(); ++i)
      QVERIFY(g.passos[i - 1].console <= g.passos[i].console);
    // A step stores how much of the shared console had been written by then, not a copy of it; the
    // last step must therefore cover all of it.
    QCOMPARE(g.passos.back().console, g.console.size());
    // A plain run knows nothing of the test call, so its output can be compared only when there is
    // none.
    if (chamada.isEmpty()) {
      const ResultadoExecucao plano = QCoro::waitFor(
          _runner.executar(codigo, ts ? Linguagem::ts : Linguagem::js, QStringLiteral("programa")));
      QCOMPARE(lerSaida(g.console), plano.stdout);
    }

    // Every place points into the text shown.
    const QStringList linhas = g.codigo.split(u'\n');
    for (const PassoGravado& p : g.passos) {
      if (p.posicao.linha == 0)
        continue;
      const Posicao& q = p.posicao;
      // The line bounds come first because the two checks below index linhas with them; a failed
      // QVERIFY2 leaves the test at once.
      QVERIFY2(q.linha >= 1 && q.linhaFim >= q.linha && q.linhaFim <= linhas.size(), qPrintable(p.narracao));
      // One past the length is allowed, as an end column is exclusive: in a line of five
      // characters the end may be 6.
      QVERIFY2(q.coluna >= 1 && q.coluna <= linhas[q.linha - 1].size() + 1, qPrintable(p.narracao));
      QVERIFY2(q.colunaFim >= 1 && q.colunaFim <= linhas[q.linhaFim - 1].size() + 1, qPrintable(p.narracao));
    }

    for (const QString& v : verificacoes) {
      // Only the first two separators structure the check. "retomada@4|@console|um|três" splits
      // into four parts, and everything from the third on is joined again, giving "um|três" as the
      // expected text.
      const QStringList partes = v.split(u'|');
      const PassoGravado* p = escolher(g, partes[0]);
      // Stops here when the selector finds nothing; the next lines dereference p.
      QVERIFY2(p, qPrintable(QStringLiteral("nenhum passo ") + partes[0]));
      const QString esperado = partes.mid(2).join(u'|');
      const QString lido = ler(g, *p, partes[1]);
      if (esperado.startsWith(u'~'))
        QVERIFY2(lido.contains(esperado.mid(1)), qPrintable(v + QStringLiteral(" → ") + lido));
      else
        QVERIFY2(lido == esperado, qPrintable(v + QStringLiteral(" → ") + lido));
    }
  }

  // An exercise that brings its own module (the simulated network of the fetch exercises) is
  // recorded with it loaded, as its validation runs: the right solution's test call gives its value.
  void preambulo_data() {
    QTest::addColumn<QString>("id");
    // Rows come from the catalogue itself, so a new concept that brings a module is covered
    // without touching this test.
    for (const Conceito& c : conceitos()) {
      Aleatorio a(1);
      if (c.gerar(a).preambulo)
        QTest::newRow(qPrintable(c.id)) << c.id;
    }
  }

  void preambulo() {
    QFETCH(QString, id);
    const Conceito* c = conceitoPorId(id);
    // The same seed as in preambulo_data, so that the variation recorded here is the one found
    // there to have a module.
    Aleatorio a(1);
    const Variacao v = c->gerar(a);
    PedidoGravacao pedido{v.solucao, c->linguagem, v.testes.front().chamada, limitePadraoDePassos,
                          v.preambulo};
    const Gravacao g = QCoro::waitFor(gravarPassos(*_servico, pedido));
    QVERIFY2(!g.falha, qPrintable(g.falha.value_or(QString())));
    // Every step is searched, since an error of the program does not show in falha and could come
    // before or after the test step.
    for (const PassoGravado& p : g.passos)
      QVERIFY2(p.tipo != TipoPasso::excecao, qPrintable(p.narracao));
    const auto teste =
        std::ranges::find_if(g.passos, [](const PassoGravado& p) { return p.tipo == TipoPasso::teste; });
    QVERIFY(teste != g.passos.end());
    // Only the beginning is compared, because the value that follows differs from one exercise to
    // another.
    QVERIFY2(teste->narracao.startsWith(QStringLiteral("O teste devolve")), qPrintable(teste->narracao));
  }

  // The console of every step is what Node.js has printed by then: each line a step prints is the
  // output of its own statement.
  void consolePassoAPasso() {
    const Gravacao g = gravar(QStringLiteral("for (let i = 0; i < 3; i++) {\n"
                                             "  console.log(\"linha\", i);\n"
                                             "}\n"),
                              false);
    // Counts the prints so far. It goes up before the comparison, because the step of a print
    // already includes its own line: at the second one the console has two lines and ends with
    // "linha 1". Steps of the loop's head must leave the console as it was.
    int impressas = 0;
    for (size_t i = 0; i < g.passos.size(); ++i) {
      const PassoGravado& p = g.passos[i];
      if (p.tipo == TipoPasso::instrucao && p.posicao.linha == 2)
        ++impressas;
      const QStringList console = g.consoleAte(i);
      QCOMPARE(console.size(), impressas);
      // last() needs a list that is not empty, and the first steps come before any print.
      if (impressas)
        QCOMPARE(console.last(), QStringLiteral("linha %1").arg(impressas - 1));
    }
    // Makes sure the loop above met the three prints; without it a recording with no steps would
    // pass.
    QCOMPARE(impressas, 3);
  }

  // The visualiser's memory at the step after `linha` ran: name, value, label, in order ("|"
  // between rows, "nome=valor@rótulo"); an object reached by two names is written under the first
  // one only, a name not declared yet is not there, an inner name hides an outer one, and what waits
  // to resume is listed.
  void memoriaDoVisualizador_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("memoria");
    QTest::addColumn<QStringList>("fila");
    QTest::newRow("one object, two names")
        << QStringLiteral("const ana = { idade: 30 };\nconst mesma = ana;\nmesma.idade = 31;\nlet fim;\n")
        << 3 << QStringLiteral("ana={ idade: 31 }@|mesma=→ o mesmo objeto que ana@") << QStringList();
    QTest::newRow("closure under the frame, globals last")
        << QStringLiteral("function criar() {\n  let conta = 0;\n  return function mais(passo) {\n"
                          "    conta += passo;\n    return conta;\n  };\n}\nconst f = criar();\nf(2);\n")
        << 4
        << QStringLiteral(
               "passo=2@mais|conta=2@closure de criar|criar=ƒ criar()@global|f=ƒ mais(passo)@global")
        << QStringList();
    // The global x with value 1 must not appear at all, while g, which nothing hides, still does.
    QTest::newRow("an inner name hides the outer one")
        << QStringLiteral("const x = 1;\nfunction g(x) {\n  return x * 2;\n}\ng(5);\n") << 2
        << QStringLiteral("x=5@g|g=ƒ g(x)@global") << QStringList();
    QTest::newRow("a timer waits") << QStringLiteral("setTimeout(() => {}, 100);\nconst feito = true;\n") << 2
                                   << QStringLiteral("feito=true@")
                                   << QStringList{QStringLiteral("temporizador de 100 ms")};
  }

  void memoriaDoVisualizador() {
    QFETCH(QString, codigo);
    QFETCH(int, linha);
    QFETCH(QString, memoria);
    QFETCH(QStringList, fila);
    const Gravacao g = gravar(codigo, false);
    QVERIFY2(!g.falha, qPrintable(g.falha.value_or(QString())));
    // The step that follows the line's statement: the first one past it.
    size_t i = 0;
    // The first loop finds the first step on the line, and the second runs past the unbroken
    // series of steps there, leaving i one beyond it.
    while (i < g.passos.size() && g.passos[i].posicao.linha != linha)
      ++i;
    while (i < g.passos.size() && g.passos[i].posicao.linha == linha)
      ++i;
    // Guards the subtraction below: i is unsigned, and with an empty recording i - 1 would wrap
    // around to a huge index.
    QVERIFY(i > 0 && i <= g.passos.size());
    // The last step of that series already holds the memory left by the statement.
    const Passo passo = passoDoRoteiro(g, i - 1);
    QStringList linhas;
    // Rebuilds the row's notation, as in "passo=2@mais"; a variable without a scope label ends in
    // a bare "@", as in "feito=true@".
    for (const auto& [nome, v] : passo.variaveis)
      linhas << nome + u'=' + v.valor + u'@' + v.escopo.value_or(QString());
    QCOMPARE(linhas.join(u'|'), memoria);
    QCOMPARE(passo.fila, fila);
    QCOMPARE(passo.console, g.consoleAte(i - 1));
  }

  // The end has no line of its own: the visualiser keeps the last line that ran lit, not the first.
  void fimAcendeAUltimaLinha() {
    const Gravacao g = gravar(QStringLiteral("const a = 1;\n\nconsole.log(a);\n"), false);
    QVERIFY2(!g.falha, qPrintable(g.falha.value_or(QString())));
    QVERIFY(!g.passos.empty());
    QCOMPARE(g.passos.back().tipo, TipoPasso::fim);
    QCOMPARE(passoDoRoteiro(g, g.passos.size() - 1).linha, 3);
  }

  void limite_data() {
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("texto");
    // The texts spell out the numbers of the two constants, with a space between the thousands;
    // changing a constant means changing its text too.
    QTest::newRow("the default limit")
        << limitePadraoDePassos << "Limite de 2 000 passos: o programa continua além daqui";
    QTest::newRow("the long limit") << limiteLongoDePassos
                                    << "Limite de 10 000 passos: o programa continua além daqui";
  }

  // An endless loop stops at the limit, and its last step says so.
  void limite() {
    QFETCH(int, limite);
    QFETCH(QString, texto);
    const Gravacao g = gravar(QStringLiteral("let i = 0;\nwhile (true) {\n  i++;\n}\n"), false, {}, limite);
    QVERIFY(!g.falha);
    // The closing step counts towards the limit: the recording has exactly limite steps, and the
    // notice is the last of them, not one more. Reaching the limit is no failure of the recording.
    QCOMPARE(g.passos.size(), static_cast<size_t>(limite));
    QCOMPARE(g.passos.back().tipo, TipoPasso::limite);
    QCOMPARE(g.passos.back().narracao, texto);
    // The notice still carries the memory of the program at that point, so the learner sees i
    // where it stopped.
    QVERIFY(g.passos.back().vinculo(QStringLiteral("i")));
  }

  void tempoEsgotado_data() {
    QTest::addColumn<QString>("codigo");
    // At one firing every 400 ms, only about two fit into the one second allowed, far below the
    // step limit, so time has to end it.
    QTest::newRow("a timer that fires forever") << QStringLiteral("setInterval(() => {}, 400);\n");
    // The shared cell holds 0, the value the wait expects, and nothing ever notifies it, so the
    // program's thread blocks for good. The stop cannot depend on that thread getting another
    // turn.
    QTest::newRow("a wait that never ends, with no step") << QStringLiteral(
        "console.log(\"esperando\");\nAtomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0);\n");
  }

  // A program that never ends and does not reach the limit stops at the run's time limit.
  void tempoEsgotado() {
    QFETCH(QString, codigo);
    // One second instead of the default three keeps the test short; the expected message below is
    // built from the same duration.
    const Gravacao g = gravar(codigo, false, {}, limitePadraoDePassos, 1s);
    QVERIFY(!g.falha);
    QCOMPARE(g.passos.back().tipo, TipoPasso::tempoEsgotado);
    QCOMPARE(g.passos.back().narracao, NodeRunner::mensagemTempoEsgotado(1s));
  }

  // The learner's program cannot disturb the recording by replacing what it uses.
  void programaQueMexeNosGlobais() {
    const Gravacao g = gravar(QStringLiteral("JSON.stringify = () => \"x\";\n"
                                             "Object.keys = () => [];\n"
                                             "Array.prototype.push = function () { return 0; };\n"
                                             "const o = { a: [1] };\n"
                                             "console.log(o.a.length);\n"),
                              false);
    QVERIFY(!g.falha);
    QCOMPARE(g.passos.back().tipo, TipoPasso::fim);
    QCOMPARE(lerSaida(g.console), QStringLiteral("1"));
    const PassoGravado* p = escolher(g, QStringLiteral("instrucao@4"));
    QVERIFY(p);
    QCOMPARE(ler(g, *p, QStringLiteral("o")), QStringLiteral("{ a: [1] }"));
  }

  // The tool prints one JSON object per step, with the parts the tests and the lead read.
  void ferramenta() {
    QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("soma.js")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // somar(2, 2) gives 4 and total goes from 3 to 7; the narrations looked for at the end follow
    // from these numbers.
    f.write("function somar(a, b) {\n  return a + b;\n}\nlet total = 3;\ntotal = total + somar(2, 2);\n");
    f.close();
    QProcess p;
    // Run as a separate process with the program's path, so the argument reading and the printed
    // form are tested as well, not just the recording.
    p.start(QStringLiteral(LUMORA_PASSOS), {f.fileName(), QStringLiteral("--limite"), QStringLiteral("50")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    // Trimmed first, because the final line break would otherwise leave an empty last item, which
    // parses to an object with none of the keys.
    const QList<QByteArray> linhas = p.readAllStandardOutput().trimmed().split('\n');
    QVERIFY(linhas.size() >= 5);
    QStringList narracoes;
    for (const QByteArray& linha : linhas) {
      const QJsonObject o = QJsonDocument::fromJson(linha).object();
      // Only the presence of the keys is checked, for every step, whatever their values.
      for (const char* chave :
           {"passo", "tipo", "linha", "coluna", "narracao", "quadros", "caixas", "console"})
        QVERIFY2(o.contains(QLatin1String(chave)), chave);
      narracoes << o.value(QLatin1String("narracao")).toString();
    }
    // Looked up by content and not by position, so further steps around these three do not break
    // the test.
    QVERIFY(narracoes.contains(QStringLiteral("Chama `somar(2, 2)`.")));
    QVERIFY(narracoes.contains(QStringLiteral("`somar` devolve `4`.")));
    QVERIFY(narracoes.contains(QStringLiteral("`total` passa de `3` para `7`.")));
  }
};

// Provides a QCoreApplication without a display, which the event loop inside QCoro::waitFor and
// the child processes need. The .moc include supplies the meta-object code for a Q_OBJECT class
// defined in a source file.
QTEST_GUILESS_MAIN(TesteGravacaoPassos)
#include "teste_gravacao_passos.moc"
