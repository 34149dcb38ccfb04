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
  QString base;
  QList<std::pair<QString, QString>> trocas;
};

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
  QStringList linhas;
  for (const LinhaTerminal& l : v.terminal)
    linhas << l.texto;
  for (const TesteNaTela& t : v.avaliacao.testes)
    if (t.recebido)
      linhas << QStringLiteral("recebido: ") + *t.recebido;
  return linhas.join(u'\n');
}

} // namespace

Q_DECLARE_METATYPE(Codigo)
Q_DECLARE_METATYPE(Verificador)

// Code written in ordinary but unexpected ways, validated as the training screen validates it:
// the real Node.js 22 runner and the real diagnostics server. Right code passes, wrong code fails,
// and what the learner reads says what happened.
class TesteVeredictos : public QObject {
  Q_OBJECT

  NodeRunner _runner;
  std::unique_ptr<ServicoDiagnosticos> _real;

  static QString servidor() {
    return qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs");
  }

private Q_SLOTS:
  void initTestCase() {
    _real =
        std::make_unique<ServicoDiagnosticos>(OpcoesDiagnosticos{QStringLiteral("node"), servidor(), 60s});
  }

  void validar_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<Codigo>("codigo");
    QTest::addColumn<Verificador>("verificador");
    QTest::addColumn<QString>("versaoNode");
    QTest::addColumn<int>("passaram"); // -1: all of them
    QTest::addColumn<QStringList>("vistos");
    QTest::addColumn<QStringList>("ausentes");

    const auto linha = [](const char* nome, const char* id, Codigo codigo, int passaram,
                          QStringList vistos = {}, QStringList ausentes = {},
                          Verificador verificador = Verificador::real, QString versao = {}) {
      QTest::newRow(nome) << QString::fromLatin1(id) << codigo << verificador << versao << passaram << vistos
                          << ausentes;
    };
    const QStringList semVazamento{QStringLiteral("@@LUMORA_RESULT@@"), QStringLiteral("node:internal"),
                                   QStringLiteral("Tempo esgotado")};

