// The simulated REST API of the fetch exercises, imported by Node.js before the learner's code in
// place of the global fetch. It takes what a real fetch takes and answers as a server would;
// simulacao.cpp fills in the API's origin and its initial data.
const __padrao = __BANCO__;
let __db = structuredClone(__padrao);
let __req = null;
globalThis.__apiReset = () => { __db = structuredClone(__padrao); __req = null; };
globalThis.__apiUltima = () => __req;

// A real response, under the name a learner's code and the step-by-step view see for one; reading
// the body of one that has none says why.
class Response extends globalThis.Response {
  async json() {
    if (this.body === null) throw new SyntaxError("Unexpected end of JSON input (a resposta " + this.status + " não tem corpo)");
    return super.json();
  }
}

globalThis.fetch = async (entrada, opcoes) => {
  // The request as a real fetch builds it: the input a URL, a text or a Request; the headers a
  // Headers, an object or a list of pairs; a body that is not text turned into its text form (an
  // object becomes "[object Object]").
  const pedido = new Request(entrada, opcoes);
  const u = new URL(pedido.url);
  const metodo = pedido.method;
  __req = { metodo, caminho: u.pathname + u.search };
  let corpo;
  let corpoInvalido = false;
  if (pedido.body !== null) {
    const texto = await pedido.text();
    try {
      const dado = JSON.parse(texto);
      if (dado === null || typeof dado !== "object" || Array.isArray(dado)) throw new TypeError("não é um objeto");
      const { id: _id, ...resto } = dado;
      corpo = resto;
    } catch {
      corpoInvalido = true;
    }
    // What was really sent is recorded, so a failed test shows it.
    __req.corpo = corpoInvalido ? texto : corpo;
    __req.json = /json/i.test(pedido.headers.get("content-type") || "");
  }
  const resp = (status, dado) => {
    const r = new Response(dado === undefined ? null : JSON.stringify(dado), {
      status,
      statusText: String(status),
      headers: { "content-type": "application/json" },
    });
    Object.defineProperty(r, "url", { value: pedido.url });
    return r;
  };
  const [, recurso, id] = u.pathname.split("/");
  const lista = __db[recurso];
  if (u.origin !== ORIGEM || !lista) return resp(404, { erro: "rota não encontrada" });
  const i = id === undefined || id === "" ? -1 : lista.findIndex((x) => String(x.id) === id);
  const semCorpo = () =>
    resp(400, { erro: corpoInvalido ? "o corpo não é um objeto JSON: envie JSON.stringify(dados)" : "faltou o corpo JSON" });
  switch (metodo) {
    case "GET":
      if (id === undefined || id === "") {
        return resp(200, lista.filter((x) => [...u.searchParams].every(([k, v]) => String(x[k]) === v)));
      }
      return i < 0 ? resp(404, { erro: "não encontrado" }) : resp(200, lista[i]);
    case "POST": {
      if (corpo === undefined) return semCorpo();
      const novo = { ...corpo, id: lista.reduce((m, x) => Math.max(m, x.id), 0) + 1 };
      lista.push(novo);
      return resp(201, novo);
    }
    case "PUT":
      if (i < 0) return resp(404, { erro: "não encontrado" });
      if (corpo === undefined) return semCorpo();
      lista[i] = { ...corpo, id: lista[i].id };
      return resp(200, lista[i]);
    case "DELETE":
      if (i < 0) return resp(404, { erro: "não encontrado" });
      lista.splice(i, 1);
      return resp(204, undefined);
  }
  return resp(405, { erro: "método não permitido" });
};
