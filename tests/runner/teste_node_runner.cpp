#include "runner/fluxo_limitado.h"
#include "runner/harness.h"
#include "runner/node_runner.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// The results of a run in one line: "-" for none, else "json:…", "undef", "insp:…" or "erro:…"
// per call.
QString descrever(const std::optional<std::vector<ResultadoTeste>>& resultados) {
  if (!resultados)
    return QStringLiteral("-");
  QStringList partes;
  for (const ResultadoTeste& r : *resultados)
    partes << (r.inspecao ? QStringLiteral("insp:") + *r.inspecao
               : !r.ok    ? QStringLiteral("erro:") + r.error.value_or(QString())
               : r.undef  ? QStringLiteral("undef")
                          : QStringLiteral("json:") + r.json.value_or(QString()));
  return partes.join(u'|');
}

ResultadoExecucao rodar(const NodeRunner& runner, const QString& codigo, Linguagem l = Linguagem::js,
                        const QStringList& chamadas = {}, std::optional<QString> preambulo = std::nullopt) {
  return QCoro::waitFor(
      runner.executar(codigo, l, QStringLiteral("exercicio"), std::move(preambulo), chamadas));
}

bool processoVivo(qint64 pid) {
  return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace

// Real runs on the project's Node.js 22.
class TesteNodeRunner : public QObject {
  Q_OBJECT

  NodeRunner _runner;
  NodeRunner _rapido{2s}; // a shorter time-out keeps the time-out cases quick

private Q_SLOTS:
  void executar_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QStringList>("chamadas");
    QTest::addColumn<QString>("stdout");
    QTest::addColumn<QString>("fatal"); // empty: none
    QTest::addColumn<QString>("resultados");

    QTest::newRow("free run: code unchanged, no marker, no fatal")
        << "console.log('a');\nconsole.log('b')" << false << QStringList{} << "a\nb"
        << ""
        << "-";
    QTest::newRow("free run that fails reports no fatal either")
        << "throw new Error('x')" << false << QStringList{} << ""
        << ""
        << "-";
    QTest::newRow("windows line ends")
        << "process.stdout.write('a\\r\\nb\\r\\n');" << false << QStringList{"1"} << "a\nb"
        << ""
        << "json:1";
    QTest::newRow("values and undefined")
        << "const f = (n) => ({ n, l: [n, 'é'], nada: undefined, d: new Date(0) });" << false
        << QStringList{"f(2)", "undefined", "null", "'😀'", "[undefined]"} << ""
        << ""
        << "json:{\"n\":2,\"l\":[2,\"é\"],\"d\":\"1970-01-01T00:00:00.000Z\"}|undef|json:null|json:\"😀\"|"
           "json:[null]";
    QTest::newRow("values JSON cannot carry, in Node's inspection form")
        << "const f = () => 1;" << false
        << QStringList{"new Map([['a', 1]])",
                       "new Set([1])",
                       "10n",
                       "f",
                       "Symbol('s')",
                       "NaN",
                       "{ a: new Map() }",
                       "(() => { const o = { }; o.o = o; return o; })()",
                       "Promise.resolve({ p: Promise.resolve() })"}
        << ""
        << ""
        << "insp:Map(1) { 'a' => 1 }|insp:Set(1) { 1 }|insp:10n|insp:[Function: f]|insp:Symbol(s)|insp:NaN|"
           "insp:{ a: Map(0) {} }|insp:<ref *1> { o: [Circular *1] }|insp:{ p: Promise { undefined } }";
    QTest::newRow("thrown and rejected calls")
        << "async function f() { throw new RangeError('fora'); }" << false
        << QStringList{"f()", "Promise.reject('texto')", "null.x", "2"} << ""
        << ""
        << "erro:RangeError: fora|erro:texto|erro:TypeError: Cannot read properties of null (reading "
           "'x')|json:2";
    QTest::newRow("calls are awaited in order")
        << "const ordem = [];\nconst depois = (x, ms) => new Promise((ok) => setTimeout(() => { "
           "ordem.push(x); ok(x); }, ms));"
        << false << QStringList{"depois('a', 30)", "depois('b', 1)", "ordem"} << ""
        << ""
        << "json:\"a\"|json:\"b\"|json:[\"a\",\"b\"]";
    QTest::newRow("the marker printed by the user") << "console.log('@@LUMORA_RESULT@@[\"falso\"]');" << false
                                                    << QStringList{"1"} << "@@LUMORA_RESULT@@[\"falso\"]"
                                                    << ""
                                                    << "json:1";
    QTest::newRow("an open statement is closed by the harness")
        << "const x = 2\nx" << false << QStringList{"x * 2"} << ""
        << ""
        << "json:4";
    QTest::newRow("syntax error, with where it is")
        << "function (" << false << QStringList{"1"} << ""
        << "SyntaxError: Function statements require a function name (exercicio.js:1)"
        << "-";
    QTest::newRow("a block left open: the file's own error, at its own line")
        << "function f() {\n  return 1;\n"
        << false << QStringList{"f()"} << ""
        << "SyntaxError: Unexpected end of input (exercicio.js:3)"
        << "-";
    QTest::newRow("typescript: a block left open")
        << "function f(n: number) {\n  return n;\n"
        << true << QStringList{"f(1)"} << ""
        << "SyntaxError [ERR_INVALID_TYPESCRIPT_SYNTAX]: Expected '}', got '<eof>' (exercicio.ts:2)"
        << "-";
    QTest::newRow("top-level throw") << "console.log('antes');\nthrow new TypeError('quebrou');" << false
                                     << QStringList{"1"} << "antes"
                                     << "TypeError: quebrou"
                                     << "-";
    QTest::newRow("exit before the harness")
        << "console.log('oi'); process.exit(0);" << false << QStringList{"1"} << "oi"
        << NodeRunner::mensagemSemTestes << "-";
    QTest::newRow("output after the tests disturbs nothing: the run ends with its results")
        << "console.log('antes');\nsetTimeout(() => console.log('@@LUMORA_RESULT@@nada'), 1000);" << false
        << QStringList{"1"} << "antes"
        << ""
        << "json:1";
    QTest::newRow("writing on the results channel without the run's marker is ignored")
        << "import { writeSync } from 'node:fs';\nwriteSync(3, '@@LUMORA_RESULT@@{\"resultados\":[]}\\n');"
        << false << QStringList{"1"} << ""
        << ""
        << "json:1";
    QTest::newRow("CommonJS globals in JavaScript")
        << "const { basename } = require('node:path');\nmodule.exports = { a: 1 };\nexports.b = 2;" << false
        << QStringList{"basename(__filename)", "basename(__dirname).startsWith('lumora_')", "module.exports"}
        << ""
        << ""
        << "json:\"exercicio.mjs\"|json:true|json:{\"a\":1}";
    QTest::newRow("a require of the learner's own hides the global")
        << "import { createRequire } from 'node:module';\nconst require = createRequire(import.meta.url);"
        << false << QStringList{"typeof require('node:fs').readFileSync"} << ""
        << ""
        << "json:\"function\"";
    QTest::newRow("typescript: types stripped")
        << "function dobro(n: number): number {\n  return n * 2;\n}\nconsole.log(dobro(1));" << true
        << QStringList{"dobro(21)"} << "2"
        << ""
        << "json:42";
    QTest::newRow("long output decoded across chunk boundaries")
        << "process.stdout.write('é😀'.repeat(40000));" << false << QStringList{"1"}
        << QStringLiteral("é😀").repeated(40000) << ""
        << "json:1";
    QTest::newRow("a flood of output: first MiB, the note, and still the results")
        << "process.stdout.write('x'.repeat(3 * 1024 * 1024));" << false << QStringList{"1 + 1"}
        << QString(1024 * 1024, u'x') + FluxoLimitado::nota << ""
        << "json:2";
  }

  void executar() {
    QFETCH(QString, codigo);
    QFETCH(bool, ts);
    QFETCH(QStringList, chamadas);
    QFETCH(QString, stdout);
    QFETCH(QString, fatal);
    QFETCH(QString, resultados);
    const ResultadoExecucao r = rodar(_runner, codigo, ts ? Linguagem::ts : Linguagem::js, chamadas);
    QCOMPARE(r.stdout, stdout);
    QCOMPARE(r.fatal.value_or(QString()), fatal);
    QCOMPARE(descrever(r.resultados), resultados);
  }

  // Error output names the file the user sees, never the temporary one.
  void errosComONomeExibido_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QString>("stderr");
    QTest::newRow("javascript") << "\nthrow new Error('x');" << false
                                << "exercicio.js:2\nthrow new Error('x');\n      ^\n\nError: x";
    QTest::newRow("typescript") << "const n: number = 1;\nthrow new Error('n ' + n);" << true
                                << "exercicio.ts:2\nthrow new Error('n ' + n);\n      ^\n\nError: n 1";
    QTest::newRow("stack of a thrown call is dropped")
        << "function f() { g(); }\nf();" << false
        << "exercicio.js:1\nfunction f() { g(); }\n               ^\n\n"
           "ReferenceError: g is not defined\n" +
               dicaDoErro(QStringLiteral("ReferenceError: g is not defined")).value();
  }

  void errosComONomeExibido() {
    QFETCH(QString, codigo);
    QFETCH(bool, ts);
    QFETCH(QString, stderr);
    const ResultadoExecucao r =
        rodar(_runner, codigo, ts ? Linguagem::ts : Linguagem::js, {QStringLiteral("1")});
    QCOMPARE(r.stderr, stderr);
    QCOMPARE(r.fatal, primeiraLinhaUtil(stderr));
  }

  void argumentosDoNode_data() {
    QTest::addColumn<bool>("ts");
    QTest::addColumn<bool>("comPreambulo");
    QTest::addColumn<QString>("resultados");
    QTest::newRow("javascript, no preamble")
        << false << false << "json:[\"--no-warnings\"]|json:\"exercicio.mjs\"";
    QTest::newRow("typescript")
        << true << false << "json:[\"--no-warnings\",\"--experimental-strip-types\"]|json:\"exercicio.mts\"";
    QTest::newRow("preamble imported before the file")
        << false << true << "json:[\"--no-warnings\",\"--import\",\"PREAMBULO\"]|json:\"exercicio.mjs\"";
  }

  void argumentosDoNode() {
    QFETCH(bool, ts);
    QFETCH(bool, comPreambulo);
    QFETCH(QString, resultados);
    const QString codigo = QStringLiteral("import path from 'node:path';\nconst url = import.meta.url;");
    const QStringList chamadas{QStringLiteral("process.execArgv.map((a) => a.startsWith('file:') && "
                                              "a.endsWith('/__preambulo.mjs') && a.includes('lumora_') ? "
                                              "'PREAMBULO' : a)"),
                               QStringLiteral("path.basename(new URL(url).pathname)")};
    std::optional<QString> preambulo;
    if (comPreambulo)
      preambulo = QStringLiteral("globalThis.daqui = 1;");
    const ResultadoExecucao r =
        rodar(_runner, codigo, ts ? Linguagem::ts : Linguagem::js, chamadas, preambulo);
    QCOMPARE(descrever(r.resultados), resultados);
  }

  void preambuloCarregadoAntes() {
    const ResultadoExecucao r =
        rodar(_runner, QStringLiteral("const visto = globalThis.api;"), Linguagem::js,
              {QStringLiteral("Object.keys(visto)"), QStringLiteral("api.soma(2, 3)")},
              QStringLiteral("globalThis.api = { soma: (a, b) => a + b, nome: 'é' };"));
    QCOMPARE(descrever(r.resultados), QStringLiteral("json:[\"soma\",\"nome\"]|json:5"));
  }

  void tempoEsgotado_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("cortada");
    QTest::newRow("infinite loop: raw output kept") << "console.log('antes ');\nwhile (true) {}" << false;
    // Each write waits for the pipe, so the output really reaches the runner (a busy loop would
    // only fill Node's own buffer).
    QTest::newRow("endless output: bounded")
        << "for (;;) await new Promise((ok) => process.stdout.write('1\\n'.repeat(65536), ok));" << true;
  }

  void tempoEsgotado() {
    QFETCH(QString, codigo);
    QFETCH(bool, cortada);
    const ResultadoExecucao r = rodar(_rapido, codigo, Linguagem::js, {QStringLiteral("1")});
    QCOMPARE(r.fatal, QStringLiteral("Tempo esgotado (2 s). Verifique se há um loop infinito."));
    QVERIFY(!r.resultados);
    QCOMPARE(r.stderr, QString());
    if (cortada) {
      QVERIFY(r.stdout.endsWith(FluxoLimitado::nota));
      QCOMPARE(r.stdout.size(), FluxoLimitado::limitePadrao + FluxoLimitado::nota.size());
    } else {
      QCOMPARE(r.stdout, QStringLiteral("antes \n"));
    }
  }

  // The forced kill reaches what the user's program started, too.
  void tempoEsgotadoMataOsFilhos() {
    const ResultadoExecucao r = rodar(_rapido,
                                      QStringLiteral("import { spawn } from 'node:child_process';\n"
                                                     "const filho = spawn(process.execPath, ['-e', "
                                                     "'setInterval(() => {}, 1000)'], { stdio: 'ignore' });\n"
                                                     "console.log(filho.pid);\n"
                                                     "while (true) {}\n"),
                                      Linguagem::js, {QStringLiteral("1")});
    QVERIFY(r.fatal);
    const qint64 pid = r.stdout.trimmed().toLongLong();
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!processoVivo(pid), 2000);
  }

  // A program that still has work under way after its tests: the results count, the run ends
  // without waiting for the time limit, and a note says the program was stopped.
  void continuaDepoisDosTestes_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("chamadas");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("a server left listening")
        << "import http from 'node:http';\nhttp.createServer().listen(0);" << QStringList{"1"} << true;
    QTest::newRow("a timer pending") << "setTimeout(() => console.log('tarde'), 60000);" << QStringList{"1"}
                                     << true;
    QTest::newRow("nothing left") << "" << QStringList{"1"} << false;
    QTest::newRow("a server the tests opened and closed")
        << "import http from 'node:http';\nconst s = http.createServer();"
        << QStringList{"new Promise((ok) => s.listen(0, ok))", "new Promise((ok) => s.close(ok))"} << false;
  }

  void continuaDepoisDosTestes() {
    QFETCH(QString, codigo);
    QFETCH(QStringList, chamadas);
    QFETCH(bool, aviso);
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoExecucao r = rodar(_runner, codigo, Linguagem::js, chamadas);
    QVERIFY2(relogio.elapsed() < 2500, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!r.fatal);
    QCOMPARE(r.resultados ? r.resultados->size() : 0, static_cast<size_t>(chamadas.size()));
    QCOMPARE(r.aviso, aviso ? std::optional(NodeRunner::avisoContinuou) : std::nullopt);
    QCOMPARE(r.stdout, QString());
  }

  // Nothing the program started outlives its run: children in its group, detached ones in a
  // session of their own, after a validation or a free run.
  void nadaSobrevive_data() {
    QTest::addColumn<bool>("destacado");
    QTest::addColumn<QStringList>("chamadas");
    QTest::newRow("detached sleep, validation") << true << QStringList{"1"};
    QTest::newRow("detached sleep, free run") << true << QStringList{};
    QTest::newRow("sleep in the program's group, free run") << false << QStringList{};
  }

  void nadaSobrevive() {
    QFETCH(bool, destacado);
    QFETCH(QStringList, chamadas);
    const ResultadoExecucao r =
        rodar(_runner,
              QStringLiteral("import { spawn } from 'node:child_process';\n"
                             "const filho = spawn('sleep', ['30'], { detached: %1, stdio: 'ignore' });\n"
                             "filho.unref();\nconsole.log(filho.pid);\n")
                  .arg(destacado ? QStringLiteral("true") : QStringLiteral("false")),
              Linguagem::js, chamadas);
    const qint64 pid = r.stdout.trimmed().toLongLong();
    QVERIFY2(pid > 0, qPrintable(r.stdout + r.stderr));
    QTRY_VERIFY_WITH_TIMEOUT(!processoVivo(pid), 2000);
  }

  // The temporary folder goes away on every path.
  void pastaRemovida_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("chamadas");
    QTest::addColumn<bool>("esgota");
    QTest::newRow("validation") << "" << QStringList{"1"} << false;
    QTest::newRow("free run") << "" << QStringList{} << false;
    QTest::newRow("top-level error") << "throw new Error('x');" << QStringList{"1"} << false;
    QTest::newRow("time-out") << "while (true) {}" << QStringList{"1"} << true;
  }

  void pastaRemovida() {
    QFETCH(QString, codigo);
    QFETCH(QStringList, chamadas);
    QFETCH(bool, esgota);
    const ResultadoExecucao r =
        rodar(esgota ? _rapido : _runner, QStringLiteral("console.log(process.cwd());\n") + codigo,
              Linguagem::js, chamadas);
    const QString pasta = r.stdout.split(u'\n').first().trimmed();
    QVERIFY2(QFileInfo(pasta).fileName().startsWith(QLatin1String("lumora_")), qPrintable(pasta));
    QVERIFY2(!QDir(pasta).exists(), qPrintable(pasta));
  }

  void versao() {
    const std::optional<QString> v = QCoro::waitFor(_runner.versao());
    QVERIFY(v);
    QVERIFY2(v->startsWith(QLatin1String("v22.")) || v->startsWith(QLatin1String("v2")), qPrintable(*v));
  }

  void semNodeNoPath() {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir vazia;
    qputenv("PATH", vazia.path().toUtf8());
    const ResultadoExecucao r =
        rodar(_runner, QStringLiteral("console.log(1)"), Linguagem::js, {QStringLiteral("1")});
    const std::optional<QString> v = QCoro::waitFor(_runner.versao());
    qputenv("PATH", path);
    QCOMPARE(r.fatal, NodeRunner::mensagemSemNode);
    QCOMPARE(r.stdout, QString());
    QCOMPARE(r.stderr, QString());
    QVERIFY(!r.resultados);
    QVERIFY(!v);
  }
};

QTEST_GUILESS_MAIN(TesteNodeRunner)
#include "teste_node_runner.moc"