    // Right code that was graded as failing.
    linha("a server left listening after the tests", "api-http",
          {QStringLiteral("SOLUCAO\ncriarServidor().listen(0);\n"), {}}, -1, {NodeRunner::avisoContinuou},
          semVazamento);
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
    linha("CommonJS: exports, __filename and __dirname", "while-digitos",
          {QStringLiteral("SOLUCAO\nexports.NOME = NOME;\nconsole.log(__filename.endsWith(\".mjs\"), "
                          "require(\"node:path\").dirname(__filename) === __dirname);\n"),
           {}},
          -1, {QStringLiteral("true true")});
    linha("output through a format string", "tabuada",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("console.log(n + \" x \" + i + \" = \" + n * i);"),
             QStringLiteral("console.log(\"%d x %d = %d\", n, i, n * i);")}}},
          -1);
    linha("output through console.log taken apart", "tabuada",
          {QStringLiteral("const { log } = console;\nSOLUCAO"),
           {{QStringLiteral("console.log(n + "), QStringLiteral("log(n + ")}}},
          -1);
    linha("output through process.stdout.write", "tabuada",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("console.log(n + \" x \" + i + \" = \" + n * i);"),
             QStringLiteral("process.stdout.write(`${n} x ${i} = ${n * i}\\n`);")}}},
          -1);
    linha(
        "output with one more empty line at the end", "tabuada",
        {QStringLiteral("SOLUCAO"), {{QStringLiteral("  }\n}"), QStringLiteral("  }\n  console.log();\n}")}}},
        -1);
    linha("TypeScript that Node 22 runs: Object.groupBy", "ts-genericos",
          {QStringLiteral(
               "SOLUCAO\nconsole.log(Object.groupBy([1, 2, 3], (n) => (n % 2 ? \"ímpar\" : \"par\")));\n"),
           {}},
          -1, {}, {QStringLiteral("TS2550")});

    // Wrong code that passed, and misleading messages.
    linha("a type check that times out is said", "ts-genericos", {QStringLiteral("SOLUCAO"), {}}, -1,
          {QStringLiteral("os tipos não foram verificados: a verificação passou de")}, {},
          Verificador::lento);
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
    linha("a missing brace is reported at the learner's own line", "while-digitos",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("  return total;\n}\n"), QStringLiteral("  return total;\n")}}},
          0, {QStringLiteral("SyntaxError: Unexpected end of input (NOME.js:"), QStringLiteral("NOME.js:")},
          {QStringLiteral("Unexpected reserved word")});
    linha("a Map is shown as Node shows it", "while-digitos",
          {QStringLiteral("SOLUCAO\nNOME = () => new Map([[\"a\", 1]]);\n"), {}}, 0,
          {QStringLiteral("recebido: Map(1) { 'a' => 1 }  ← um Map não vira JSON")},
          {QStringLiteral("recebido: {}")});
    linha("a BigInt is a value, not a throw", "while-digitos",
          {QStringLiteral("SOLUCAO\nNOME = () => 10n;\n"), {}}, 0,
          {QStringLiteral("recebido: 10n  ← isso é um BigInt")}, {QStringLiteral("serialize")});
    linha("a function is shown as a function", "while-digitos",
          {QStringLiteral("SOLUCAO\nNOME = () => NOME;\n"), {}}, 0,
          {QStringLiteral("recebido: [Function: NOME]  ← isso é uma função")},
          {QStringLiteral("recebido: undefined")});
    linha("a no-break space is shown", "map-precos",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("`R$ ${v.toFixed(2).replace(\".\", \",\")}`"),
             QStringLiteral(
                 "new Intl.NumberFormat(\"pt-BR\", { style: \"currency\", currency: \"BRL\" }).format(v)")}}},
          0, {QStringLiteral("\"R$\\u00a0")});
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
    linha("fetch: a Request as input", "fetch-post",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("await fetch(`"), QStringLiteral("await fetch(new Request(`")},
            {QStringLiteral("  });\n  return"), QStringLiteral("  }));\n  return")}}},
          -1);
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
    linha("api-rotas: no method check on the item path", "api-rotas",
          {QStringLiteral("SOLUCAO"),
           {{QStringLiteral("if (req.metodo !== \"GET\") return"),
             QStringLiteral("if (req.metodo !== \"GET\" && id === undefined) return")}}},
          5);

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
    linha("an await outside async", "while-digitos",
          {QStringLiteral("SOLUCAO\nfunction esperar() {\n  await NOME(1);\n}\n"), {}}, 0,
          {QStringLiteral("SyntaxError: Unexpected reserved word (NOME.js:"),
           QStringLiteral("  dica: `await` só pode ser usado")},
          semVazamento);
  }

  void validar() {
    QFETCH(QString, id);
    QFETCH(Codigo, codigo);
    QFETCH(Verificador, verificador);
    QFETCH(QString, versaoNode);
    QFETCH(int, passaram);
    QFETCH(QStringList, vistos);
    QFETCH(QStringList, ausentes);

    Aleatorio fonte(1);
    const Conceito* c = conceitoPorId(id);
    QVERIFY(c);
    const Variacao v = c->gerar(fonte);
    const QString texto = montar(codigo, v);
    QVERIFY2(!texto.startsWith(QLatin1String("/*")), qPrintable(texto));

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
    const int esperados = passaram < 0 ? static_cast<int>(v.testes.size()) : passaram;
    QVERIFY2(
        r.avaliacao.passaram == esperados,
        qPrintable(
            QStringLiteral("%1 de %2 passaram\n%3").arg(r.avaliacao.passaram).arg(esperados).arg(visto)));
    for (QString t : vistos)
      QVERIFY2(visto.contains(t.replace(QStringLiteral("NOME"), v.funcao)), qPrintable(t + u'\n' + visto));
    for (const QString& t : ausentes)
      QVERIFY2(!visto.contains(t), qPrintable(t + u'\n' + visto));
  }
};

QTEST_GUILESS_MAIN(TesteVeredictos)
#include "teste_veredictos.moc"
