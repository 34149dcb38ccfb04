/*
 * Exercises the diagnostics service by sending it source text and comparing what comes back,
 * flattened to short strings, with the expected result. Two Node.js servers stand behind the
 * tests: a small scripted one, whose reply is dictated by the request's text, for ids, ordering,
 * deadlines and restarts, and the real TypeScript one for the diagnostics themselves. The scripted
 * server and one long-lived service on the real server are set up once, before the first test.
 * Tests about starting, stopping, caches and snapshots build services of their own, in temporary
 * folders, because they depend on how a process begins and ends.
 */
#include "runner/servico_diagnosticos.h"

#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

using Resposta = std::optional<std::vector<Diagnostico>>;

namespace {

// A server that follows the line protocol and does what the request's text says, so that replies
// can come out of order, late, malformed or not at all. Each start appends its pid to inicios.txt.
const char* const servidorDeTeste = R"JS(
const fs = require("node:fs");
const readline = require("node:readline");
fs.appendFileSync("inicios.txt", process.pid + "\n");
const diag = (codigo, mensagem) => ({ inicio: 0, fim: 1, linha: 1, coluna: 2, mensagem, severidade: "erro", codigo });
const responder = (id, codigo, mensagem = String(process.pid)) =>
  process.stdout.write(JSON.stringify({ id, diagnosticos: [diag(codigo, mensagem)] }) + "\n");
let segurado = null;
process.stdout.write('{"pronto":true,"versao":"teste"}\n');
readline.createInterface({ input: process.stdin }).on("line", (linha) => {
  const p = JSON.parse(linha);
  const [acao, n] = p.texto.split(":");
  if (acao === "eco") responder(p.id, Number(n));
  else if (acao === "segurar") segurado = p.id;
  else if (acao === "soltar") { responder(p.id, 2); responder(segurado, 1); }
  else if (acao === "lixo") {
    process.stdout.write('nada\n[1,2]\n{"id":"1"}\n{"id":999,"diagnosticos":[]}\n{"pronto":true,"id":' + p.id + "}\n");
    responder(p.id, 7);
  }
  else if (acao === "vazio") process.stdout.write(JSON.stringify({ id: p.id, diagnosticos: null }) + "\n");
  else if (acao === "grande") responder(p.id, 8, "é".repeat(300000));
  else if (acao === "pedido") responder(p.id, 0, linha);
  else if (acao === "morrer") process.exit(3);
  else if (acao === "atrasar") setTimeout(() => responder(p.id, Number(n)), Number(n));
  // "calar": never answers
});
)JS";

// Keeps three outcomes apart: no value gives "indisponível", an empty list gives an empty string,
// and a filled list gives entries such as "erro 2322 1:7" joined by "|". Messages are left out, so
// tests that care about them read the list directly.
QString descrever(const Resposta& r) {
  if (!r)
    return QStringLiteral("indisponível");
  QStringList partes;
  for (const Diagnostico& d : *r)
    partes << QStringLiteral("%1 %2 %3:%4")
                  .arg(d.erro ? "erro" : "aviso")
                  .arg(d.codigo)
                  .arg(d.linha)
                  .arg(d.coluna);
  return partes.join(u'|');
}

// Runs the event loop until the reply is in, so requests made through here go one at a time. Tests
// that need two pending at once call the service's own analisar and keep the task.
Resposta analisar(ServicoDiagnosticos& s, const QString& texto, Linguagem l = Linguagem::js,
                  const QStringList& usados = {}) {
  return QCoro::waitFor(s.analisar(texto, l, usados));
}

