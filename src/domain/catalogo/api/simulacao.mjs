// The simulated REST API of the fetch exercises, imported by Node.js before the learner's code in
// place of the global fetch. simulacao.cpp fills in the API's origin and its initial data.
const __padrao = __BANCO__;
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
