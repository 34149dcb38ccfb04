/*
 * Holds a fixed table of reference exercises, each pairing the text and starting code shown to a
 * user with a JavaScript expression that exercises a solution and the JSON expected from it. The
 * entries whose ids begin with fetch, and ts-fetch-tipado, check two things at once: the value the
 * solution returns and the last request it made. The api entries instead check what the user's own
 * router, in-memory API or HTTP server answers. Nothing is computed here; the single function
 * hands out the table, and its strings are exact reference values down to spaces and key order.
 */
#include "fixacoes.h"

// Generated once from the catalogue after checking every text against the exercise templates; a
// change here means a variant changed for users with the same seed.
const std::vector<Fixacao>& fixacoes() {
  // Built once, on the first call. Adjacent literals are joined with nothing between them, so a
  // source line break adds no character: "Ler " followed by "RFC" gives "Ler RFC", and losing that
  // trailing space would change the text. In fetch-get the expression resets the fake API, calls
  // buscarUsuario(4) and expects Davi's item plus a GET to /usuarios/4, so a right answer fetched
  // by another path does not match. An undefined result becomes null, since JSON has no undefined.
  // Requests with a body, such as fetch-post, also expect corpo and json true.
  static const std::vector<Fixacao> todas{
      {"fetch-get", 7,
       "A API em `https://api.lumora.invalid` responde `GET /usuarios/:id` com o JSON do item, ou status "
       "404. Escreva `async buscarUsuario(id)`, que retorna o item, ou `null` quando a resposta não for ok.",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "async function buscarUsuario(id) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(await buscarUsuario(1));\n",
       "(async () => { __apiReset(); const r = await (buscarUsuario(4)); return { resultado: r === undefined "
       "? null : r, requisicao: __apiUltima() }; })()",
       "{\"resultado\":{\"id\":4,\"nome\":\"Davi\",\"cidade\":\"natal\"},\"requisicao\":{\"metodo\":\"GET\","
       "\"caminho\":\"/usuarios/4\"}}",
       "await buscarUsuario(4)"},
      {"fetch-query", 1,
       "`GET /produtos?categoria=valor` devolve só os itens com aquele `categoria`. Escreva `async "
       "nomesPorCategoria(categoria)`, que retorna um array só com o `nome` de cada item encontrado.",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "async function nomesPorCategoria(categoria) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(await nomesPorCategoria(\"video\"));\n",
       "(async () => { __apiReset(); const r = await (nomesPorCategoria(\"video\")); return { resultado: r "
       "=== undefined ? null : r, requisicao: __apiUltima() }; })()",
       "{\"resultado\":[\"Webcam\"],\"requisicao\":{\"metodo\":\"GET\",\"caminho\":\"/"
       "produtos?categoria=video\"}}",
       "await nomesPorCategoria(\"video\")"},
      {"fetch-post", 2,
       "`POST /tarefas` com um corpo JSON cria o item e responde 201 com ele já com `id`. Escreva `async "
       "criarTarefa(dados)`, que envia `dados` como JSON (com o cabeçalho `Content-Type: application/json`) "
       "e retorna o item criado.",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "async function criarTarefa(dados) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(await criarTarefa({\"titulo\":\"Ler RFC\",\"feita\":false,\"prioridade\":\"media\"}));\n",
       "(async () => { __apiReset(); const r = await (criarTarefa({\"titulo\":\"Ler "
       "RFC\",\"feita\":false,\"prioridade\":\"media\"})); return { resultado: r === undefined ? null : r, "
       "requisicao: __apiUltima() }; })()",
       "{\"resultado\":{\"titulo\":\"Ler "
       "RFC\",\"feita\":false,\"prioridade\":\"media\",\"id\":6},\"requisicao\":{\"metodo\":\"POST\","
       "\"caminho\":\"/tarefas\",\"corpo\":{\"titulo\":\"Ler "
       "RFC\",\"feita\":false,\"prioridade\":\"media\"},\"json\":true}}",
       "await criarTarefa({\"titulo\":\"Ler RFC\",\"feita\":false,\"prioridade\":\"media\"})"},
      {"fetch-put", 7,
       "`PUT /usuarios/:id` troca o item inteiro pelo corpo JSON enviado e responde 200 com o item "
       "atualizado (ou 404 se o id não existir). Escreva `async atualizarUsuario(id, dados)`, que retorna o "
       "item atualizado ou `null`.",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "async function atualizarUsuario(id, dados) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(await atualizarUsuario(1, {\"nome\":\"Lia\",\"cidade\":\"natal\"}));\n",
       "(async () => { __apiReset(); const r = await (atualizarUsuario(4, "
       "{\"nome\":\"Lia\",\"cidade\":\"natal\"})); return { resultado: r === undefined ? null : r, "
       "requisicao: __apiUltima() }; })()",
       "{\"resultado\":{\"nome\":\"Lia\",\"cidade\":\"natal\",\"id\":4},\"requisicao\":{\"metodo\":\"PUT\","
       "\"caminho\":\"/usuarios/4\",\"corpo\":{\"nome\":\"Lia\",\"cidade\":\"natal\"},\"json\":true}}",
       "await atualizarUsuario(4, {\"nome\":\"Lia\",\"cidade\":\"natal\"})"},
      {"fetch-delete", 1,
       "`DELETE /produtos/:id` apaga o item e responde 204, sem corpo (ou 404 se não existir). Escreva "
       "`async removerProduto(id)`, que retorna `true` se apagou e `false` se não.",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "async function removerProduto(id) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(await removerProduto(2));\n",
       "(async () => { __apiReset(); const r = await (removerProduto(4)); return { resultado: r === "
       "undefined ? null : r, requisicao: __apiUltima() }; })()",
       "{\"resultado\":true,\"requisicao\":{\"metodo\":\"DELETE\",\"caminho\":\"/produtos/4\"}}",
       "await removerProduto(4)"},
      {"fetch-get-put", 2,
       "Escreva `async renomearTarefa(id, novoTitulo)`: busque o item com `GET`, troque só o `titulo` e "
       "salve com `PUT` mandando o item completo. Retorne o item salvo, ou `null` se o GET der 404 (nesse "
       "caso, sem fazer o PUT).",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "async function renomearTarefa(id, novoTitulo) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(await renomearTarefa(1, \"Novo nome\"));\n",
       "(async () => { __apiReset(); const r = await (renomearTarefa(5, \"Novo nome\")); return { resultado: "
       "r === undefined ? null : r, requisicao: __apiUltima() }; })()",
       "{\"resultado\":{\"id\":5,\"titulo\":\"Novo "
       "nome\",\"feita\":true,\"prioridade\":\"media\"},\"requisicao\":{\"metodo\":\"PUT\",\"caminho\":\"/"
       "tarefas/5\",\"corpo\":{\"titulo\":\"Novo "
       "nome\",\"feita\":true,\"prioridade\":\"media\"},\"json\":true}}",
       "await renomearTarefa(5, \"Novo nome\")"},
      {"ts-fetch-tipado", 7,
       "`GET /usuarios` devolve todos os itens. Implemente `async listarUsuarios(limite: number): "
       "Promise<Usuario[]>`, que retorna só os `limite` primeiros, com o tipo de retorno declarado.",
       "const API = \"https://api.lumora.invalid\";\n"
       "\n"
       "interface Usuario {\n"
       "  id: number;\n"
       "  nome: string;\n"
       "  cidade: string;\n"
       "}\n"
       "\n"
       "async function listarUsuarios(limite: number): Promise<Usuario[]> {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "const lista: Usuario[] = await listarUsuarios(2);\n"
       "console.log(lista);\n",
       "(async () => { __apiReset(); const r = await (listarUsuarios(3)); return { resultado: r === "
       "undefined ? null : r, requisicao: __apiUltima() }; })()",
       "{\"resultado\":[{\"id\":1,\"nome\":\"Ana\",\"cidade\":\"recife\"},{\"id\":2,\"nome\":\"Caio\","
       "\"cidade\":\"santos\"},{\"id\":3,\"nome\":\"Bia\",\"cidade\":\"recife\"}],\"requisicao\":{\"metodo\":"
       "\"GET\",\"caminho\":\"/usuarios\"}}",
       "await listarUsuarios(3)"},
      {"api-rotas", 1,
       "Desenvolva o roteador da API: `responder(req, produtos)` recebe `{ metodo, caminho }` e o array de "
       "itens, e retorna `{ status, corpo }`. `GET /produtos` → 200 com a lista; `GET /produtos/:id` → 200 "
       "com o item ou 404 `{ erro: \"não encontrado\" }`. Outro caminho → 404 `{ erro: \"rota não "
       "encontrada\" }`; caminho certo com outro método → 405 `{ erro: \"método não permitido\" }`.",
       "const produtos = "
       "[{\"id\":1,\"nome\":\"Teclado\",\"preco\":150,\"categoria\":\"periferico\"},{\"id\":2,\"nome\":"
       "\"Monitor\",\"preco\":900,\"categoria\":\"tela\"},{\"id\":3,\"nome\":\"Mouse\",\"preco\":80,"
       "\"categoria\":\"periferico\"}];\n"
       "\n"
       "function responder(req, produtos) {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "console.log(responder({ metodo: \"GET\", caminho: \"/produtos/1\" }, produtos));\n",
       "responder({ metodo: \"GET\", caminho: \"/produtos/2\" }, "
       "[{\"id\":1,\"nome\":\"Teclado\",\"preco\":150,\"categoria\":\"periferico\"},{\"id\":2,\"nome\":"
       "\"Monitor\",\"preco\":900,\"categoria\":\"tela\"},{\"id\":3,\"nome\":\"Mouse\",\"preco\":80,"
       "\"categoria\":\"periferico\"}])",
       "{\"status\":200,\"corpo\":{\"id\":2,\"nome\":\"Monitor\",\"preco\":900,\"categoria\":\"tela\"}}",
       "responder({ metodo: \"GET\", caminho: \"/produtos/2\" }, produtos)"},
      {"api-crud", 7,
       "Desenvolva uma API REST em memória: `criarApi()` retorna uma função `api(req)` que recebe `{ metodo, "
       "caminho, corpo }` e retorna `{ status, corpo }`, guardando os usuarios numa lista que começa vazia. "
       "`POST /usuarios` → 201 com o item e um `id` novo (1, 2, 3…, nunca reaproveitado), ou 400 `{ erro: "
       "\"nome é obrigatório\" }` se faltar `nome`. `GET /usuarios` → 200 com a lista; `GET /usuarios/:id` → "
       "200 ou 404. `PUT /usuarios/:id` → 200 com `{ ...corpo, id }` ou 404. `DELETE /usuarios/:id` → 204 "
       "com corpo `null`, ou 404. Todo 404 tem corpo `{ erro: \"não encontrado\" }`.",
       "function criarApi() {\n"
       "  // seu código\n"
       "}\n"
       "\n"
       "const api = criarApi();\n"
       "console.log(api({ metodo: \"POST\", caminho: \"/usuarios\", corpo: "
       "{\"nome\":\"Nina\",\"cidade\":\"recife\"} }));\n"
       "console.log(api({ metodo: \"GET\", caminho: \"/usuarios\" }));\n",
       "(() => { const api = criarApi();  return api({ metodo: \"POST\", caminho: \"/usuarios\", corpo: "
       "{\"nome\":\"Nina\",\"cidade\":\"recife\"} }); })()",
       "{\"status\":201,\"corpo\":{\"nome\":\"Nina\",\"cidade\":\"recife\",\"id\":1}}",
       "criar: api({ metodo: \"POST\", caminho: \"/usuarios\", corpo: "
       "{\"nome\":\"Nina\",\"cidade\":\"recife\"} })"},
      {"api-http", 3,
       "Desenvolva um servidor HTTP de verdade com `node:http`. `criarServidor()` retorna o servidor (sem "
       "chamar `listen`; o teste faz isso). Todas as respostas são JSON com `Content-Type: "
       "application/json`. `GET /ping` → 200 `{ status: \"ok\" }`. `GET /saudacao?nome=X` → 200 `{ mensagem: "
       "\"Olá, X!\" }` (sem `nome`, use \"visitante\"). Qualquer outra rota → 404 `{ erro: \"rota não "
       "encontrada\" }`.",
       "import http from \"node:http\";\n"
       "\n"
       "function criarServidor() {\n"
       "  return http.createServer((req, res) => {\n"
       "    // seu código\n"
       "  });\n"
       "}\n"
       "\n"
       "// Para testar no navegador: criarServidor().listen(3000);\n",
       "(async () => { const s = criarServidor(); await new Promise((ok) => s.listen(0, \"127.0.0.1\", ok)); "
       "try { const r = await fetch(`http://127.0.0.1:${s.address().port}/ping`, { signal: "
       "AbortSignal.timeout(1000) }); return { status: r.status, json: (r.headers.get(\"content-type\") || "
       "\"\").includes(\"json\"), corpo: await r.json() }; } finally { s.closeAllConnections?.(); s.close(); "
       "} })()",
       "{\"status\":200,\"json\":true,\"corpo\":{\"status\":\"ok\"}}", "GET /ping"},
  };
  // The reference points to a function-local static, so it stays valid until the program ends and
  // callers need no copy; const keeps them from altering the shared entries. The order is the one
  // written above. Expected values rely on a fresh start for each expression: api-crud calls
  // criarApi itself, so its first POST gets id 1, and api-http listens on port 0, which lets the
  // system pick a free port, gives up on the request after 1000 ms and closes the server in
  // finally, even when the request fails.
  return todas;
}
