#include "domain/catalogo/api/simulacao.h"

#include "domain/catalogo/api/dominios.h"

namespace api {

namespace {

// ORIGEM stands for the origin as a string literal; __BANCO__ for the database.
const char16_t textoPreambulo[] = uR"js(const __padrao = __BANCO__;
let __db = structuredClone(__padrao);
let __req = null;
globalThis.__apiReset = () => { __db = structuredClone(__padrao); __req = null; };
globalThis.__apiUltima = () => __req;
globalThis.fetch = async (url, op = {}) => {
  const u = new URL(String(url));
  const metodo = String(op.method || "GET").toUpperCase();
  __req = { metodo, caminho: u.pathname + u.search };
  if (op.body !== undefined && op.body !== null) {
    const h = op.headers || {};
    const tipo = typeof h.get === "function"
      ? h.get("content-type")
      : Object.entries(h).find(([k]) => k.toLowerCase() === "content-type")?.[1];
    const { id: _id, ...corpo } = typeof op.body === "string" ? JSON.parse(op.body) : op.body;
    __req.corpo = corpo;
    __req.json = /json/i.test(String(tipo || ""));
  }
  const resp = (status, dado) => ({
    ok: status >= 200 && status < 300,
    status,
    statusText: String(status),
    headers: new Headers({ "content-type": "application/json" }),
    json: async () => {
      if (dado === undefined) throw new SyntaxError("Unexpected end of JSON input (a resposta " + status + " não tem corpo)");
      return structuredClone(dado);
    },
    text: async () => (dado === undefined ? "" : JSON.stringify(dado)),
  });
  const [, recurso, id] = u.pathname.split("/");
  const lista = __db[recurso];
  if (u.origin !== ORIGEM || !lista) return resp(404, { erro: "rota não encontrada" });
  const i = id === undefined || id === "" ? -1 : lista.findIndex((x) => String(x.id) === id);
  switch (metodo) {
    case "GET":
      if (id === undefined || id === "") {
        return resp(200, lista.filter((x) => [...u.searchParams].every(([k, v]) => String(x[k]) === v)));
      }
      return i < 0 ? resp(404, { erro: "não encontrado" }) : resp(200, lista[i]);
    case "POST": {
      const novo = { ...__req.corpo, id: lista.reduce((m, x) => Math.max(m, x.id), 0) + 1 };
      lista.push(novo);
      return resp(201, novo);
    }
    case "PUT":
      if (i < 0) return resp(404, { erro: "não encontrado" });
      lista[i] = { ...__req.corpo, id: lista[i].id };
      return resp(200, lista[i]);
    case "DELETE":
      if (i < 0) return resp(404, { erro: "não encontrado" });
      lista.splice(i, 1);
      return resp(204, undefined);
  }
  return resp(405, { erro: "método não permitido" });
};
)js";

} // namespace

QString origem() {
  return QStringLiteral("https://api.lumora.invalid");
}

QString _inicio(const QString& codigo) {
  return QStringLiteral("const API = ") + textoJson(origem()) + QStringLiteral(";\n\n") + codigo;
}

QString _preambuloApi(const Valor& banco) {
  static const QString modelo =
      QString::fromUtf16(textoPreambulo).replace(QStringLiteral("ORIGEM"), textoJson(origem()));
  QString r = modelo;
  const QString marca = QStringLiteral("__BANCO__");
  return r.replace(r.indexOf(marca), marca.size(), json(banco));
}

Valor _req(const QString& metodo, const QString& caminho, const std::optional<Valor>& corpo) {
  Valor r = Valor::mapa({{"metodo", metodo}, {"caminho", caminho}});
  if (corpo) {
    r.definir(QStringLiteral("corpo"), *corpo);
    r.definir(QStringLiteral("json"), true);
  }
  return r;
}

Teste _testeApi(const QString& expr, const Valor& resultado, const Valor& requisicao, bool oculto) {
  return Teste{QStringLiteral("(async () => { __apiReset(); const r = await (") + expr +
                   QStringLiteral("); return { resultado: r === undefined ? null : r, requisicao: "
                                  "__apiUltima() }; })()"),
               Valor::mapa({{"resultado", resultado}, {"requisicao", requisicao}}), oculto,
               QStringLiteral("await ") + expr, false};
}

QString inicialAssincrono(const QString& nome, const QString& parametros, const QString& argumentos) {
  return QStringLiteral("async function %1(%2) {\n  // seu código\n}\n\nconsole.log(await %1(%3));\n")
      .arg(nome, parametros, argumentos);
}

Variacao variacaoFetch(const Dominio& d, const QString& nome, const QString& enunciado,
                       const QString& inicial, const QString& dica, const QString& solucao,
                       const std::vector<CasoFetch>& casos) {
  std::vector<Teste> testes;
  for (size_t i = 0; i < casos.size(); ++i)
    testes.push_back(_testeApi(casos[i].expr, casos[i].resultado, casos[i].requisicao, i > 0));
  return Variacao{
      nome, enunciado, _inicio(inicial), dica, _inicio(solucao), testes, _preambuloApi(d.banco())};
}

} // namespace api