// The values of these environment variables; none for those not set.
std::vector<std::pair<const char*, std::optional<QByteArray>>>
ambiente(std::initializer_list<const char*> nomes) {
  std::vector<std::pair<const char*, std::optional<QByteArray>>> r;
  // A variable set to an empty string gives an empty QByteArray, not none, so whoever restores the
  // values can tell "set it back to empty" from "unset it".
  for (const char* nome : nomes)
    r.emplace_back(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
  return r;
}

// LUMORA_FONTE must hold the root of the source tree. Unset, it leaves a path that begins at
// "/tools", and the check in initTestCase stops the run with a hint about the set-up.
QString caminhoDoServidor() {
  return qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs");
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot of the same name without the suffix then runs once for each row,
// reading its columns with QFETCH.
class TesteServicoDiagnosticos : public QObject {
  Q_OBJECT

  QTemporaryDir _pasta;
  // Shared by the tests of diagnostics, rules and edits, so the real compiler need not be started
  // for each row. Those tests must not stop it or leave a request pending.
  std::unique_ptr<ServicoDiagnosticos> _real;

  QString scriptDeTeste() const { return _pasta.filePath(QStringLiteral("server.cjs")); }

  // The default deadline is far longer than the scripted server needs, so a test that ends quickly
  // did not end by timeout. Tests of the deadline itself pass 1000ms.
  OpcoesDiagnosticos opcoesDeTeste(std::chrono::milliseconds prazo = 10s) const {
    return OpcoesDiagnosticos{QStringLiteral("node"), scriptDeTeste(), prazo};
  }

  // Each start of the scripted server adds one line, so counting line breaks counts starts, and a
  // missing file means none. The script writes to a relative path, so the count holds only while
  // the service runs it in the script's own folder.
  int inicios() const {
    QFile f(_pasta.filePath(QStringLiteral("inicios.txt")));
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
  }

  // The scripted server puts its process id in the message unless told otherwise, so two replies
  // with different values came from two processes. Anything but exactly one diagnostic gives an
  // empty string, which callers must rule out before taking a difference as proof of a restart.
  static QString pid(const Resposta& r) { return r && r->size() == 1 ? r->front().mensagem : QString(); }

private Q_SLOTS:
  // Qt Test calls this once before the other tests. The script's file is closed, and so flushed to
  // disk, when this function returns, before any service tries to run it.
  void initTestCase() {
    QVERIFY(_pasta.isValid());
    QFile f(scriptDeTeste());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(servidorDeTeste);
    // The service refuses a script with no typescript package beside it. An empty folder is enough
    // here, since the scripted server never loads the package.
    QVERIFY(QDir(_pasta.path()).mkpath(QStringLiteral("node_modules/typescript")));
    QVERIFY2(ServicoDiagnosticos::scriptUtilizavel(caminhoDoServidor()),
             "run the set-up (npm ci in tools/diagnosticos)");
    // The deadline is longer than in the scripted tests because the first request also waits for
    // the real compiler to load.
    _real = std::make_unique<ServicoDiagnosticos>(
        OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s});
  }

  // Runs before every test and every data row, so each one counts starts from zero. The result is
  // ignored because the file is often not there yet.
  void init() { QFile::remove(_pasta.filePath(QStringLiteral("inicios.txt"))); }

  // Concurrent first requests share one start; ids count from 1; a reply completes only its own
  // request, whatever the order.
  void idsEOrdem() {
    ServicoDiagnosticos s(opcoesDeTeste());
    // "segurar" makes the server remember this id without answering. "soltar" then answers itself
    // with code 2 and only afterwards the remembered id with code 1, so the replies come in the
    // reverse order of the requests.
    auto primeiro = s.analisar(QStringLiteral("segurar"), Linguagem::js, {});
    // Sent before the event loop has had a chance to run, so the server is still starting when
    // this second request asks for it.
    auto segundo = s.analisar(QStringLiteral("soltar"), Linguagem::js, {});
    // Waiting for the second request first shows that it does not depend on the first one being
    // collected.
    const Resposta r2 = QCoro::waitFor(std::move(segundo));
    const Resposta r1 = QCoro::waitFor(std::move(primeiro));
    QCOMPARE(descrever(r1), QStringLiteral("erro 1 1:2"));
    QCOMPARE(descrever(r2), QStringLiteral("erro 2 1:2"));
    // Two requests were made, so the last id given is 2; before any request the value is 0.
    QCOMPARE(s.proximoId(), 2);
    QCOMPARE(inicios(), 1);
  }

  void respostas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("diagnosticos");
    // The server writes plain text, an array, an id that is a string, an id nobody asked for and a
    // ready line carrying this very request's id. None of them may complete the request; the reply
    // with code 7 does.
    QTest::newRow("malformed lines, unknown ids and ready lines are ignored") << "lixo"
                                                                              << "erro 7 1:2";
    // The service must give an empty list here, not the missing value that stands for an
    // unavailable server.
    QTest::newRow("a null list is an empty one") << "vazio"
                                                 << "";
    // "é" takes two bytes in UTF-8, so the message alone has 600000 bytes and reaches the service
    // in pieces. They have to be gathered until the line break before the line can be parsed.
    QTest::newRow("a reply longer than one read") << "grande"
                                                  << "erro 8 1:2";
  }

  void respostas() {
    QFETCH(QString, texto);
    QFETCH(QString, diagnosticos);
    ServicoDiagnosticos s(opcoesDeTeste());
    QCOMPARE(descrever(analisar(s, texto)), diagnosticos);
  }

  void linhaDoPedido() {
    ServicoDiagnosticos s(opcoesDeTeste());
    // The "pedido" action sends the raw request line back as the message, which lets the test see
    // exactly what was written to the server.
    const Resposta r = analisar(s, QStringLiteral("pedido:a\"b\né😀"), Linguagem::ts, {"f", "g"});
    QVERIFY(r && r->size() == 1);
    // Pins the order of the keys and the escaping. The quote and the line break in the text must
    // be escaped, since a bare line break would split the request in two, while "é" and the emoji
    // travel as they are.
    QCOMPARE(r->front().mensagem, QStringLiteral("{\"id\":1,\"lang\":\"ts\",\"texto\":\"pedido:a\\\"b\\né😀\","
                                                 "\"usados\":[\"f\",\"g\"]}"));
  }

  // A server that exits releases its pending requests at once; the next request starts a new one.
  void servidorMorre() {
    ServicoDiagnosticos s(opcoesDeTeste());
    // Notes which process answers first, to be compared with the one that answers after the crash.
    const QString antes = pid(analisar(s, QStringLiteral("eco:1")));
    // Left pending on purpose: this request must be released by the exit that another request
    // causes.
    auto calado = s.analisar(QStringLiteral("calar"), Linguagem::js, {});
    QElapsedTimer relogio;
    relogio.start();
    // An exit gives an empty list, not "indisponível": a crash does not make the service
    // unavailable for good.
    QCOMPARE(descrever(analisar(s, QStringLiteral("morrer"))), QString());
    QCOMPARE(descrever(QCoro::waitFor(std::move(calado))), QString());
    // The limit is half of the 10 s deadline, so passing it shows that the exit itself released
    // the requests and not their timeouts.
    QVERIFY(relogio.elapsed() < 5000);
    const QString depois = pid(analisar(s, QStringLiteral("eco:1")));
    // Two empty strings would be equal but prove nothing, so both replies are checked for a
    // process id before they are compared.
    QVERIFY(!antes.isEmpty() && !depois.isEmpty() && antes != depois);
    QCOMPARE(inicios(), 2);
  }

  // A deliberate stop behaves like a crash for whoever is waiting: the pending request gets an
  // empty list, and the service stays usable, starting a second process for the next request.
  void encerrar() {
    ServicoDiagnosticos s(opcoesDeTeste());
    const QString antes = pid(analisar(s, QStringLiteral("eco:1")));
    auto calado = s.analisar(QStringLiteral("calar"), Linguagem::js, {});
    s.encerrar();
    QCOMPARE(descrever(QCoro::waitFor(std::move(calado))), QString());
    const QString depois = pid(analisar(s, QStringLiteral("eco:1")));
    QVERIFY(!depois.isEmpty() && antes != depois);
    QCOMPARE(inicios(), 2);
  }

  // Starting ahead of the first request: the request is answered by the server already started,
  // however many times the start was asked for, and a server that exited is started again.
  void preparar() {
    ServicoDiagnosticos s(opcoesDeTeste());
    // The second call comes while the first start is still under way and must join it instead of
    // starting another process.
    s.preparar();
    s.preparar();
    // Starting is asynchronous, so this runs the event loop until the script has written its line.
    QTRY_COMPARE(inicios(), 1);
    // Asking again with a server already up must change nothing; the count checked after the
    // request would show a second process.
    s.preparar();
    // Starting ahead of time uses no request id, so the first real request still gets 1.
    QCOMPARE(s.proximoId(), 0);
    const QString primeiro = pid(analisar(s, QStringLiteral("eco:1")));
    QCOMPARE(inicios(), 1);

    // Ends the server from inside, so that the next call has to notice the exit and start another.
    QCOMPARE(descrever(analisar(s, QStringLiteral("morrer"))), QString());
    s.preparar();
    QTRY_COMPARE(inicios(), 2);
    const QString segundo = pid(analisar(s, QStringLiteral("eco:1")));
    QVERIFY(!primeiro.isEmpty() && !segundo.isEmpty() && primeiro != segundo);
    QCOMPARE(inicios(), 2);
  }

  // A start asked for ahead of time and given up before it completed: the next request starts a
  // server of its own.
  void prepararEEncerrar() {
    ServicoDiagnosticos s(opcoesDeTeste());
    s.preparar();
    // Comes before the event loop has run, so the start is cancelled while it is still under way.
    // The count of starts could be one or two, depending on how far the first process got.
    s.encerrar();
    QVERIFY(!pid(analisar(s, QStringLiteral("eco:1"))).isEmpty());
    // The cancelled start took no id: the only request is number 1.
    QCOMPARE(s.proximoId(), 1);
  }

  // A request that waits too long gets an empty list; the next request gets its own reply.
  void prazo() {
    ServicoDiagnosticos s(opcoesDeTeste(1000ms));
    // The reply is due after 1500 ms and the deadline is 1000 ms, so the request is given up half
    // a second before its answer would come.
    auto atrasado = s.analisar(QStringLiteral("atrasar:1500"), Linguagem::js, {});
    QCOMPARE(descrever(QCoro::waitFor(std::move(atrasado))), QString());
    // The number after "eco" is the code to send back at once, not a delay. A late reply to the
    // earlier request would carry 1500, so 800 shows that the two were not mixed up.
    QCOMPARE(descrever(analisar(s, QStringLiteral("eco:800"))), QStringLiteral("erro 800 1:2"));
  }

  // A request that gets no reply in time ends its server, as a crash would: the server may be stuck
  // for good, and every later request would wait as long. The next request has a new server.
  void prazoReiniciaOServidor_data() {
    QTest::addColumn<QString>("texto");
    // The two rows differ in what the server does after the deadline: one would stay silent for
    // good, the other would answer half a second later. The service cannot tell them apart and
    // must treat them alike.
    QTest::newRow("a request never answered") << "calar";
    QTest::newRow("a reply that comes too late") << "atrasar:1500";
  }

  void prazoReiniciaOServidor() {
    QFETCH(QString, texto);
    ServicoDiagnosticos s(opcoesDeTeste(1000ms));
    const QString antes = pid(analisar(s, QStringLiteral("eco:1")));
    // verificar also tells why a check gave nothing, which analisar hides behind an empty list.
    const Verificacao v = QCoro::waitFor(s.verificar(texto, Linguagem::js, {}));
    QVERIFY(v.diagnosticos.empty());
    // The reason names the deadline in seconds, so 1000 ms is shown as "1 s".
    QCOMPARE(v.falha, std::optional<QString>(QStringLiteral("a verificação passou de 1 s")));
    const QString depois = pid(analisar(s, QStringLiteral("eco:1")));
    QVERIFY(!antes.isEmpty() && !depois.isEmpty() && antes != depois);
    QCOMPARE(inicios(), 2);
    // A timeout is not a lasting fault. If the service marked itself unavailable here, every later
    // request would be refused.
    QVERIFY(!s.indisponivel());
  }

  // Destroying the service releases whoever is still waiting.
  void destruidoDuranteAEspera_data() {
    QTest::addColumn<bool>("jaIniciado");
    // The two rows suspend the request at different points: waiting for the process to be ready,
    // or waiting for its answer with the process already up.
    QTest::newRow("while starting") << false;
    QTest::newRow("while waiting for the reply") << true;
  }

  void destruidoDuranteAEspera() {
    QFETCH(bool, jaIniciado);
    // Held by pointer so that it can be destroyed while the request's task is still alive.
    auto s = std::make_unique<ServicoDiagnosticos>(opcoesDeTeste());
    if (jaIniciado)
      QVERIFY(analisar(*s, QStringLiteral("eco:1")));
    auto calado = s->analisar(QStringLiteral("calar"), Linguagem::js, {});
    // The suspended request outlives the service, so once resumed it must finish without touching
    // any member of it.
    s.reset();
    QCOMPARE(descrever(QCoro::waitFor(std::move(calado))), QString());
  }

  void indisponivel_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("script without typescript beside it")
        << "node" << qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tests/runner/teste_harness.cpp")
        << ServicoDiagnosticos::mensagemSemScript;
    // A path that does not exist gives the same message as a script without its package: in both
    // cases there is no usable script.
    QTest::newRow("no script") << "node" << QStringLiteral("/nao/existe/server.cjs")
                               << ServicoDiagnosticos::mensagemSemScript;
    // The empty script stands for the test's own usable one, so the missing program is the only
    // fault left to find.
    QTest::newRow("no Node.js") << "lumora-node-que-nao-existe" << QString()
                                << ServicoDiagnosticos::mensagemSemNode;
  }

  void indisponivel() {
    QFETCH(QString, programa);
    QFETCH(QString, script);
    QFETCH(QString, mensagem);
    ServicoDiagnosticos s(OpcoesDiagnosticos{programa, script.isEmpty() ? scriptDeTeste() : script, 10s});
    // Starting ahead of time finds the same fault and tries no more.
    s.preparar();
    // The fault may be found only once the event loop runs, so this waits for the message to
    // appear.
    QTRY_COMPARE(s.indisponivel(), std::optional<QString>(mensagem));
    s.preparar();
    // The missing value, and not an empty list, is what tells a caller that nothing was checked,
    // as opposed to code without errors.
    QCOMPARE(descrever(analisar(s, QStringLiteral("eco:1"))), QStringLiteral("indisponível"));
    QCOMPARE(s.indisponivel(), std::optional<QString>(mensagem));
    QCOMPARE(descrever(analisar(s, QStringLiteral("eco:1"))), QStringLiteral("indisponível"));
    // A request refused for lack of a server must not use up an id, and the next check shows that
    // no process was started either.
    QCOMPARE(s.proximoId(), 0);
    QCOMPARE(inicios(), 0);
  }

  // The script is the program's own: beside it, never from the folder the program was started in,
  // which whoever made it would control.
  void localizarScript_data() {
    QTest::addColumn<bool>("noPrograma");
    QTest::addColumn<bool>("typescriptNoPrograma");
    QTest::addColumn<bool>("naPastaAtual");
    QTest::addColumn<bool>("achado");
    // Usable copies also lie under the working directory, so this row shows that the one beside
    // the program is chosen.
    QTest::newRow("beside the program") << true << true << true << true;
    QTest::newRow("never under the working directory") << false << false << true << false;
    // The script beside the program is unusable and a complete one waits in the working directory;
    // the search must come back empty instead of falling back to it.
    QTest::newRow("a script without typescript is skipped") << true << false << true << false;
    QTest::newRow("none") << true << false << false << false;
  }

  void localizarScript() {
    QFETCH(bool, noPrograma);
    QFETCH(bool, typescriptNoPrograma);
    QFETCH(bool, naPastaAtual);
    QFETCH(bool, achado);
    QTemporaryDir programa, atual;
    // A QVERIFY that fails in here returns only from the lambda; Qt Test still marks the test as
    // failed.
    const auto criar = [](const QString& pasta, bool comTypescript) {
      // mkpath(".") creates the folder itself, so the script can be written even when no package
      // folder is wanted.
      QVERIFY(QDir(pasta).mkpath(comTypescript ? QStringLiteral("node_modules/typescript")
                                               : QStringLiteral(".")));
      QFile f(QDir(pasta).filePath(QStringLiteral("server.cjs")));
      QVERIFY(f.open(QIODevice::WriteOnly));
    };
    const QString noProgramaPasta = programa.filePath(QStringLiteral("diagnosticos"));
    if (noPrograma)
      criar(noProgramaPasta, typescriptNoPrograma);
    if (naPastaAtual) {
      // Places a complete server at two likely relative paths, so that a search using either of
      // them from the working directory would be caught.
      criar(atual.filePath(QStringLiteral("tools/diagnosticos")), true);
      criar(atual.filePath(QStringLiteral("diagnosticos")), true);
    }
    // The working directory belongs to the whole process. It is put back before the comparisons,
    // because a failed one returns at once and would leave later tests in a temporary folder that
    // is about to be deleted.
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(atual.path()));
    const std::optional<QString> r = ServicoDiagnosticos::localizarScript(programa.path());
    // Called without a folder, it looks beside the running test program, and must find nothing
    // although the working directory holds usable copies.
    const std::optional<QString> doProprio = ServicoDiagnosticos::localizarScript();
    QDir::setCurrent(antes);
    QCOMPARE(r.value_or(QString()), achado ? noProgramaPasta + QStringLiteral("/server.cjs") : QString());
    // This test's own folder has no server: nothing from the working directory stands in for it.
    QCOMPARE(doProprio, std::nullopt);
  }

  // The real TypeScript server with the options chosen for exercises.
  void servidorReal_data() {
    // Expected strings hold TypeScript's own error codes, with lines and columns counted from 1.
    // An empty string means the exercise must pass without any diagnostic.
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("usados");
    QTest::addColumn<QString>("diagnosticos");

    QTest::newRow("a starter ending in top-level await")
        << true
        << "async function f(): Promise<number> {\n  return 1;\n}\n\nconst v: number = await "
           "f();\nconsole.log(v);\n"
        << QStringList{"f"} << "";
    // TypeScript by default wants an import or export before it accepts await at the top level, so
    // this row depends on the server treating each exercise as a module.
    QTest::newRow("top-level await in JavaScript without import or export")
        << false << "await new Promise((ok) => setTimeout(ok, 1));\n"
        << QStringList{} << "";
    QTest::newRow("recent library, fetch and Node's globals")
        << true
        << "interface Item {\n  id: number;\n}\nconst r = await fetch(\"http://127.0.0.1/\");\n"
           "const itens: Item[] = await r.json();\nconst ultimo = itens.at(-1);\n"
           "console.log(structuredClone(ultimo), process.argv.length, Buffer.from(\"a\"));\n"
        << QStringList{} << "";
    QTest::newRow("a server on node:http")
        << false
        << "import http from \"node:http\";\n\nfunction criarServidor() {\n"
           "  return http.createServer((req, res) => {\n    const url = new URL(req.url, "
           "\"http://127.0.0.1\");\n"
           "    const enviar = (status, corpo) => {\n"
           "      res.writeHead(status, { \"Content-Type\": \"application/json\" });\n"
           "      res.end(JSON.stringify(corpo));\n    };\n"
           "    if (req.method === \"GET\" && url.pathname === \"/ola\") return enviar(200, { ok: true });\n"
           "    enviar(404, { erro: \"rota não encontrada\" });\n  });\n}\n"
        << QStringList{"criarServidor"} << "";
    // The switch covers both members of the union, so the function cannot fall off its end and no
    // missing return is reported. The row with type errors shows the opposite case.
    QTest::newRow("an exhaustive switch over a union")
        << true
        << "type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"quadrado\"; lado: number "
           "};\n\n"
           "function area(forma: Forma): number {\n  switch (forma.tipo) {\n    case \"circulo\":\n"
           "      return Math.PI * forma.raio * forma.raio;\n    case \"quadrado\":\n      return forma.lado "
           "* forma.lado;\n"
           "  }\n}\n"
        << QStringList{"area"} << "";
    // Nothing calls somar in the text. Listing it in usados is what keeps the unused-name warning
    // away.
    QTest::newRow("names in usados are never unused")
        << false << "function somar(a, b) {\n  return a + b;\n}\n"
        << QStringList{"somar"} << "";
    // Only the listed name is spared: sobra, at column 9 of the second line, is still reported,
    // and as a warning, not an error.
    QTest::newRow("other unused names are warnings")
        << true << "function somar(a: number, b: number): number {\n  const sobra = 1;\n  return a + b;\n}\n"
        << QStringList{"somar"} << "aviso 6133 2:9";
    // The two conditions cover every ordinary number, but TypeScript does not work that out, so
    // error 2366 falls on the return type at 1:24. The other two are a string given to a number
    // and an unknown name.
    QTest::newRow("type errors a learner should see")
        << true
        << "function f(x: number): number {\n  if (x > 1) return 1;\n  if (x <= 1) return 2;\n}\n"
           "const v: number = (3.14159).toFixed(2);\nconsole.log(f(1), v, naoExiste);\n"
        << QStringList{} << "erro 2366 1:24|erro 2322 5:7|erro 2304 6:22";
    // Code 2551 is the form of the error that suggests a close name, here for lenght, while y has
    // no close match and gets 2304. Error 2554 points at the extra argument, at 5:18.
    QTest::newRow("plain mistakes in JavaScript")
        << false
        << "function f(n) {\n  const x = \"abc\";\n  return x.lenght + y + n;\n}\nconsole.log(f(1, 2));\n"
        << QStringList{"f"} << "erro 2551 3:12|erro 2304 3:21|erro 2554 5:18";
    QTest::newRow("JSDoc types in JavaScript are checked")
        << false
        << "/** @param {number} n */\nfunction f(n) {\n  return n.toUpperCase();\n}\nconsole.log(f(1));\n"
        << QStringList{} << "erro 2339 3:12";
    // Node's typings come in parts: the globals always, a module with what it imports once the
    // exercise imports it, by import or require.
    QTest::newRow("imported modules are typed, with what they import")
        << true
        << "import { readFile } from \"node:fs/promises\";\nimport { createHash } from \"node:crypto\";\n"
           "const t: number = await readFile(\"x\", \"utf8\");\n"
           "console.log(createHash(\"sha256\").update(String(t)).digst(\"hex\"));\n"
        << QStringList{} << "erro 2322 3:7|erro 2551 4:52";
    QTest::newRow("a misspelt method of a node:http server")
        << false
        << "import http from \"node:http\";\nconst s = http.createServer((req, res) => "
           "res.end(req.method));\n"
           "s.lisen(0);\n"
        << QStringList{} << "erro 2551 3:3";
    QTest::newRow("a module loaded with require")
        << false << "const caminho = require(\"node:path\");\nconsole.log(caminho.jion(\"a\", \"b\"));\n"
        << QStringList{} << "erro 2339 2:21";
    QTest::newRow("Node's globals need no import")
        << true
        << "process.stdout.write(\"x\\n\");\nprocess.on(\"exit\", (codigo: number) => console.log(codigo));\n"
           "console.log(crypto.randomUUID(), new TextEncoder().encode(\"a\").length, performance.now());\n"
           "setTimeout(() => {}, 1).unref();\n"
        << QStringList{} << "";
    // find may return undefined, which strict null checks would report at toFixed. JavaScript
    // exercises are expected to pass without that.
    QTest::newRow("no strict null checks in JavaScript")
        << false << "const achado = [1, 2].find((x) => x > 1);\nconsole.log(achado.toFixed(1));\n"
        << QStringList{} << "";
  }

  // Rows share one server, so each text is checked right after that of the row before and must not
  // be affected by it.
  void servidorReal() {
    QFETCH(bool, ts);
    QFETCH(QString, texto);
    QFETCH(QStringList, usados);
    QFETCH(QString, diagnosticos);
    QCOMPARE(descrever(analisar(*_real, texto, ts ? Linguagem::ts : Linguagem::js, usados)), diagnosticos);
  }

  // The statement's rules on the syntax tree: what the code really uses is a hit, however it reaches
  // it; comments, strings and the learner's own names are not.
  void restricoes_data() {
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QString>("proibido");
    QTest::addColumn<QString>("texto");
    // An empty value means that the rule must not be broken. Several hits are joined by "|" in the
    // order the server reports them.
    QTest::addColumn<QString>("achados"); // the rule's errors, as line:column
    const QString pow = QStringLiteral("Math.pow");
    const QString max = QStringLiteral("Math.max");
    const QString texto = QStringLiteral("texto");
    // Takes plain literals and decodes them as UTF-8, keeping the rows short. The second argument
    // chooses TypeScript when true.
    const auto linha = [](const char* nome, bool ts, const QString& proibido, const char* codigo,
                          const char* achados) {
      QTest::newRow(nome) << ts << proibido << QString::fromUtf8(codigo) << QString::fromUtf8(achados);
    };
    // The hit lies on the member's name, not on Math: "const x = Math." takes 15 columns, so pow
    // begins at 16.
    linha("Math.pow called", false, pow, "const x = Math.pow(2, 3);\nconsole.log(x);\n", "1:16");
    linha("Math.pow in a comment", false, pow, "// sem Math.pow(2, 3)\n/* Math.pow */\nconsole.log(1);\n",
          "");
    linha("Math.pow in a string", false, pow, "console.log(\"Math.pow(2, 3)\", 'pow', `Math.pow`);\n", "");
    // Neither the learner's function nor a member called pow of the learner's own object has
    // anything to do with Math.
    linha("an own function named pow", false, pow,
          "function pow(b, e) {\n  let r = 1;\n  for (let i = 0; i < e; i++) r *= b;\n  return r;\n}\n"
          "console.log(pow(2, 3), { pow }.pow(2, 1));\n",
          "");
    // The learner's constant hides the global Math, so a search for the text "Math.pow" would be
    // wrong here.
    linha("an own object named Math", false, pow,
          "const Math = { pow: (b, e) => b * e };\nconsole.log(Math.pow(2, 3));\n", "");
    // With brackets, the hit lies on the key: the opening quote is at column 18.
    linha("Math[\"pow\"]", false, pow, "console.log(Math[\"pow\"](2, 3));\n", "1:18");
    // The key's value is followed back to the constant, but the position is that of its use inside
    // the brackets on the second line.
    linha("a key in a constant", false, pow, "const k = \"pow\";\nconsole.log(Math[k](2, 3));\n", "2:18");
    linha("Math under another name", false, pow, "const M = Math;\nconsole.log(M.pow(2, 3));\n", "2:15");
    linha("through globalThis, applied", false, pow,
          "console.log(globalThis.Math.pow.apply(null, [2, 3]));\n", "1:29");
    // The hit is where the member is taken out of Math, at 1:9. The later call through the plain
    // name is not counted again.
    linha("destructured max", false, max, "const { max } = Math;\nconsole.log(max(1, 2));\n", "1:9");
    // The position is that of max, the name in Math, not of the new name maior, and taking min
    // along with it is no hit.
    linha("destructured max under a name of its own", false, max,
          "const { max: maior, min } = Math;\nconsole.log(maior(1, 2), min(1, 2));\n", "1:9");
    linha("max taken by an assignment", false, max, "let max;\n({ max } = Math);\nconsole.log(max(1, 2));\n",
          "2:4");
    linha("max in a parameter's default", false, max,
          "function f({ max } = Math) {\n  return max(1, 2);\n}\nconsole.log(f());\n", "1:14");
    // Names must match whole: maximo merely begins like max. An ordinary error about the unknown
    // member would not matter, as the test keeps only the rule's own code.
    linha("another member of Math is no hit", false, max, "console.log(Math.min(1, 2), Math.maximo);\n", "");
    // Math as a type annotation is no use of the function. The only hit is M.max on the second
    // line.
    linha("typescript: Math typed as Math", true, max,
          "const M: Math = Math;\nconst x: number = M.max(1, 2);\nconsole.log(x);\n", "2:21");
    // Both forms of the operator count, at 1:11 and 2:3, while a single * and the same characters
    // in a string or a comment do not.
    linha("the ** operator and its assignment", false, QStringLiteral("**"),
          "let x = 2 ** 3;\nx **= 2;\nconsole.log(x * 2, \"2 ** 3\"); // 2 ** 3\n", "1:11|2:3");
    // One hit for each of seven ways to turn a number into text. For a joined string the position
    // is that of the operator: the + at 5:15 and the += at 7:5.
    linha("conversions to text", false, texto,
          "function f(n) {\n  const a = String(n);\n  const b = n.toString();\n  const c = `${n}`;\n"
          "  const d = n + \"\";\n  let e = \"\";\n  e += n;\n  return [a, b, c, d, e, [1].join(\"\"), "
          "JSON.stringify(n)];\n}\nconsole.log(f(1));\n",
          "2:13|3:15|4:13|5:15|7:5|8:30|8:45");
    // The rule is about how the answer is worked out, so conversions inside console.log,
    // process.stdout.write or a thrown error are let through.
    linha("text in output and thrown errors is no hit", false, texto,
          "function f(n) {\n  console.log(\"n = \" + n, `${n}`);\n  process.stdout.write(String(n) + "
          "\"\\n\");\n"
          "  if (n < 0) throw new Error(\"negativo: \" + n);\n  let digitos = 0;\n"
          "  while (n > 0) {\n    digitos++;\n    n = Math.floor(n / 10);\n  }\n  return digitos;\n}\n"
          "console.log(f(123));\n",
          "");
    // The learner's own String hides the global one throughout the text, in the second call as
    // well as the first.
    linha("an own function named String", false, texto,
          "function String(n) {\n  return n;\n}\nconsole.log(String(1));\nconst x = String(2);\n", "");
  }

  void restricoes() {
    QFETCH(bool, ts);
    QFETCH(QString, proibido);
    QFETCH(QString, texto);
    QFETCH(QString, achados);
    const Resposta r =
        QCoro::waitFor(_real->analisar(texto, ts ? Linguagem::ts : Linguagem::js, {},
                                       {RestricaoDoEnunciado{proibido, QStringLiteral("regra")}}));
    QVERIFY(r);
    QStringList vistos;
    // The same reply can hold ordinary diagnostics of the compiler. They are passed over, so a
    // row's expected value speaks only of the rule.
    for (const Diagnostico& d : *r)
      if (d.codigo == ServicoDiagnosticos::codigoRestricao) {
        QVERIFY(d.erro);
        // The rule's text, here "regra", is wrapped in a fixed opening and a full stop, so the
        // rule itself must come without one.
        QCOMPARE(d.mensagem, QStringLiteral("Regra do enunciado: regra."));
        vistos << QStringLiteral("%1:%2").arg(d.linha).arg(d.coluna);
      }
    QCOMPARE(vistos.join(u'|'), achados);
  }

  // Several rules in one request, each with its own message; a request without rules is answered
  // as before.
  void variasRestricoes() {
    const QString texto =
        QStringLiteral("const a = 2 ** 3;\nconst b = Math.pow(2, 3);\nconsole.log(a, b);\n");
    const std::vector<RestricaoDoEnunciado> regras{
        {QStringLiteral("**"), QStringLiteral("sem `**`")},
        {QStringLiteral("Math.pow"), QStringLiteral("sem `Math.pow`")}};
    const Resposta r = QCoro::waitFor(_real->analisar(texto, Linguagem::js, {}, regras));
    // Exactly two entries: one for each rule and no ordinary diagnostics beside them.
    QVERIFY(r && r->size() == 2);
    QCOMPARE(r->at(0).mensagem, QStringLiteral("Regra do enunciado: sem `**`."));
    // The range covers just the operator, without its operands, so an editor can underline
    // precisely that.
    QCOMPARE(texto.mid(r->at(0).inicio, r->at(0).fim - r->at(0).inicio), QStringLiteral("**"));
    QCOMPARE(r->at(1).mensagem, QStringLiteral("Regra do enunciado: sem `Math.pow`."));
    QCOMPARE(texto.mid(r->at(1).inicio, r->at(1).fim - r->at(1).inicio), QStringLiteral("pow"));
    // The same text without rules gives nothing, so the rules of one request must not linger in
    // the server for the next.
    QCOMPARE(descrever(analisar(*_real, texto)), QString());
  }

  // Offsets count UTF-16 code units of the text, like QString indexes.
  void deslocamentosUtf16() {
    // The emoji takes two code units and "é" one, so the first line has 17 units with its line
    // break, and n lies at 17 + 6 = 23. Counting whole characters would give 22, and counting
    // UTF-8 bytes 26.
    const QString texto = QStringLiteral("const s = \"😀é\";\nconst n: number = s;\nconsole.log(n);\n");
    const Resposta r = analisar(*_real, texto, Linguagem::ts);
    QVERIFY(r && r->size() == 1);
    const Diagnostico& d = r->front();
    QCOMPARE(texto.mid(d.inicio, d.fim - d.inicio), QStringLiteral("n"));
    QCOMPARE(d.inicio, texto.indexOf(QStringLiteral("n:")));
    QCOMPARE(d.linha, 2);
    // Columns are counted from 1 within the line, so the emoji on the line above does not shift
    // them.
    QCOMPARE(d.coluna, 7);
    QVERIFY(d.erro);
    QVERIFY(!d.mensagem.isEmpty());
  }

  // Edits of the one file, each answered for the text as it now is: the server parses again only
  // the stretch that changed.
  void edicoes_data() {
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("diagnosticos");
    const QString erro = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    // The error itself never changes, only its line: two blank lines move it from 1 to 3, and
    // taking one away moves it to 2. A position kept from the earlier parse would be wrong.
    QTest::newRow("lines added and removed above an error")
        << true << QStringList{erro, "\n\n" + erro, "\n" + erro}
        << QStringList{"erro 2322 1:7", "erro 2322 3:7", "erro 2322 2:7"};
    // Between "aaa" and "aaaa", a comparison from both ends would count the same three letters
    // twice, once from each side, so the changed stretch is easy to get wrong. The results also
    // differ: with aaaa declared there is a close name to suggest (2552), with aa there is none
    // (2304).
    QTest::newRow("a letter added and removed inside a run of equal letters")
        << false
        << QStringList{"const aaa = 1;\nconsole.log(aaa);\n", "const aaaa = 1;\nconsole.log(aaa);\n",
                       "const aa = 1;\nconsole.log(aaa);\n"}
        << QStringList{"", "aviso 6133 1:7|erro 2552 2:13", "aviso 6133 1:7|erro 2304 2:13"};
    // Empty text is a valid request with no diagnostics, and the server must be able to go on from
    // it.
    QTest::newRow("everything erased, then typed again")
        << true << QStringList{erro, "", "console.log(y);\n"}
        << QStringList{"erro 2322 1:7", "", "erro 2304 1:13"};
    QTest::newRow("a character outside the basic plane before the error")
        << true
        << QStringList{"const n: number = 1;\nconsole.log(n);\n",
                       "const s = \"😀\";\nconst n: number = s;\nconsole.log(n);\n"}
        << QStringList{"", "erro 2322 2:7"};
    // The missing brace is noticed only at the end of the text, after the last line break, hence
    // 5:1. Putting it back must clear the error completely.
    QTest::newRow("a missing brace, then put back")
        << false
        << QStringList{"function f() {\n  return 1;\n\nconsole.log(f());\n",
                       "function f() {\n  return 1;\n}\nconsole.log(f());\n"}
        << QStringList{"erro 1005 5:1", ""};
    // The import must bring in the module's typings, so that the error changes from an unknown
    // name to a wrong type, and removing it must make readFile unknown again.
    QTest::newRow("an import added, then removed")
        << true
        << QStringList{"console.log(readFile);\n",
                       "import { readFile } from \"node:fs/promises\";\nconst n: number = await "
                       "readFile(\"x\");\n"
                       "console.log(n);\n",
                       "const n: number = await readFile(\"x\");\nconsole.log(n);\n"}
        << QStringList{"erro 2304 1:13", "erro 2322 2:7", "erro 2304 1:25"};
  }

  void edicoes() {
    QFETCH(bool, ts);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, diagnosticos);
    // The order of the texts matters: each is an edit of the one before, sent to the same running
    // server. The two lists must have the same length.
    for (qsizetype i = 0; i < textos.size(); ++i)
      QCOMPARE(descrever(analisar(*_real, textos[i], ts ? Linguagem::ts : Linguagem::js)), diagnosticos[i]);
  }

  // Node keeps the compiled compiler in the user's cache folder; a folder that cannot be had only
  // costs speed, and the server answers all the same, started cold and started again.
  void pastaDeCache_data() {
    QTest::addColumn<QString>("xdg");  // XDG_CACHE_HOME, under {pasta}; "-" leaves it unset
    QTest::addColumn<QString>("casa"); // HOME, under {pasta}
    // Where the cache must be written; empty when nowhere, "?" when it depends on who runs the test
    // (root writes into a folder without write permission).
    QTest::addColumn<QString>("cache");
    QTest::newRow("a missing folder is created") << "{pasta}/nova/cache"
                                                 << "{pasta}/casa"
                                                 << "nova/cache/lumora/node-compile-cache";
    // When XDG_CACHE_HOME is not set, the folder falls back to .cache under HOME, as the XDG
    // convention says.
    QTest::newRow("without XDG_CACHE_HOME, under ~/.cache") << "-"
                                                            << "{pasta}/casa"
                                                            << "casa/.cache/lumora/node-compile-cache";
    // The XDG convention wants absolute paths, and a relative one would make the cache depend on
    // the folder the server runs in.
    QTest::newRow("a relative XDG_CACHE_HOME is ignored") << "relativa"
                                                          << "{pasta}/casa"
                                                          << "casa/.cache/lumora/node-compile-cache";
    // The path goes through a plain file, so no folder can be created there, and nothing may be
    // written elsewhere instead.
    QTest::newRow("a file where the folder should be") << "{pasta}/arquivo/cache"
                                                       << "{pasta}/casa"
                                                       << "";
    QTest::newRow("a folder without write permission") << "{pasta}/fechada"
                                                       << "{pasta}/casa"
                                                       << "?";
  }

  void pastaDeCache() {
    QFETCH(QString, xdg);
    QFETCH(QString, casa);
    QFETCH(QString, cache);
    QTemporaryDir pasta;
    // Opening the file for writing creates it, and it stays empty. It blocks any path that needs a
    // folder of that name.
    QFile arquivo(pasta.filePath(QStringLiteral("arquivo")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("fechada")));
    QVERIFY(
        QFile::setPermissions(pasta.filePath(QStringLiteral("fechada")), QFile::ReadOwner | QFile::ExeOwner));
    // Takes its argument by value because replace changes the string in place. Values without the
    // mark come back unchanged.
    const auto emPasta = [&](QString t) { return t.replace(QStringLiteral("{pasta}"), pasta.path()); };
    // Copies the old values before anything is set and puts them back on every way out, including
    // a failed check. The service is declared later, so it is destroyed before the environment is
    // restored.
    const auto restaurar = qScopeGuard([antes = ambiente({"XDG_CACHE_HOME", "HOME"})] {
      for (const auto& [nome, valor] : antes)
        valor ? qputenv(nome, *valor) : qunsetenv(nome);
    });
    if (xdg == QLatin1String("-"))
      qunsetenv("XDG_CACHE_HOME");
    else
      qputenv("XDG_CACHE_HOME", emPasta(xdg).toLocal8Bit());
    // HOME is redirected in every row, so that a fall back to ~/.cache lands in the temporary
    // folder and not in the real cache of whoever runs the test.
    qputenv("HOME", emPasta(casa).toLocal8Bit());

    // Plain starts, which are the ones that load the compiler.
    ServicoDiagnosticos s(OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s, std::nullopt});
    const QString texto = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
    if (cache != QLatin1String("?")) {
      QStringList escritos;
      // Hidden entries are included because the search would otherwise not enter .cache and would
      // miss what was written there.
      for (QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
           it.hasNext();)
        escritos << QDir(pasta.path()).relativeFilePath(it.next());
      // This file was put there by the test itself and says nothing about the cache.
      escritos.removeOne(QStringLiteral("arquivo"));
      // With a folder expected, something must have been written and every file must lie under it:
      // the number of paths that begin with the folder has to equal the total. With none expected,
      // the list must be empty.
      QVERIFY2(cache.isEmpty()
                   ? escritos.isEmpty()
                   : !escritos.isEmpty() &&
                         escritos.filter(QRegularExpression(u'^' + QRegularExpression::escape(cache) + u'/'))
                                 .size() == escritos.size(),
               qPrintable(escritos.join(u' ')));
    }
    // The second start runs with whatever the first one left in the cache, or with nothing if it
    // could not write, and has to give the same answer.
    s.encerrar();
    QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
  }

  // What the server loads from the cache (Node's compiled code, the snapshot of the whole server)
  // is taken only from folders of the user's alone: one that others may write to, that belongs to
  // someone else or that is a link is removed and made again, 0700, and a link's target is left
  // as it was.
  void pastasDoCache_data() {
    QTest::addColumn<QString>("pasta"); // under the cache folder
    QTest::addColumn<QString>("estado");
    const QString compilacao = QStringLiteral("lumora/node-compile-cache");
    const QString retratos = QStringLiteral("lumora/diagnosticos");
    QTest::newRow("compiled code in a folder others may write to") << compilacao << "de todos";
    QTest::newRow("compiled code through a link") << compilacao << "ligação";
    QTest::newRow("snapshots in a folder others may write to") << retratos << "de todos";
    QTest::newRow("snapshots in a folder of another user") << retratos << "de outro";
  }

  void pastasDoCache() {
    QFETCH(QString, pasta);
    QFETCH(QString, estado);
    QTemporaryDir raiz;
    const QString cache = raiz.filePath(QStringLiteral("cache"));
    const QString alvo = QDir(cache).filePath(pasta);
    const QString outra = raiz.filePath(QStringLiteral("outra"));
    // Creates only the parent of the target, because the target itself has to be either a real
    // folder or a link, depending on the row.
    QVERIFY(QDir().mkpath(outra) && QDir().mkpath(QFileInfo(alvo).path()));
    const auto plantar = [](const QString& caminho) {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write("plantado") > 0);
    };
    if (estado == QLatin1String("ligação")) {
      // A file in the link's destination, which must still be there at the end: removing the link
      // must not empty the folder it leads to.
      plantar(outra + QStringLiteral("/alheio"));
      QVERIFY(QFile::link(outra, alvo));
    } else {
      QVERIFY(QDir().mkpath(alvo));
      plantar(alvo + QStringLiteral("/plantado"));
      // Set explicitly, because the permissions of a new folder are cut down by the process's
      // umask.
      QVERIFY(::chmod(QFile::encodeName(alvo).constData(), 0777) == 0);
      // Changing the owner needs root, so for ordinary users this row is skipped, not failed.
      if (estado == QLatin1String("de outro") &&
          ::chown(QFile::encodeName(alvo).constData(), 65534, 65534) != 0)
        QSKIP("only root can give a folder to another user");
    }
    const auto restaurar = qScopeGuard([antes = ambiente({"XDG_CACHE_HOME"})] {
      for (const auto& [nome, valor] : antes)
        valor ? qputenv(nome, *valor) : qunsetenv(nome);
    });
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    {
      ServicoDiagnosticos s(OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s,
                                               QDir(cache).filePath(QStringLiteral("lumora/diagnosticos"))});
      // The answer must be right whatever state the folders were in.
      QCOMPARE(descrever(
                   analisar(s, QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n"), Linguagem::ts)),
               QStringLiteral("erro 2322 1:7"));
      // The planted folder held no usable snapshot, so this has to be a plain start.
      QVERIFY(!s.deRetrato());
    }
    struct stat st {};
    // lstat looks at the entry itself. stat would follow a link that was left in place and report
    // the folder behind it.
    QVERIFY(::lstat(QFile::encodeName(alvo).constData(), &st) == 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::getuid());
    // The mask also covers the setuid, setgid and sticky bits, so the mode must be exactly 0700.
    QCOMPARE(st.st_mode & 07777, 0700u);
    // Shows that the folder was emptied or made again, and not merely given new permissions with
    // the old contents kept.
    QVERIFY(!QFileInfo::exists(alvo + QStringLiteral("/plantado")));
    // A link's target keeps what it had.
    QCOMPARE(QDir(outra).entryList(QDir::Files),
             estado == QLatin1String("ligação") ? QStringList{QStringLiteral("alheio")} : QStringList());
  }

  // A snapshot's name follows what it was made from: the script, the packages, the Node.js binary.
  void arquivoDoRetrato_data() {
    QTest::addColumn<QString>("mudanca"); // the file changed after the first name was taken
    QTest::addColumn<bool>("outro");      // the name must differ
    // The row with no change guards the other direction: if the name varied between calls, no
    // snapshot would ever be found again.
    QTest::newRow("nothing changed") << "" << false;
    QTest::newRow("the script") << "server.cjs" << true;
    QTest::newRow("a module beside the script") << "restricoes.cjs" << true;
    QTest::newRow("TypeScript's version") << "node_modules/typescript/package.json" << true;
    QTest::newRow("Node's typings") << "node_modules/@types/node/package.json" << true;
    QTest::newRow("the Node.js binary") << "node" << true;
    QTest::newRow("a file the snapshot does not depend on") << "node_modules/outro.txt" << false;
  }

  void arquivoDoRetrato() {
    QFETCH(QString, mudanca);
    QFETCH(bool, outro);
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    // Appends, so the second call turns "1" into "12" and changes both the size and the contents
    // of the file.
    const auto escrever = [&](const QString& nome, const QByteArray& conteudo) {
      QVERIFY(d.mkpath(QFileInfo(d.filePath(nome)).path()));
      QFile f(d.filePath(nome));
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
      f.write(conteudo);
    };
    for (const char* nome : {"server.cjs", "restricoes.cjs", "node_modules/typescript/package.json",
                             "node_modules/@types/node/package.json", "node_modules/outro.txt", "node"})
      escrever(QLatin1String(nome), "1");
    const QString programa = d.filePath(QStringLiteral("node"));
    const QString script = d.filePath(QStringLiteral("server.cjs"));
    // The leading :: is needed because this slot has the same name as the free function and hides
    // it inside the class.
    const auto antes = ::arquivoDoRetrato(programa, script, d.filePath(QStringLiteral("retratos")));
    QVERIFY(antes && antes->startsWith(d.filePath(QStringLiteral("retratos/servidor-"))));
    if (!mudanca.isEmpty())
      escrever(mudanca, "2");
    const auto depois = ::arquivoDoRetrato(programa, script, d.filePath(QStringLiteral("retratos")));
    // Compares with the expectation in both directions: an unrelated file must leave the name as
    // it was.
    QCOMPARE(depois != antes, outro);
    // Without the Node.js binary no name can be worked out, so there is none, and not some name
    // that leaves the binary out.
    QCOMPARE(::arquivoDoRetrato(d.filePath(QStringLiteral("sem-node")), script, pasta.path()), std::nullopt);
  }

  // The first plain start makes a snapshot in the background; the next start comes from it and
  // answers the same. A damaged snapshot is dropped and the server started plainly.
  void retrato() {
    QTemporaryDir pasta;
    const QString texto = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    const OpcoesDiagnosticos opcoes{QStringLiteral("node"), caminhoDoServidor(), 60s, pasta.filePath("r")};
    // Works out the same name that the service will use, so the test can watch for the file and
    // later damage it.
    const auto arquivo = ::arquivoDoRetrato(opcoes.programa, caminhoDoServidor(), pasta.filePath("r"));
    QVERIFY(arquivo);
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
      QVERIFY(!s.deRetrato());
      // The snapshot is built in the background after the answer, so this waits up to two minutes
      // for the file to appear.
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(*arquivo), 120000);
      // Once the file is there under its final name the build must be over, so a later start
      // cannot pick up one that is half written.
      QVERIFY(!s.gravandoRetrato());
    }
    // Nothing but the finished snapshot may remain, so any temporary file has to be gone.
    QCOMPARE(QDir(pasta.filePath("r")).entryList(QDir::Files), QStringList{QFileInfo(*arquivo).fileName()});
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
      // A second request in the other language shows that a server restored from the snapshot goes
      // on working past its first answer.
      QCOMPARE(descrever(analisar(s, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
      QVERIFY(s.deRetrato());
      QVERIFY(!s.gravandoRetrato());
    }
    // Cut short, as by a full disk: Node crashes on it.
    QFile f(*arquivo);
    // Cuts the file to 1048576 bytes under its proper name, so the service will find it and try
    // it.
    QVERIFY(f.resize(1 << 20));
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
      QVERIFY(!s.deRetrato());
      // The damaged file must be gone or replaced. QFileInfo gives size 0 for a missing file, so
      // both cases pass.
      QVERIFY(QFileInfo(*arquivo).size() != 1 << 20);
    }
  }

  // Two services without a snapshot (the trainer's and the arena's) make one between them.
  void umaGravacaoPorVez() {
    QTemporaryDir pasta;
    const OpcoesDiagnosticos opcoes{QStringLiteral("node"), caminhoDoServidor(), 60s, pasta.filePath("r")};
    {
      ServicoDiagnosticos a(opcoes);
      ServicoDiagnosticos b(opcoes);
      QCOMPARE(descrever(analisar(a, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
      // The first answer has come from a plain start and the build is under way; the second
      // service must see that and not begin its own.
      QVERIFY(a.gravandoRetrato());
      QCOMPARE(descrever(analisar(b, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
      QVERIFY(!b.gravandoRetrato());
    }
    // Both services are destroyed at the end of the block with the build unfinished, which must
    // stop it and leave neither a snapshot nor a partial file.
    QCOMPARE(QDir(pasta.filePath("r")).entryList(QDir::Files), QStringList());
  }

  // A snapshot folder that cannot be made (a file stands where it should be) only costs speed.
  void retratoSemPasta() {
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("arquivo"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // Leaves an ordinary file where the snapshot path needs a folder.
    arquivo.close();
    ServicoDiagnosticos s(
        OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s, pasta.filePath("arquivo/r")});
    QCOMPARE(descrever(analisar(s, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
    // The attempt must end by itself, and the request after it must be answered as usual.
    QTRY_VERIFY(!s.gravandoRetrato());
    QCOMPARE(descrever(analisar(s, QStringLiteral("console.log(y);\n"))), QStringLiteral("erro 2304 1:13"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"arquivo"});
  }

  // A snapshot that is not one, or whose build is stopped when the service goes: plain starts,
  // and no file left behind.
  void retratoInvalido_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("não é um retrato\n");
  }

  void retratoInvalido() {
    QFETCH(QByteArray, conteudo);
    QTemporaryDir pasta;
    const OpcoesDiagnosticos opcoes{QStringLiteral("node"), caminhoDoServidor(), 60s, pasta.filePath("r")};
    // The bad content goes under the very name the service will look for; under another name it
    // would simply be ignored.
    const auto arquivo = ::arquivoDoRetrato(opcoes.programa, caminhoDoServidor(), pasta.filePath("r"));
    QVERIFY(arquivo && QDir().mkpath(pasta.filePath("r")));
    QFile f(*arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
      QVERIFY(!s.deRetrato());
      // By the time the first answer is in, the invalid file has been deleted and a new build has
      // begun, so later starts do not fail on it again.
      QVERIFY(!QFileInfo::exists(*arquivo));
      QVERIFY(s.gravandoRetrato());
    }
    // Destroying the service stops that new build, and its unfinished output must go too.
    QCOMPARE(QDir(pasta.filePath("r")).entryList(QDir::Files), QStringList());
  }

  // The real server killed while it works on a request: the request gets an empty list at once
  // and the next one starts a new server.
  void servidorRealMorto() {
    // A plain start, so that the request is written before the server can answer it.
    ServicoDiagnosticos s(OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s, std::nullopt});
    const QString texto = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    auto pendente = s.analisar(texto, Linguagem::ts, {});
    // Runs the event loop for a moment, so the process is started and the request is on its way
    // when the stop comes.
    QTest::qWait(50);
    s.encerrar();
    QCOMPARE(descrever(QCoro::waitFor(std::move(pendente))), QString());
    QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
    // Ids go on across restarts: the abandoned request had 1 and the next one has 2, so a reply
    // can never be taken for one of an earlier server.
    QCOMPARE(s.proximoId(), 2);
  }
};

// Provides a main with a QCoreApplication, which gives the service its event loop without needing
// a display. The .moc file has to be included because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TesteServicoDiagnosticos)
#include "teste_servico_diagnosticos.moc"
