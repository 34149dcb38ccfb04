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

Resposta analisar(ServicoDiagnosticos& s, const QString& texto, Linguagem l = Linguagem::js,
                  const QStringList& usados = {}) {
  return QCoro::waitFor(s.analisar(texto, l, usados));
}

// The values of these environment variables; none for those not set.
std::vector<std::pair<const char*, std::optional<QByteArray>>>
ambiente(std::initializer_list<const char*> nomes) {
  std::vector<std::pair<const char*, std::optional<QByteArray>>> r;
  for (const char* nome : nomes)
    r.emplace_back(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
  return r;
}

QString caminhoDoServidor() {
  return qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs");
}

} // namespace

class TesteServicoDiagnosticos : public QObject {
  Q_OBJECT

  QTemporaryDir _pasta;
  std::unique_ptr<ServicoDiagnosticos> _real;

  QString scriptDeTeste() const { return _pasta.filePath(QStringLiteral("server.cjs")); }

  OpcoesDiagnosticos opcoesDeTeste(std::chrono::milliseconds prazo = 10s) const {
    return OpcoesDiagnosticos{QStringLiteral("node"), scriptDeTeste(), prazo};
  }

  int inicios() const {
    QFile f(_pasta.filePath(QStringLiteral("inicios.txt")));
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
  }

