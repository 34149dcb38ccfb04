#include "domain/catalogo/api/api.h"
#include "domain/construtores.h"

namespace {

using namespace api;

// Where the tests' servers listen and what the exercise's URL parsing is based on: the IPv4
// loopback address, so the user's server is never reachable from outside the machine.
const char local[] = "http://127.0.0.1";

// A route that never answers fails its own test after this long, so the other routes still
// report, instead of the whole run stalling until the runner's time limit. Well above the
// slowest answer seen on a loaded machine (the first request, about 0.2 s).
const char esperaMs[] = "1000";

// One test: start the user's server on a free loopback port, make one real GET, report status,
// whether the content type is JSON, and the parsed body; the server is closed whatever happens.
QString chamada(const QString& caminho) {
  return QStringLiteral(
             "(async () => { const s = criarServidor(); await new Promise((ok) => s.listen(0, "
             "\"127.0.0.1\", ok)); try { const r = await fetch(`%1:${s.address().port}%2`, { signal: "
             "AbortSignal.timeout(%3) }); return { status: r.status, json: (r.headers.get(\"content-type\") "
             "|| \"\").includes(\"json\"), corpo: await r.json() }; } finally { "
             "s.closeAllConnections?.(); s.close(); } })()")
      .arg(QString::fromLatin1(local), caminho, QString::fromLatin1(esperaMs));
}

Valor resposta(qint64 status, Valor corpo) {
  return Valor::mapa({{"status", status}, {"json", true}, {"corpo", std::move(corpo)}});
}

Variacao gerar(Aleatorio& a) {
  const QString saude = escolher(a, {"/saude", "/status", "/ping"});
  const QString ola = escolher(a, {"/ola", "/saudacao", "/oi"});
  const QString padrao = escolher(a, {"mundo", "dev", "visitante"});
  const QString nome = escolher(a, {"Ana", "Caio", "Bia"});
  const QString fora = escolher(a, {"/nada", "/usuarios", "/admin"});

  const auto mensagem = [](const QString& quem) {
    return Valor::mapa({{"mensagem", QStringLiteral("Olá, ") + quem + u'!'}});
  };
  const std::pair<QString, Valor> rotas[] = {
      {saude, resposta(200, Valor::mapa({{"status", "ok"}}))},
      {ola + QStringLiteral("?nome=") + nome, resposta(200, mensagem(nome))},
      {ola, resposta(200, mensagem(padrao))},
      {fora, resposta(404, Valor::mapa({{"erro", "rota não encontrada"}}))},
  };
  std::vector<CasoRotulado> casos;
  for (const auto& [caminho, esperado] : rotas)
    casos.push_back({chamada(caminho), QStringLiteral("GET ") + caminho, esperado});

  Variacao v;
  v.funcao = QStringLiteral("criarServidor");
  v.enunciado =
      QStringLiteral(
          "Desenvolva um servidor HTTP de verdade com `node:http`. `criarServidor()` retorna o servidor "
          "(sem chamar `listen`; o teste faz isso). Todas as respostas são JSON com `Content-Type: "
          "application/json`. `GET %1` → 200 `{ status: \"ok\" }`. `GET %2?nome=X` → 200 `{ mensagem: "
          "\"Olá, X!\" }` (sem `nome`, use \"%3\"). Qualquer outra rota → 404 `{ erro: \"rota não "
          "encontrada\" }`.")
          .arg(saude, ola, padrao);
  v.codigoInicial = QStringLiteral("import http from \"node:http\";\n"
                                   "\n"
                                   "function criarServidor() {\n"
                                   "  return http.createServer((req, res) => {\n"
                                   "    // seu código\n"
                                   "  });\n"
                                   "}\n"
                                   "\n"
                                   "// Para testar no navegador: criarServidor().listen(3000);\n");
  v.dica = QStringLiteral(
               "`req.url` traz caminho e query: `const url = new URL(req.url, \"%1\")`, aí `url.pathname` "
               "e `url.searchParams.get(\"nome\")`. Para responder: `res.writeHead(200, { "
               "\"Content-Type\": \"application/json\" })` e `res.end(JSON.stringify(corpo))`.")
               .arg(QString::fromLatin1(local));
  v.solucao = QStringLiteral("import http from \"node:http\";\n"
                             "\n"
                             "function criarServidor() {\n"
                             "  return http.createServer((req, res) => {\n"
                             "    const url = new URL(req.url, \"%1\");\n"
                             "    const enviar = (status, corpo) => {\n"
                             "      res.writeHead(status, { \"Content-Type\": \"application/json\" });\n"
                             "      res.end(JSON.stringify(corpo));\n"
                             "    };\n"
                             "    if (req.method === \"GET\" && url.pathname === \"%2\") return enviar(200, "
                             "{ status: \"ok\" });\n"
                             "    if (req.method === \"GET\" && url.pathname === \"%3\") {\n"
                             "      const nome = url.searchParams.get(\"nome\") ?? \"%4\";\n"
                             "      return enviar(200, { mensagem: `Olá, ${nome}!` });\n"
                             "    }\n"
                             "    enviar(404, { erro: \"rota não encontrada\" });\n"
                             "  });\n"
                             "}\n")
                  .arg(QString::fromLatin1(local), saude, ola, padrao);
  v.testes = testesRotulados(casos);
  return v;
}

} // namespace

Conceito conceitoApiHttp() {
  return conceitoApi("api-http", "API: servidor node:http", Nivel::avancado, Linguagem::js,
                     {QStringLiteral("api-rotas")}, gerar);
}
