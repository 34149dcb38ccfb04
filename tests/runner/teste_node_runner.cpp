/*
 * Runs real programs through NodeRunner, and once through correr directly, and checks what comes
 * back: output, error text, results per call, notices and what is left on the machine. Most tests
 * take code and calls from a table, hand them to rodar, which blocks until the run is over, and
 * compare the fields of the result, often through the one-line form of descrever. The runners
 * differ in time limit and in whether child processes are allowed. Some tests change the
 * environment or a resource limit of the whole test process, so they put it back before the next
 * test starts.
 */
#include "runner/fluxo_limitado.h"
#include "runner/harness.h"
#include "runner/node_runner.h"
#include "runner/processo.h"
#include "runner/supervisor.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The results of a run in one line: "-" for none, else "json:…", "undef", "insp:…" or "erro:…"
// per call.
QString descrever(const std::optional<std::vector<ResultadoTeste>>& resultados) {
  // An absent list and an empty one stay distinct: the first gives "-", the second an empty
  // string.
  if (!resultados)
    return QStringLiteral("-");
  QStringList partes;
  // The order of the choices matters: an inspected value is recognised first, then a failure, then
  // undefined, and only what remains is read as JSON. Calls that gave 1 and undefined become
  // "json:1|undef".
  for (const ResultadoTeste& r : *resultados)
    partes << (r.inspecao ? QStringLiteral("insp:") + *r.inspecao
               : !r.ok    ? QStringLiteral("erro:") + r.error.value_or(QString())
               : r.undef  ? QStringLiteral("undef")
                          : QStringLiteral("json:") + r.json.value_or(QString()));
  return partes.join(u'|');
}

// An empty chamadas makes a free run, which yields no results; one or more calls make a
// validation. The name exercicio is what messages show, with the extension of the language added,
// as in exercicio.js:1.
ResultadoExecucao rodar(const NodeRunner& runner, const QString& codigo, Linguagem l = Linguagem::js,
                        const QStringList& chamadas = {}, std::optional<QString> preambulo = std::nullopt) {
  // waitFor spins an event loop until the coroutine finishes, so a plain test function can use the
  // result straight away.
  return QCoro::waitFor(
      runner.executar(codigo, l, QStringLiteral("exercicio"), std::move(preambulo), chamadas));
}