  static QString pid(const Resposta& r) { return r && r->size() == 1 ? r->front().mensagem : QString(); }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(_pasta.isValid());
    QFile f(scriptDeTeste());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(servidorDeTeste);
    QVERIFY(QDir(_pasta.path()).mkpath(QStringLiteral("node_modules/typescript")));
    QVERIFY2(ServicoDiagnosticos::scriptUtilizavel(caminhoDoServidor()),
             "run the set-up (npm ci in tools/diagnosticos)");
    _real = std::make_unique<ServicoDiagnosticos>(
        OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s});
  }

  void init() { QFile::remove(_pasta.filePath(QStringLiteral("inicios.txt"))); }

  // Concurrent first requests share one start; ids count from 1; a reply completes only its own
  // request, whatever the order.
  void idsEOrdem() {
    ServicoDiagnosticos s(opcoesDeTeste());
    auto primeiro = s.analisar(QStringLiteral("segurar"), Linguagem::js, {});
    auto segundo = s.analisar(QStringLiteral("soltar"), Linguagem::js, {});
    const Resposta r2 = QCoro::waitFor(std::move(segundo));
    const Resposta r1 = QCoro::waitFor(std::move(primeiro));
    QCOMPARE(descrever(r1), QStringLiteral("erro 1 1:2"));
    QCOMPARE(descrever(r2), QStringLiteral("erro 2 1:2"));
    QCOMPARE(s.proximoId(), 2);
    QCOMPARE(inicios(), 1);
  }

  void respostas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("diagnosticos");
    QTest::newRow("malformed lines, unknown ids and ready lines are ignored") << "lixo"
                                                                              << "erro 7 1:2";
    QTest::newRow("a null list is an empty one") << "vazio"
                                                 << "";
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
    const Resposta r = analisar(s, QStringLiteral("pedido:a\"b\né😀"), Linguagem::ts, {"f", "g"});
    QVERIFY(r && r->size() == 1);
    QCOMPARE(r->front().mensagem, QStringLiteral("{\"id\":1,\"lang\":\"ts\",\"texto\":\"pedido:a\\\"b\\né😀\","
                                                 "\"usados\":[\"f\",\"g\"]}"));
  }

  // A server that exits releases its pending requests at once; the next request starts a new one.
  void servidorMorre() {
    ServicoDiagnosticos s(opcoesDeTeste());
    const QString antes = pid(analisar(s, QStringLiteral("eco:1")));
    auto calado = s.analisar(QStringLiteral("calar"), Linguagem::js, {});
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(descrever(analisar(s, QStringLiteral("morrer"))), QString());
    QCOMPARE(descrever(QCoro::waitFor(std::move(calado))), QString());
    QVERIFY(relogio.elapsed() < 5000);
    const QString depois = pid(analisar(s, QStringLiteral("eco:1")));
    QVERIFY(!antes.isEmpty() && !depois.isEmpty() && antes != depois);
    QCOMPARE(inicios(), 2);
  }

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
    s.preparar();
    s.preparar();
    QTRY_COMPARE(inicios(), 1);
    s.preparar();
    QCOMPARE(s.proximoId(), 0);
    const QString primeiro = pid(analisar(s, QStringLiteral("eco:1")));
    QCOMPARE(inicios(), 1);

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
    s.encerrar();
    QVERIFY(!pid(analisar(s, QStringLiteral("eco:1"))).isEmpty());
    QCOMPARE(s.proximoId(), 1);
  }

  // A request that waits too long gets an empty list; its late reply completes nothing else.
  void prazo() {
    ServicoDiagnosticos s(opcoesDeTeste(1000ms));
    auto atrasado = s.analisar(QStringLiteral("atrasar:1500"), Linguagem::js, {});
    QCOMPARE(descrever(QCoro::waitFor(std::move(atrasado))), QString());
    QCOMPARE(descrever(analisar(s, QStringLiteral("atrasar:800"))), QStringLiteral("erro 800 1:2"));
  }

  // Destroying the service releases whoever is still waiting.
  void destruidoDuranteAEspera_data() {
    QTest::addColumn<bool>("jaIniciado");
    QTest::newRow("while starting") << false;
    QTest::newRow("while waiting for the reply") << true;
  }

  void destruidoDuranteAEspera() {
    QFETCH(bool, jaIniciado);
    auto s = std::make_unique<ServicoDiagnosticos>(opcoesDeTeste());
    if (jaIniciado)
      QVERIFY(analisar(*s, QStringLiteral("eco:1")));
    auto calado = s->analisar(QStringLiteral("calar"), Linguagem::js, {});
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
    QTest::newRow("no script") << "node" << QStringLiteral("/nao/existe/server.cjs")
                               << ServicoDiagnosticos::mensagemSemScript;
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
    QTRY_COMPARE(s.indisponivel(), std::optional<QString>(mensagem));
    s.preparar();
    QCOMPARE(descrever(analisar(s, QStringLiteral("eco:1"))), QStringLiteral("indisponível"));
    QCOMPARE(s.indisponivel(), std::optional<QString>(mensagem));
    QCOMPARE(descrever(analisar(s, QStringLiteral("eco:1"))), QStringLiteral("indisponível"));
    QCOMPARE(s.proximoId(), 0);
    QCOMPARE(inicios(), 0);
  }

  void localizarScript_data() {
    QTest::addColumn<bool>("noPrograma");
    QTest::addColumn<bool>("typescriptNoPrograma");
    QTest::addColumn<bool>("naPastaAtual");
    QTest::addColumn<QString>("achado"); // "programa", "atual" or ""
    QTest::newRow("beside the program first") << true << true << true << "programa";
    QTest::newRow("then under the working directory") << false << false << true << "atual";
    QTest::newRow("a script without typescript is skipped") << true << false << true << "atual";
    QTest::newRow("none") << true << false << false << "";
  }

  void localizarScript() {
    QFETCH(bool, noPrograma);
    QFETCH(bool, typescriptNoPrograma);
    QFETCH(bool, naPastaAtual);
    QFETCH(QString, achado);
    QTemporaryDir programa, atual;
    const auto criar = [](const QString& pasta, bool comTypescript) {
      QVERIFY(QDir(pasta).mkpath(comTypescript ? QStringLiteral("node_modules/typescript")
                                               : QStringLiteral(".")));
      QFile f(QDir(pasta).filePath(QStringLiteral("server.cjs")));
      QVERIFY(f.open(QIODevice::WriteOnly));
    };
    const QString noProgramaPasta = programa.filePath(QStringLiteral("diagnosticos"));
    const QString naAtualPasta = atual.filePath(QStringLiteral("tools/diagnosticos"));
    if (noPrograma)
      criar(noProgramaPasta, typescriptNoPrograma);
    if (naPastaAtual)
      criar(naAtualPasta, true);
    const std::optional<QString> r = ServicoDiagnosticos::localizarScript(programa.path(), atual.path());
    const QString esperado = achado == QLatin1String("programa")
                                 ? noProgramaPasta + QStringLiteral("/server.cjs")
                             : achado == QLatin1String("atual") ? naAtualPasta + QStringLiteral("/server.cjs")
                                                                : QString();
    QCOMPARE(r.value_or(QString()), esperado);
  }

  // The real TypeScript server with the options chosen for exercises.
  void servidorReal_data() {
    QTest::addColumn<bool>("ts");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("usados");
    QTest::addColumn<QString>("diagnosticos");

    QTest::newRow("a starter ending in top-level await")
        << true
        << "async function f(): Promise<number> {\n  return 1;\n}\n\nconst v: number = await "
           "f();\nconsole.log(v);\n"
        << QStringList{"f"} << "";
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
    QTest::newRow("an exhaustive switch over a union")
        << true
        << "type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"quadrado\"; lado: number "
           "};\n\n"
           "function area(forma: Forma): number {\n  switch (forma.tipo) {\n    case \"circulo\":\n"
           "      return Math.PI * forma.raio * forma.raio;\n    case \"quadrado\":\n      return forma.lado "
           "* forma.lado;\n"
           "  }\n}\n"
        << QStringList{"area"} << "";
    QTest::newRow("names in usados are never unused")
        << false << "function somar(a, b) {\n  return a + b;\n}\n"
        << QStringList{"somar"} << "";
    QTest::newRow("other unused names are warnings")
        << true << "function somar(a: number, b: number): number {\n  const sobra = 1;\n  return a + b;\n}\n"
        << QStringList{"somar"} << "aviso 6133 2:9";
    QTest::newRow("type errors a learner should see")
        << true
        << "function f(x: number): number {\n  if (x > 1) return 1;\n  if (x <= 1) return 2;\n}\n"
           "const v: number = (3.14159).toFixed(2);\nconsole.log(f(1), v, naoExiste);\n"
        << QStringList{} << "erro 2366 1:24|erro 2322 5:7|erro 2304 6:22";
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
    QTest::newRow("no strict null checks in JavaScript")
        << false << "const achado = [1, 2].find((x) => x > 1);\nconsole.log(achado.toFixed(1));\n"
        << QStringList{} << "";
  }

  void servidorReal() {
    QFETCH(bool, ts);
    QFETCH(QString, texto);
    QFETCH(QStringList, usados);
    QFETCH(QString, diagnosticos);
    QCOMPARE(descrever(analisar(*_real, texto, ts ? Linguagem::ts : Linguagem::js, usados)), diagnosticos);
  }

  // Offsets count UTF-16 code units of the text, like QString indexes.
  void deslocamentosUtf16() {
    const QString texto = QStringLiteral("const s = \"😀é\";\nconst n: number = s;\nconsole.log(n);\n");
    const Resposta r = analisar(*_real, texto, Linguagem::ts);
    QVERIFY(r && r->size() == 1);
    const Diagnostico& d = r->front();
    QCOMPARE(texto.mid(d.inicio, d.fim - d.inicio), QStringLiteral("n"));
    QCOMPARE(d.inicio, texto.indexOf(QStringLiteral("n:")));
    QCOMPARE(d.linha, 2);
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
    QTest::newRow("lines added and removed above an error")
        << true << QStringList{erro, "\n\n" + erro, "\n" + erro}
        << QStringList{"erro 2322 1:7", "erro 2322 3:7", "erro 2322 2:7"};
    QTest::newRow("a letter added and removed inside a run of equal letters")
        << false
        << QStringList{"const aaa = 1;\nconsole.log(aaa);\n", "const aaaa = 1;\nconsole.log(aaa);\n",
                       "const aa = 1;\nconsole.log(aaa);\n"}
        << QStringList{"", "aviso 6133 1:7|erro 2552 2:13", "aviso 6133 1:7|erro 2304 2:13"};
    QTest::newRow("everything erased, then typed again")
        << true << QStringList{erro, "", "console.log(y);\n"}
        << QStringList{"erro 2322 1:7", "", "erro 2304 1:13"};
    QTest::newRow("a character outside the basic plane before the error")
        << true
        << QStringList{"const n: number = 1;\nconsole.log(n);\n",
                       "const s = \"😀\";\nconst n: number = s;\nconsole.log(n);\n"}
        << QStringList{"", "erro 2322 2:7"};
    QTest::newRow("a missing brace, then put back")
        << false
        << QStringList{"function f() {\n  return 1;\n\nconsole.log(f());\n",
                       "function f() {\n  return 1;\n}\nconsole.log(f());\n"}
        << QStringList{"erro 1005 5:1", ""};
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
    QTest::newRow("without XDG_CACHE_HOME, under ~/.cache") << "-"
                                                            << "{pasta}/casa"
                                                            << "casa/.cache/lumora/node-compile-cache";
    QTest::newRow("a relative XDG_CACHE_HOME is ignored") << "relativa"
                                                          << "{pasta}/casa"
                                                          << "casa/.cache/lumora/node-compile-cache";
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
    QFile arquivo(pasta.filePath(QStringLiteral("arquivo")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("fechada")));
    QVERIFY(
        QFile::setPermissions(pasta.filePath(QStringLiteral("fechada")), QFile::ReadOwner | QFile::ExeOwner));
    const auto emPasta = [&](QString t) { return t.replace(QStringLiteral("{pasta}"), pasta.path()); };
    const auto restaurar = qScopeGuard([antes = ambiente({"XDG_CACHE_HOME", "HOME"})] {
      for (const auto& [nome, valor] : antes)
        valor ? qputenv(nome, *valor) : qunsetenv(nome);
    });
    if (xdg == QLatin1String("-"))
      qunsetenv("XDG_CACHE_HOME");
    else
      qputenv("XDG_CACHE_HOME", emPasta(xdg).toLocal8Bit());
    qputenv("HOME", emPasta(casa).toLocal8Bit());

    // Plain starts, which are the ones that load the compiler.
    ServicoDiagnosticos s(OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s, std::nullopt});
    const QString texto = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
    if (cache != QLatin1String("?")) {
      QStringList escritos;
      for (QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
           it.hasNext();)
        escritos << QDir(pasta.path()).relativeFilePath(it.next());
      escritos.removeOne(QStringLiteral("arquivo"));
      QVERIFY2(cache.isEmpty()
                   ? escritos.isEmpty()
                   : !escritos.isEmpty() &&
                         escritos.filter(QRegularExpression(u'^' + QRegularExpression::escape(cache) + u'/'))
                                 .size() == escritos.size(),
               qPrintable(escritos.join(u' ')));
    }
    s.encerrar();
    QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
  }

  // A snapshot's name follows what it was made from: the script, the packages, the Node.js binary.
  void arquivoDoRetrato_data() {
    QTest::addColumn<QString>("mudanca"); // the file changed after the first name was taken
    QTest::addColumn<bool>("outro");      // the name must differ
    QTest::newRow("nothing changed") << "" << false;
    QTest::newRow("the script") << "server.cjs" << true;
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
    const auto escrever = [&](const QString& nome, const QByteArray& conteudo) {
      QVERIFY(d.mkpath(QFileInfo(d.filePath(nome)).path()));
      QFile f(d.filePath(nome));
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
      f.write(conteudo);
    };
    for (const char* nome : {"server.cjs", "node_modules/typescript/package.json",
                             "node_modules/@types/node/package.json", "node_modules/outro.txt", "node"})
      escrever(QLatin1String(nome), "1");
    const QString programa = d.filePath(QStringLiteral("node"));
    const QString script = d.filePath(QStringLiteral("server.cjs"));
    const auto antes = ::arquivoDoRetrato(programa, script, d.filePath(QStringLiteral("retratos")));
    QVERIFY(antes && antes->startsWith(d.filePath(QStringLiteral("retratos/servidor-"))));
    if (!mudanca.isEmpty())
      escrever(mudanca, "2");
    const auto depois = ::arquivoDoRetrato(programa, script, d.filePath(QStringLiteral("retratos")));
    QCOMPARE(depois != antes, outro);
    QCOMPARE(::arquivoDoRetrato(d.filePath(QStringLiteral("sem-node")), script, pasta.path()), std::nullopt);
  }

  // The first plain start makes a snapshot in the background; the next start comes from it and
  // answers the same. A damaged snapshot is dropped and the server started plainly.
  void retrato() {
    QTemporaryDir pasta;
    const QString texto = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    const OpcoesDiagnosticos opcoes{QStringLiteral("node"), caminhoDoServidor(), 60s, pasta.filePath("r")};
    const auto arquivo = ::arquivoDoRetrato(opcoes.programa, caminhoDoServidor(), pasta.filePath("r"));
    QVERIFY(arquivo);
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
      QVERIFY(!s.deRetrato());
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(*arquivo), 120000);
      QVERIFY(!s.gravandoRetrato());
    }
    QCOMPARE(QDir(pasta.filePath("r")).entryList(QDir::Files), QStringList{QFileInfo(*arquivo).fileName()});
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
      QCOMPARE(descrever(analisar(s, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
      QVERIFY(s.deRetrato());
      QVERIFY(!s.gravandoRetrato());
    }
    // Cut short, as by a full disk: Node crashes on it.
    QFile f(*arquivo);
    QVERIFY(f.resize(1 << 20));
    {
      ServicoDiagnosticos s(opcoes);
      QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
      QVERIFY(!s.deRetrato());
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
      QVERIFY(a.gravandoRetrato());
      QCOMPARE(descrever(analisar(b, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
      QVERIFY(!b.gravandoRetrato());
    }
    QCOMPARE(QDir(pasta.filePath("r")).entryList(QDir::Files), QStringList());
  }

  // A snapshot folder that cannot be made (a file stands where it should be) only costs speed.
  void retratoSemPasta() {
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("arquivo"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    ServicoDiagnosticos s(
        OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s, pasta.filePath("arquivo/r")});
    QCOMPARE(descrever(analisar(s, QStringLiteral("consol.log(1);\n"))), QStringLiteral("erro 2552 1:1"));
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
      QVERIFY(!QFileInfo::exists(*arquivo));
      QVERIFY(s.gravandoRetrato());
    }
    QCOMPARE(QDir(pasta.filePath("r")).entryList(QDir::Files), QStringList());
  }

  // The real server killed while it works on a request: the request gets an empty list at once
  // and the next one starts a new server.
  void servidorRealMorto() {
    // A plain start, so that the request is written before the server can answer it.
    ServicoDiagnosticos s(OpcoesDiagnosticos{QStringLiteral("node"), caminhoDoServidor(), 60s, std::nullopt});
    const QString texto = QStringLiteral("const x: number = \"a\";\nconsole.log(x);\n");
    auto pendente = s.analisar(texto, Linguagem::ts, {});
    QTest::qWait(50);
    s.encerrar();
    QCOMPARE(descrever(QCoro::waitFor(std::move(pendente))), QString());
    QCOMPARE(descrever(analisar(s, texto, Linguagem::ts)), QStringLiteral("erro 2322 1:7"));
    QCOMPARE(s.proximoId(), 2);
  }
};

QTEST_GUILESS_MAIN(TesteServicoDiagnosticos)
#include "teste_servico_diagnosticos.moc"