// Signal 0 delivers nothing and only asks whether the process exists. One that was killed but not
// yet reaped still counts as existing, so the callers poll instead of asking once.
bool processoVivo(qint64 pid) {
  return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// While it lives, the environment variables given hold these values ("-": unset); then they are
// put back as they were.
class AmbienteTrocado {
public:
  // The names are kept as pointers and must outlive the object, as string literals do. List each
  // name once: values are put back in list order, so a repeated name would end with its first
  // replacement instead of its original value.
  AmbienteTrocado(std::initializer_list<std::pair<const char*, QString>> valores) {
    for (const auto& [nome, valor] : valores) {
      // The old value is saved before it is overwritten. The optional keeps an unset variable
      // apart from one set to an empty value, which qgetenv alone would not tell.
      _antes.emplace_back(nome,
                          qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
      // The values are folder paths, so they are encoded as file names are.
      valor == QLatin1String("-") ? qunsetenv(nome) : qputenv(nome, QFile::encodeName(valor));
    }
  }
  ~AmbienteTrocado() {
    for (const auto& [nome, valor] : _antes)
      valor ? qputenv(nome, *valor) : qunsetenv(nome);
  }
  // A copy would put the variables back a second time, perhaps in the middle of another test.
  AmbienteTrocado(const AmbienteTrocado&) = delete;
  AmbienteTrocado& operator=(const AmbienteTrocado&) = delete;

private:
  std::vector<std::pair<const char*, std::optional<QByteArray>>> _antes;
};

// A folder anyone may write to, as /tmp is, holding packages another account could have planted.
class PastaDeTodos {
public:
  // Mode 01777 is read, write and search for everyone plus the sticky bit. It has to be set by
  // hand, because QTemporaryDir creates its folder for the owner alone.
  PastaDeTodos() {
    ::chmod(QFile::encodeName(_pasta.path()).constData(), 01777);
    // Both packages print PLANTADO as soon as they are loaded, so a run that picks one up shows it
    // in its output even if it fails later.
    for (const char* pacote : {"prompt-sync", "readline-sync"}) {
      const QString pasta = _pasta.filePath(QStringLiteral("node_modules/") + QLatin1String(pacote));
      QDir().mkpath(pasta);
      escrever(pasta + QStringLiteral("/package.json"),
               QByteArray("{\"name\":\"") + pacote + "\",\"main\":\"index.js\"}");
      escrever(pasta + QStringLiteral("/index.js"),
               "console.log(\"PLANTADO\");\nmodule.exports = () => \"plantado\";\n");
    }
  }
  QString caminho() const { return _pasta.path(); }
  QString em(const QString& nome) const { return _pasta.filePath(nome); }

  // The file is created or overwritten, and its parent folder must already exist. A failed open
  // writes nothing and reports nothing.
  static void escrever(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
      f.write(dados);
  }

private:
  // Deletes the folder and the packages in it when the object goes away, so it must outlive the
  // run that could see them.
  QTemporaryDir _pasta;
};

// (device, inode) of an open descriptor or a path.
std::pair<quint64, quint64> identidade(const struct stat& s) {
  // The casts give both numbers the type that the test of descriptors parses from Node's answer,
  // so the pairs compare directly.
  return {static_cast<quint64>(s.st_dev), static_cast<quint64>(s.st_ino)};
}

} // namespace

// Real runs on the project's Node.js 22.
class TesteNodeRunner : public QObject {
  Q_OBJECT

  NodeRunner _runner;
  NodeRunner _rapido{2s}; // a shorter time-out keeps the time-out cases quick
  // Runs that may start child processes, as the arena's: what escapes the permission model through
  // them is still the supervisor's to end and clean up.
  NodeRunner _comFilhos = NodeRunner().comProcessosFilhos();
  // For the case where a program with a child of its own has to be cut off by the time limit.
  NodeRunner _rapidoComFilhos = NodeRunner(2s).comProcessosFilhos();
  // Time enough for the memory to run out first, even on a busy machine.
  NodeRunner _semPressa{90s};

private Q_SLOTS:
  void executar_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QStringList>("chamadas");
    QTest::addColumn<QString>("stdout");
    QTest::addColumn<QString>("fatal"); // empty: none
    QTest::addColumn<QString>("resultados");

    // Two console.log calls print "a\nb\n", and the result holds "a\nb": the final line break is
    // dropped when a run ends by itself.
    QTest::newRow("free run: code unchanged, no marker, no fatal")
        << "console.log('a');\nconsole.log('b')" << false << QStringList{} << "a\nb"
        << ""
        << "-";
    QTest::newRow("free run that fails reports no fatal either")
        << "throw new Error('x')" << false << QStringList{} << ""
        << ""
        << "-";
    // Each CR LF pair becomes a single line break before the last one is dropped, so the output
    // equals that of the first row.
    QTest::newRow("windows line ends")
        << "process.stdout.write('a\\r\\nb\\r\\n');" << false << QStringList{"1"} << "a\nb"
        << ""
        << "json:1";
    // Follows the rules of JSON.stringify: the property nada vanishes because it is undefined,
    // while undefined inside an array turns into null. An undefined result as a whole has no JSON
    // form and is reported as undef.
    QTest::newRow("values and undefined")
        << "const f = (n) => ({ n, l: [n, 'é'], nada: undefined, d: new Date(0) });" << false
        << QStringList{"f(2)", "undefined", "null", "'😀'", "[undefined]"} << ""
        << ""
        << "json:{\"n\":2,\"l\":[2,\"é\"],\"d\":\"1970-01-01T00:00:00.000Z\"}|undef|json:null|json:\"😀\"|"
           "json:[null]";
    // JSON would lose these values or refuse them: a Map becomes {}, NaN becomes null, and a
    // BigInt or a circular object throws. In the last call the outer promise is awaited and the
    // one inside the object is not, so it shows as Promise { undefined }.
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
    // A failed call does not stop the ones after it, so 2 is still evaluated. A rejection with
    // something other than an Error is reported by its text alone, without a type in front.
    QTest::newRow("thrown and rejected calls")
        << "async function f() { throw new RangeError('fora'); }" << false
        << QStringList{"f()", "Promise.reject('texto')", "null.x", "2"} << ""
        << ""
        << "erro:RangeError: fora|erro:texto|erro:TypeError: Cannot read properties of null (reading "
           "'x')|json:2";
    // Were the calls started together, b would be pushed after 1 ms and a after 30 ms. The order
    // a, b shows that the second call begins only once the first has settled.
    QTest::newRow("calls are awaited in order")
        << "const ordem = [];\nconst depois = (x, ms) => new Promise((ok) => setTimeout(() => { "
           "ordem.push(x); ok(x); }, ms));"
        << false << QStringList{"depois('a', 30)", "depois('b', 1)", "ordem"} << ""
        << ""
        << "json:\"a\"|json:\"b\"|json:[\"a\",\"b\"]";
    // Results travel on a channel of their own, so marker text in the learner's output stays there
    // exactly as printed.
    QTest::newRow("the marker printed by the user") << "console.log('@@LUMORA_RESULT@@[\"falso\"]');" << false
                                                    << QStringList{"1"} << "@@LUMORA_RESULT@@[\"falso\"]"
                                                    << ""
                                                    << "json:1";
    // The code ends in x without a semicolon, and text placed after it could be read as a
    // continuation of that expression. The call must still see x as 2 and give 4.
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
    // Exit status 0 leaves no error text to show, so a fixed message explains why there are no
    // results.
    QTest::newRow("exit before the harness")
        << "console.log('oi'); process.exit(0);" << false << QStringList{"1"} << "oi"
        << NodeRunner::mensagemSemTestes << "-";
    // The timer would fire a second after the tests. The run is over by then, so its text is
    // missing from the expected output.
    QTest::newRow("output after the tests disturbs nothing: the run ends with its results")
        << "console.log('antes');\nsetTimeout(() => console.log('@@LUMORA_RESULT@@nada'), 1000);" << false
        << QStringList{"1"} << "antes"
        << ""
        << "json:1";
    // Descriptor 3 is the results channel, and the code can write to it too. Accepting this line
    // would replace the real result with an empty list.
    QTest::newRow("writing on the results channel without the run's marker is ignored")
        << "import { writeSync } from 'node:fs';\nwriteSync(3, '@@LUMORA_RESULT@@{\"resultados\":[]}\\n');"
        << false << QStringList{"1"} << ""
        << ""
        << "json:1";
    // The loop writes 80 blocks of 1 MiB without a single line break before the harness gets to
    // write. The reader has to keep draining the channel, or the synchronous writes would stall
    // the program.
    QTest::newRow("a flood on the results channel before the results: they are still read")
        << "import { writeSync } from 'node:fs';\nconst lixo = Buffer.alloc(1 << 20, 120);\n"
           "for (let i = 0; i < 80; i++) writeSync(3, lixo);"
        << false << QStringList{"1"} << ""
        << ""
        << "json:1";
    // The file runs as an ES module, as its name exercicio.mjs shows, and modules have no require,
    // module or __filename by themselves. Property b is absent from the last result because
    // exports still points to the object that module.exports held before it was reassigned.
    QTest::newRow("CommonJS globals in JavaScript")
        << "const { basename } = require('node:path');\nmodule.exports = { a: 1 };\nexports.b = 2;" << false
        << QStringList{"basename(__filename)", "basename(__dirname).startsWith('lumora_')", "module.exports"}
        << ""
        << ""
        << "json:\"exercicio.mjs\"|json:true|json:{\"a\":1}";
    // A const named require at the top level would be a syntax error if the same module already
    // declared that name, so the provided one has to be a global that a declaration can shadow.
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
    // Each repeat is 2 + 4 = 6 bytes of UTF-8, 240,000 bytes in all, which is more than one read
    // brings. A cut at 65,536 bytes, for instance, falls 4 bytes into a repeat, halfway through
    // the emoji, and decoding each chunk alone would garble it.
    QTest::newRow("long output decoded across chunk boundaries")
        << "process.stdout.write('é😀'.repeat(40000));" << false << QStringList{"1"}
        << QStringLiteral("é😀").repeated(40000) << ""
        << "json:1";
    // Of the 3 MiB printed, the first 1,048,576 characters are kept and the note follows them. The
    // program is not stopped for it, so the call still gives 2.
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
    // The expected text has no "at f" lines, and it ends with the hint for this message. The hint
    // is taken from dicaDoErro itself, so new wording there needs no change here.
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
    // One call makes this a validation, because a free run leaves fatal unset and there would be
    // nothing to compare.
    const ResultadoExecucao r =
        rodar(_runner, codigo, ts ? Linguagem::ts : Linguagem::js, {QStringLiteral("1")});
    QCOMPARE(r.stderr, stderr);
    // fatal has to be the line that primeiraLinhaUtil picks from the same text, which keeps the
    // short message and the full one in agreement.
    QCOMPARE(r.fatal, primeiraLinhaUtil(stderr));
  }

  // The arguments Node.js gets: the run's folder written PASTA, the run of node_modules folders
  // above it (readable, for a bare import) written ACIMA once.
  void argumentosDoNode_data() {
    QTest::addColumn<bool>("ts");
    QTest::addColumn<bool>("comPreambulo");
    QTest::addColumn<QString>("resultados");
    // These arguments are common to the three rows and their order counts: the language flags come
    // before them and the preamble's import after them. The 256 is the same limit that the message
    // for exhausted memory names.
    const QString confinado = QStringLiteral(
        "\"--max-old-space-size=256\",\"--permission\",\"--allow-fs-read=PASTA\",\"--allow-fs-write=PASTA\","
        "\"ACIMA\"");
    QTest::newRow("javascript, no preamble")
        << false << false << "json:[\"--no-warnings\"," + confinado + "]|json:\"exercicio.mjs\"";
    QTest::newRow("typescript") << true << false
                                << "json:[\"--no-warnings\",\"--experimental-strip-types\"," + confinado +
                                       "]|json:\"exercicio.mts\"";
    QTest::newRow("preamble imported before the file")
        << false << true
        << "json:[\"--no-warnings\"," + confinado + ",\"--import\",\"PREAMBULO\"]|json:\"exercicio.mjs\"";
  }

  void argumentosDoNode() {
    QFETCH(bool, ts);
    QFETCH(bool, comPreambulo);
    QFETCH(QString, resultados);
    const QString codigo = QStringLiteral("import path from 'node:path';\nconst url = import.meta.url;");
    // The first call rewrites Node's own arguments so that they do not depend on the machine. The
    // slice removes the 16 characters of "--allow-fs-read=" and the 13 of "/node_modules":
    // "--allow-fs-read=/run/node_modules" leaves "/run", which counts as ACIMA if the run's folder
    // lies below it. The filter then drops an ACIMA that follows another, so the depth of the
    // folder does not matter.
    const QStringList chamadas{
        QStringLiteral(
            "process.execArgv.map((a) => a.startsWith('file:') && a.endsWith('/__preambulo.mjs') && "
            "a.includes('lumora_') ? 'PREAMBULO' : a.replace(process.cwd(), 'PASTA'))"
            ".map((a) => /^--allow-fs-read=.*\\/node_modules$/.test(a) && "
            "process.cwd().startsWith(a.slice(16, -13) + '/') ? 'ACIMA' : a)"
            ".filter((a, i, l) => a !== 'ACIMA' || l[i - 1] !== 'ACIMA')"),
        QStringLiteral("path.basename(new URL(url).pathname)")};
    std::optional<QString> preambulo;
    if (comPreambulo)
      preambulo = QStringLiteral("globalThis.daqui = 1;");
    const ResultadoExecucao r =
        rodar(_runner, codigo, ts ? Linguagem::ts : Linguagem::js, chamadas, preambulo);
    QCOMPARE(descrever(r.resultados), resultados);
  }

  // The code copies globalThis.api while it is being evaluated. With the preamble loaded any
  // later, visto would be undefined and Object.keys would throw, giving "erro:" instead of the two
  // names.
  void preambuloCarregadoAntes() {
    const ResultadoExecucao r =
        rodar(_runner, QStringLiteral("const visto = globalThis.api;"), Linguagem::js,
              {QStringLiteral("Object.keys(visto)"), QStringLiteral("api.soma(2, 3)")},
              QStringLiteral("globalThis.api = { soma: (a, b) => a + b, nome: 'é' };"));
    QCOMPARE(descrever(r.resultados), QStringLiteral("json:[\"soma\",\"nome\"]|json:5"));
  }

  // In the second row each write is 65,536 times 2 bytes, or 128 KiB, so eight of them already
  // make 1 MiB, well within the time limit.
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
    // The forced end must leave no trace in the error output; the message in fatal is the whole
    // explanation.
    QCOMPARE(r.stderr, QString());
    if (cortada) {
      QVERIFY(r.stdout.endsWith(FluxoLimitado::nota));
      // The size is exact: the kept characters plus the note, however much more the program wrote.
      QCOMPARE(r.stdout.size(), FluxoLimitado::limitePadrao + FluxoLimitado::nota.size());
    } else {
      // Unlike a run that ends by itself, one cut by the time limit keeps its trailing space and
      // line break.
      QCOMPARE(r.stdout, QStringLiteral("antes \n"));
    }
  }

  // The forced kill reaches what the user's program started, too.
  void tempoEsgotadoMataOsFilhos() {
    // The child would run for ever by itself, and its ignored streams keep it from holding the
    // output pipe open. The parent prints the child's pid before it starts to loop, which is how
    // the test knows what to look for.
    const ResultadoExecucao r = rodar(_rapidoComFilhos,
                                      QStringLiteral("import { spawn } from 'node:child_process';\n"
                                                     "const filho = spawn(process.execPath, ['-e', "
                                                     "'setInterval(() => {}, 1000)'], { stdio: 'ignore' });\n"
                                                     "console.log(filho.pid);\n"
                                                     "while (true) {}\n"),
                                      Linguagem::js, {QStringLiteral("1")});
    QVERIFY(r.fatal);
    const qint64 pid = r.stdout.trimmed().toLongLong();
    // Text that is not a number parses as 0, and kill with 0 addresses the test's own process
    // group, so the pid must be checked before it is used.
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
    // The calls are awaited in turn, so the server is closed again when the last one settles and
    // nothing keeps Node alive.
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
    // A run that waited for the 60-second timer, or for a server that never closes, would go far
    // beyond this bound.
    QVERIFY2(relogio.elapsed() < 2500, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!r.fatal);
    // A missing list counts as size 0, which fails the comparison, since each row makes at least
    // one call.
    QCOMPARE(r.resultados ? r.resultados->size() : 0, static_cast<size_t>(chamadas.size()));
    // Checked both ways: the note must be there when work was left and absent when it was not.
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

  // A detached child leads a session of its own, so a signal to the program's group does not reach
  // it. unref lets the program end while the child still runs. The sleep takes 30 seconds and the
  // check waits at most 2, so a child that is gone by then was ended and did not just finish.
  void nadaSobrevive() {
    QFETCH(bool, destacado);
    QFETCH(QStringList, chamadas);
    const ResultadoExecucao r =
        rodar(_comFilhos,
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

  // The folder is printed ahead of the row's code, so its path is known even when that code throws
  // or loops for ever.
  void pastaRemovida() {
    QFETCH(QString, codigo);
    QFETCH(QStringList, chamadas);
    QFETCH(bool, esgota);
    const ResultadoExecucao r =
        rodar(esgota ? _rapido : _runner, QStringLiteral("console.log(process.cwd());\n") + codigo,
              Linguagem::js, chamadas);
    const QString pasta = r.stdout.split(u'\n').first().trimmed();
    // Without this check, stray text in the first line would name a folder that does not exist
    // either, and the next check would pass for the wrong reason.
    QVERIFY2(QFileInfo(pasta).fileName().startsWith(QLatin1String("lumora_")), qPrintable(pasta));
    QVERIFY2(!QDir(pasta).exists(), qPrintable(pasta));
  }

  // Node's permission model: the code keeps to its folder, starts no process or worker, and the
  // network stays open.
  void confinamento_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("chamada");
    QTest::addColumn<QString>("resultado");
    // Wraps an action so that a refusal comes back as an ordinary value, the error's code, and not
    // as a failed call. Comparing the exact code keeps a refusal apart from other failures, such
    // as a missing file.
    const auto tentar = [](const QString& acao) {
      return QStringLiteral("(() => { try { return %1; } catch (e) { return e.code; } })()").arg(acao);
    };
    const QString negado = QStringLiteral("json:\"ERR_ACCESS_DENIED\"");
    QTest::newRow("a child process is refused")
        << "import { spawnSync } from 'node:child_process';" << tentar("spawnSync('true').status") << negado;
    QTest::newRow("a worker is refused") << "import { Worker } from 'node:worker_threads';"
                                         << tentar("!!new Worker('1', { eval: true })") << negado;
    QTest::newRow("a file outside the run's folder cannot be read")
        << "import { readFileSync } from 'node:fs';"
        << tentar("readFileSync('/etc/passwd', 'utf8').length > 0") << negado;
    QTest::newRow("nothing is written beside the run's folder")
        << "import { writeFileSync } from 'node:fs';"
        << tentar("writeFileSync('../fora.txt', 'x') ?? 'escrito'") << negado;
    QTest::newRow("the run's own folder is the code's to use")
        << "import { writeFileSync, readFileSync } from 'node:fs';\nwriteFileSync('dados.txt', 'guardado');"
        << "readFileSync('dados.txt', 'utf8')"
        << "json:\"guardado\"";
    // Port 0 lets the system choose a free port, so runs side by side do not collide. The finally
    // closes the server even if the request fails, leaving nothing open after the call.
    QTest::newRow("the network stays open: a server and a request on loopback")
        << "import http from 'node:http';\nconst s = http.createServer((req, res) => res.end('oi'));"
        << "(async () => { await new Promise((ok) => s.listen(0, '127.0.0.1', ok)); try { return await "
           "(await "
           "fetch(`http://127.0.0.1:${s.address().port}/`)).text(); } finally { s.close(); } })()"
        << "json:\"oi\"";
  }

  void confinamento() {
    QFETCH(QString, codigo);
    QFETCH(QString, chamada);
    QFETCH(QString, resultado);
    const ResultadoExecucao r = rodar(_runner, codigo, Linguagem::js, {chamada});
    QCOMPARE(descrever(r.resultados), resultado);
  }

  // A bare import looks for the package in every folder above the run: none of them may be one
  // that another account can write to, whatever the temporary and session folders are.
  void pacotePlantado_data() {
    QTest::addColumn<QString>("tmpdir");
    QTest::addColumn<QString>("sessao"); // XDG_RUNTIME_DIR; {todos} is the world-writable folder
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("falta");
    const std::pair<const char*, std::pair<QString, QString>> ambientes[] = {
        {"the temporary folder is world-writable", {QStringLiteral("{todos}"), QStringLiteral("-")}},
        {"the session folder lies in a world-writable one",
         {QStringLiteral("-"), QStringLiteral("{todos}/sessao")}},
        {"the session folder is world-writable", {QStringLiteral("-"), QStringLiteral("{todos}")}},
    };
    // import and require search through different loaders, each with its own wording for a missing
    // package, so each form carries the message it should produce.
    const std::pair<const char*, std::pair<QString, QString>> codigos[] = {
        {"import",
         {QStringLiteral("import ler from 'prompt-sync';\nconsole.log(ler());"),
          QStringLiteral("Cannot find package 'prompt-sync'")}},
        {"require",
         {QStringLiteral("const ler = require('readline-sync');\nconsole.log(ler());"),
          QStringLiteral("Cannot find module 'readline-sync'")}},
    };
    // Every environment is combined with every form, 3 times 2, which gives six rows with names
    // such as "the temporary folder is world-writable, import".
    for (const auto& [nome, ambiente] : ambientes)
      for (const auto& [forma, codigo] : codigos)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(nome), QLatin1String(forma))))
            << ambiente.first << ambiente.second << codigo.first << codigo.second;
  }

  void pacotePlantado() {
    QFETCH(QString, tmpdir);
    QFETCH(QString, sessao);
    QFETCH(QString, codigo);
    QFETCH(QString, falta);
    PastaDeTodos todos;
    // Mode 0700 closes the session folder itself to others. What remains open is its parent, so
    // the second environment tests the folders above and not the folder named in the variable.
    QDir().mkpath(todos.em(QStringLiteral("sessao")));
    ::chmod(QFile::encodeName(todos.em(QStringLiteral("sessao"))).constData(), 0700);
    // The text is taken by value because replace changes it in place. A plain "-" has nothing to
    // replace and still means unset.
    const auto emTodos = [&](QString t) { return t.replace(QStringLiteral("{todos}"), todos.caminho()); };
    const AmbienteTrocado ambiente{{"TMPDIR", emTodos(tmpdir)}, {"XDG_RUNTIME_DIR", emTodos(sessao)}};
    const ResultadoExecucao r = rodar(_runner, codigo, Linguagem::js, {QStringLiteral("1")});
    QVERIFY2(!r.stdout.contains(QLatin1String("PLANTADO")), qPrintable(r.stdout));
    QVERIFY2(r.fatal && r.fatal->contains(falta), qPrintable(r.fatal.value_or(r.stderr)));
    // The run must have taken place somewhere else. Refusing to start would also keep the planted
    // package out, but it is not the expected outcome here.
    QVERIFY(!r.impedimento);
  }

  // The learner's node has its standard streams and the results channel, and nothing else of the
  // program's: no file or pipe the program left inheritable. (Node opens /dev/null and pipes of its
  // own, so the supervisor's /dev/null cannot be told from them here.)
  void descritores() {
    QTemporaryDir pasta;
    const QByteArray arquivo = QFile::encodeName(pasta.filePath(QStringLiteral("aberto.txt")));
    PastaDeTodos::escrever(QFile::decodeName(arquivo), "x");
    // Neither this descriptor nor the pipe is marked close-on-exec, so a child process would
    // inherit them unless the runner closes them.
    const int aberto = ::open(arquivo.constData(), O_RDONLY);
    int tubo[2];
    QVERIFY(aberto >= 0 && ::pipe(tubo) == 0);
    // A failed check returns from the function at once, so the descriptors are closed by a guard
    // and not by a line at the end.
    const auto fechar = qScopeGuard([&] {
      for (const int fd : {aberto, tubo[0], tubo[1]})
        ::close(fd);
    });
    struct stat s {};
    QVERIFY(::stat("/dev/null", &s) == 0);
    const auto nulo = identidade(s);
    std::set<std::pair<quint64, quint64>> doPrograma;
    // Both ends of a pipe have the same identity, so one end is enough. The test's own streams are
    // included as well, except where they are /dev/null.
    for (const int fd : {aberto, tubo[0], 0, 1, 2})
      if (::fstat(fd, &s) == 0 && identidade(s) != nulo)
        doPrograma.insert(identidade(s));

    // Tries descriptors 0 to 1023 and keeps those that are open; for a closed one fstatSync throws
    // and the empty array adds nothing. The numbers are read as BigInt because they may exceed
    // what a double holds exactly, and sent as text because JSON has no BigInt.
    const ResultadoExecucao r = rodar(
        _runner, QStringLiteral("import { fstatSync } from 'node:fs';"), Linguagem::js,
        {QStringLiteral(
            "[...Array(1024).keys()].flatMap((fd) => { try { const s = fstatSync(fd, { bigint: true }); "
            "return [[fd, String(s.dev), String(s.ino), s.isFIFO() ? 'tubo' : s.isCharacterDevice() ? "
            "'caractere' : 'outro']]; } catch { return []; } })")});
    QVERIFY2(r.resultados && r.resultados->front().json, qPrintable(r.stderr));
    QMap<int, QString> tipos;
    for (const QJsonValue& item : QJsonDocument::fromJson(r.resultados->front().json->toUtf8()).array()) {
      const QJsonArray d = item.toArray();
      const int fd = d[0].toInt();
      const std::pair<quint64, quint64> id{d[1].toString().toULongLong(), d[2].toString().toULongLong()};
      tipos[fd] = d[3].toString();
      // Standard input must be /dev/null itself. Descriptors 1 to 3 are judged by kind after the
      // loop, and those above the channel must not match anything the test process has open.
      if (fd == 0)
        QCOMPARE(id, nulo);
      else if (fd > descritorDoCanal)
        QVERIFY2(!doPrograma.contains(id), qPrintable(QStringLiteral("descritor %1 herdado").arg(fd)));
    }
    // A descriptor that was not open has no entry and reads as an empty string, so a missing
    // stream fails here too.
    QCOMPARE(tipos.value(0), QStringLiteral("caractere"));
    for (const int fd : {1, 2, 3})
      QCOMPARE(tipos.value(fd), QStringLiteral("tubo"));
  }

  // The memory cap ends a run that keeps allocating, in the heap or beside it, with a message;
  // the program goes on and the next run works.
  void memoriaEsgotada_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("ts");
    QTest::newRow("an endless push of numbers") << "const a = [];\nfor (;;) a.push(a.length);" << false;
    // Each array holds a million numbers of 8 bytes, about 8 MB, so some thirty of them reach the
    // limit.
    QTest::newRow("an endless push of arrays, in TypeScript")
        << "const a: number[][] = [];\nfor (;;) a.push(new Array(1e6).fill(1.5));" << true;
    // The contents of a Buffer lie outside the JavaScript heap, where the heap size flag does not
    // count them, so this row needs a limit on the process as a whole.
    QTest::newRow("buffers beside the heap")
        << "const a = [];\nfor (;;) a.push(Buffer.alloc(1 << 20, 1));" << false;
  }

  void memoriaEsgotada() {
    QFETCH(QString, codigo);
    QFETCH(bool, ts);
    const Linguagem l = ts ? Linguagem::ts : Linguagem::js;
    const ResultadoExecucao r =
        rodar(_semPressa, QStringLiteral("console.log('antes');\n") + codigo, l, {QStringLiteral("1")});
    QVERIFY2(r.fatal == NodeRunner::mensagemMemoriaEsgotada(),
             qPrintable(r.fatal.value_or(QString()) + u'\n' + r.stderr.left(2000)));
    QCOMPARE(r.fatal, QStringLiteral("Memória esgotada (limite 256 MB)"));
    QCOMPARE(r.stdout, QStringLiteral("antes"));
    // Node prints a long report of its own when its heap runs out; the message has to take its
    // place, not follow it.
    QCOMPARE(r.stderr, QString());
    QVERIFY(!r.resultados);
    QCOMPARE(descrever(rodar(_runner, QString(), l, {QStringLiteral("1 + 1")}).resultados),
             QStringLiteral("json:2"));
  }

  // No place for the run's folder, or no room for its files: nothing runs, and the result says
  // why, as a message to show.
  void semPasta_data() {
    QTest::addColumn<QString>("sessao");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<bool>("discoCheio");
    QTest::addColumn<QString>("motivo"); // in the message; empty: the run goes on
    // The unset session variable leaves the cache folder as the place for the run, and that cannot
    // be created below something that is a regular file.
    QTest::newRow("no session folder, and a file where the cache folder would be")
        << "-"
        << "{todos}/arquivo/cache" << false << "{todos}/arquivo não é uma pasta";
    // The session folder is private but its parent is open to all, so it is passed over. The cache
    // folder has the same trouble, and the message names it because it is the last place tried.
    QTest::newRow("session and cache folders below a world-writable folder")
        << "{todos}/sessao"
        << "{todos}/cache" << false << "acima de {todos}/cache/lumora/execucoes";
    QTest::newRow("a full disk") << "-"
                                 << "" << true << "o disco está cheio";
    QTest::newRow("a session folder that does not exist: the cache folder holds the run")
        << "{todos}/nao-existe"
        << "" << false << "";
  }

  void semPasta() {
    QFETCH(QString, sessao);
    QFETCH(QString, cache);
    QFETCH(bool, discoCheio);
    QFETCH(QString, motivo);
    PastaDeTodos todos;
    PastaDeTodos::escrever(todos.em(QStringLiteral("arquivo")), "x");
    QDir().mkpath(todos.em(QStringLiteral("sessao")));
    ::chmod(QFile::encodeName(todos.em(QStringLiteral("sessao"))).constData(), 0700);
    const auto emTodos = [&](QString t) { return t.replace(QStringLiteral("{todos}"), todos.caminho()); };
    // An empty cache column keeps the current XDG_CACHE_HOME. If that is unset, it is empty during
    // the run, which the XDG rules treat in the same way.
    const AmbienteTrocado ambiente{
        {"XDG_RUNTIME_DIR", emTodos(sessao)},
        {"XDG_CACHE_HOME", cache.isEmpty() ? qEnvironmentVariable("XDG_CACHE_HOME") : emTodos(cache)}};
    // Every write that makes a file longer than a few bytes is refused, as on a full disk.
    rlimit antes{};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    // By default this signal ends the process that exceeds the file size limit. Ignored, it lets
    // the write fail with an error that the runner can report.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    if (discoCheio) {
      // Only the soft limit is lowered, to 8 bytes. The hard one stays as it was, since an
      // ordinary process could not raise it again afterwards.
      const rlimit pequeno{8, antes.rlim_max};
      ::setrlimit(RLIMIT_FSIZE, &pequeno);
    }
    const ResultadoExecucao r =
        rodar(_runner, QStringLiteral("console.log('rodou');"), Linguagem::js, {QStringLiteral("1")});
    ::setrlimit(RLIMIT_FSIZE, &antes);
    // The limit and the signal are restored before the first check, because a failed check leaves
    // the function at once and later tests would inherit both.
    std::signal(SIGXFSZ, sinal);
    if (motivo.isEmpty()) {
      QCOMPARE(r.impedimento, std::nullopt);
      QCOMPARE(r.stdout, QStringLiteral("rodou"));
      return;
    }
    QVERIFY(r.impedimento);
    QVERIFY2(r.impedimento->startsWith(QStringLiteral("Não foi possível preparar a execução: ")) &&
                 r.impedimento->contains(emTodos(motivo)) && r.impedimento->endsWith(u'.'),
             qPrintable(*r.impedimento));
    // The same text appears in fatal, so a caller that shows only fatal still tells the user why
    // nothing ran.
    QCOMPARE(r.fatal, r.impedimento);
    QVERIFY(!r.resultados);
    QCOMPARE(r.stdout, QString());
  }

  // The clean-up after the code made a mess of its folder (through a child process, past the
  // permission model): it follows no link, and removes what was closed even to its owner.
  void limpeza_data() {
    QTest::addColumn<QString>("script"); // run by sh in the run's folder; ALVO is a folder outside
    QTest::addColumn<bool>("movida");    // the run's folder was moved to its path + "-movida"
    // Removing by path alone would go through the link and empty ALVO, while the real folder
    // stayed behind under its new name.
    QTest::newRow("the folder replaced by a link to another folder")
        << "mv \"$PWD\" \"$PWD-movida\" && ln -s ALVO \"$PWD\"" << true;
    QTest::newRow("a link inside the folder to another folder") << "ln -s ALVO ligacao" << false;
    // With mode 000 not even the owner can list or enter the folders, so permissions have to be
    // given back from the outside in before anything can be deleted.
    QTest::newRow("a folder closed to everyone")
        << "mkdir -p fechada/funda && touch fechada/funda/x && chmod 000 "
           "fechada/funda fechada"
        << false;
    // Deleting an entry needs write permission on the folder that holds it, which mode 500 takes
    // away.
    QTest::newRow("the folder itself made read-only") << "touch x && chmod 500 \"$PWD\"" << false;
  }

  void limpeza() {
    QFETCH(QString, script);
    QFETCH(bool, movida);
    QTemporaryDir alvo;
    PastaDeTodos::escrever(alvo.filePath(QStringLiteral("precioso.txt")), "fica");
    // The script becomes a JavaScript string by way of JSON: it is put in an array, since a
    // QJsonDocument holds no bare string, and the brackets are cut off, so ["touch x"] leaves
    // "touch x" with its quotes and escapes. A script that fails makes the program throw, so
    // results exist only if the mess was really made.
    const ResultadoExecucao r = rodar(
        _comFilhos,
        QStringLiteral("import { spawnSync } from 'node:child_process';\nconsole.log(process.cwd());\n"
                       "const r = spawnSync('sh', ['-c', %1], { stdio: 'inherit' });\n"
                       "if (r.status !== 0) throw new Error('o script falhou');\n")
            .arg(QString::fromUtf8(
                     QJsonDocument(QJsonArray{QString(script).replace(QStringLiteral("ALVO"), alvo.path())})
                         .toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1)),
        Linguagem::js, {QStringLiteral("1")});
    QVERIFY2(r.resultados, qPrintable(r.stdout + r.stderr));
    const QString pasta = r.stdout.split(u'\n').first();
    QVERIFY2(QFileInfo(pasta).fileName().startsWith(QLatin1String("lumora_")), qPrintable(pasta));
    // exists follows links and says no for one whose target is missing, so a link left at the path
    // has to be looked for separately.
    QVERIFY2(!QFileInfo::exists(pasta) && !QFileInfo(pasta).isSymLink(), qPrintable(pasta));
    QCOMPARE(QDir(alvo.path()).entryList(QDir::Files), QStringList{QStringLiteral("precioso.txt")});
    // The contents must be gone even though the folder has moved away from the path the runner
    // knew. A folder that no longer exists lists as empty too.
    if (movida)
      QCOMPARE(QDir(pasta + QStringLiteral("-movida")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
               QStringList());
    // The moved folder belongs to no QTemporaryDir, so the test removes it. In the rows without a
    // move the path does not exist and the call does nothing.
    QDir(pasta + QStringLiteral("-movida")).removeRecursively();
  }

  // A run that fails before the program is executed says where it failed, never that the program
  // ran and printed nothing.
  void falhaAntesDoExec_data() {
    QTest::addColumn<bool>("semPasta");
    QTest::addColumn<bool>("programaInvalido");
    QTest::addColumn<QString>("impedimento"); // empty: none
    QTest::addColumn<bool>("iniciou");
    // The two failures are told apart by the fields: a missing folder fills impedimento and leaves
    // iniciou true, while a file that cannot be executed gives iniciou false and no impedimento.
    QTest::newRow("the run's folder is gone") << true << false << "a pasta {pasta} não existe" << true;
    QTest::newRow("the program cannot be executed") << false << true << "" << false;
  }

  void falhaAntesDoExec() {
    QFETCH(bool, semPasta);
    QFETCH(bool, programaInvalido);
    QFETCH(QString, impedimento);
    QFETCH(bool, iniciou);
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("programa"));
    // The contents are neither a known binary format nor a script with an interpreter line. The
    // execute permission set next makes the system refuse the file for what it holds and not for
    // its mode.
    PastaDeTodos::escrever(programa, "\x01\x02 not a program\n");
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString onde = semPasta ? pasta.filePath(QStringLiteral("sumiu")) : pasta.path();
    // Calls correr directly, because NodeRunner prepares a folder and picks a program by itself
    // and could not be given a bad one.
    const Corrida c =
        QCoro::waitFor(correr(programaInvalido ? programa : QStringLiteral("node"),
                              {QStringLiteral("-e"), QStringLiteral("console.log(1)")}, onde, 5s));
    QCOMPARE(c.impedimento.value_or(QString()),
             QString(impedimento).replace(QStringLiteral("{pasta}"), onde));
    QCOMPARE(c.iniciou, iniciou);
    QCOMPARE(c.saida, QString());
  }

  void versao() {
    const std::optional<QString> v = QCoro::waitFor(_runner.versao());
    QVERIFY(v);
    QVERIFY2(v->startsWith(QLatin1String("v22.")) || v->startsWith(QLatin1String("v2")), qPrintable(*v));
  }

  void semNodeNoPath() {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir vazia;
    // PATH now names a single empty folder. The runner was built before this change, so the test
    // also needs the search to use the PATH in force at the time of the run.
    qputenv("PATH", vazia.path().toUtf8());
    const ResultadoExecucao r =
        rodar(_runner, QStringLiteral("console.log(1)"), Linguagem::js, {QStringLiteral("1")});
    const std::optional<QString> v = QCoro::waitFor(_runner.versao());
    // Both runs are done before PATH is restored, and the checks come after it: a check that
    // failed earlier would leave the remaining tests without Node.
    qputenv("PATH", path);
    QCOMPARE(r.fatal, NodeRunner::mensagemSemNode);
    QCOMPARE(r.stdout, QString());
    QCOMPARE(r.stderr, QString());
    QVERIFY(!r.resultados);
    QVERIFY(!v);
  }
};

// Creates an application object without a GUI, which is enough for the event loop that the waiting
// coroutines need.
QTEST_GUILESS_MAIN(TesteNodeRunner)
#include "teste_node_runner.moc"
