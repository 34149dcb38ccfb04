"use strict";
// Lumora's diagnostics server: a long-lived TypeScript language service that reads one JSON
// request per line on stdin ({"id","lang","texto","usados"}, and "restricoes", the statement's
// rules checked by restricoes.cjs) and answers each with one line
// {"id","diagnosticos":[{"inicio","fim","linha","coluna","mensagem","severidade","codigo"}]}.
// Offsets are UTF-16 code units into "texto"; lines and columns count from 1.

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const v8 = require("node:v8");

const pasta = __dirname;

// Started as `node --snapshot-blob <arquivo> --build-snapshot server.cjs`, this script prepares
// everything a first analysis needs (the compiler loaded, the libraries parsed and bound, both
// languages checked once) and Node saves that heap; `node --snapshot-blob <arquivo>` then starts
// from it, ready to answer, in a fraction of the time a plain start takes.
const gravandoRetrato = v8.startupSnapshot?.isBuildingSnapshot?.() ?? false;

// The user's cache folder as the XDG base directories define it: $XDG_CACHE_HOME when it is an
// absolute path, ~/.cache otherwise. Node runs what it finds there, so the folder must be the
// user's alone: made 0700, and one of another owner or that others may write to is removed and made
// again, or else not used.
function pastaDeCache() {
  const xdg = process.env.XDG_CACHE_HOME;
  const base = xdg && path.isAbsolute(xdg) ? xdg : path.join(os.homedir(), ".cache");
  const pastaCache = path.join(base, "lumora", "node-compile-cache");
  const propria = () => {
    const s = fs.lstatSync(pastaCache);
    return s.isDirectory() && s.uid === process.getuid() && (s.mode & 0o022) === 0;
  };
  fs.mkdirSync(pastaCache, { recursive: true, mode: 0o700 });
  if (!propria()) {
    fs.rmSync(pastaCache, { recursive: true, force: true });
    fs.mkdirSync(pastaCache, { mode: 0o700 });
    if (!propria()) throw new Error(`${pastaCache} não é só do usuário`);
  }
  fs.chmodSync(pastaCache, 0o700);
  return pastaCache;
}

// Node keeps the compiled compiler (megabytes of JavaScript) in that folder, so every start after
// the first skips compiling it. A folder that cannot be created or written only costs that time.
function carregarComCache() {
  const modulo = require("node:module");
  try {
    modulo.enableCompileCache?.(pastaDeCache());
  } catch {
    // no home folder, or no cache folder of the user's own: compile as usual
  }
  const carregado = require("typescript");
  // Written now rather than at exit: the client ends the server with a kill.
  try {
    modulo.flushCompileCache?.();
  } catch {
    // an unwritable cache only costs the next start its speed
  }
  return carregado;
}

// While a snapshot is made, require() knows only Node's own modules: the compiler and the modules
// beside this script, each one file of CommonJS, are run the way Node would run them.
function carregarCommonJs(arquivo) {
  const modulo = { exports: {} };
  const corpo = new Function("exports", "require", "module", "__filename", "__dirname", fs.readFileSync(arquivo, "utf8"));
  corpo.call(modulo.exports, modulo.exports, require, modulo, arquivo, path.dirname(arquivo));
  return modulo.exports;
}

const ts = gravandoRetrato
  ? carregarCommonJs(path.join(pasta, "node_modules", "typescript", "lib", "typescript.js"))
  : carregarComCache();
const verificarRestricoes = carregarCommonJs(path.join(pasta, "restricoes.cjs"));

// Messages in Brazilian Portuguese, like the rest of the application; English when the
// locale files are missing.
try {
  ts.validateLocaleAndSetLanguage("pt-br", ts.sys);
} catch {
  // keep the built-in English messages
}

// Options shared by both languages. Every text is an ES module (a starter may end in a
// top-level await without import or export), on the library Node.js 22 runs: ES2024
// (Object.groupBy, Promise.withResolvers) with the Set methods, Array.fromAsync and the iterator
// helpers it also has, with Node's globals and modules (node:http) typed.
const comum = {
  target: ts.ScriptTarget.ES2024,
  lib: ["lib.es2024.d.ts", "lib.esnext.array.d.ts", "lib.esnext.collection.d.ts", "lib.esnext.iterator.d.ts"],
  module: ts.ModuleKind.ESNext,
  moduleResolution: ts.ModuleResolutionKind.Bundler,
  moduleDetection: ts.ModuleDetectionKind.Force,
  types: ["node"],
  esModuleInterop: true,
  allowJs: true,
  checkJs: true,
  skipLibCheck: true,
  noEmit: true,
  noUnusedLocals: true,
  noFallthroughCasesInSwitch: true,
};

// TypeScript exercises are checked strictly, as a learner of types expects, and only with the
// syntax Node.js can strip (no enum, namespace, parameter properties). JavaScript is checked for
// what is plainly wrong (unknown names, misspelt members, wrong argument counts) without the null
// and implicit-any strictness that valid beginner code would trip over.
const opcoes = {
  ts: { ...comum, strict: true, noImplicitReturns: true, erasableSyntaxOnly: true },
  js: { ...comum, strict: false, alwaysStrict: true },
};

// fetch's Response.json() gives any, as in the browser and as the exercises teach
// (`const todos: Tarefa[] = await res.json()`); Node's own typings say unknown.
const AMBIENTE = path.join(pasta, "__lumora_ambiente.d.ts");
const TEXTO_AMBIENTE = "interface Response {\n  json(): Promise<any>;\n}\n";

// Warnings, not errors: unused names must never block a validation.
const NAO_USADOS = new Set([6133, 6138, 6192, 6196, 6198, 6199, 6205]);

// JSDoc in the library files is skipped (it only feeds hover texts); JavaScript files still get
// theirs, since checkJs reads types from it.
const jsDoc = ts.JSDocParsingMode.ParseForTypeErrors;
const registro = ts.createDocumentRegistry(ts.sys.useCaseSensitiveFileNames, pasta, jsDoc);

// Library and type files never change while the server runs; reading them, and looking for them,
// once keeps a warm analysis from touching the disk (the service asks for every file of each new
// program).
function lembrado(consultar) {
  const lembrados = new Map();
  return (chave) => {
    if (!lembrados.has(chave)) lembrados.set(chave, consultar(chave));
    return lembrados.get(chave);
  };
}
const doDisco = lembrado((f) => {
  const texto = ts.sys.readFile(f);
  return texto === undefined ? undefined : ts.ScriptSnapshot.fromString(texto);
});
const arquivoExiste = lembrado(ts.sys.fileExists);
const pastaExiste = lembrado(ts.sys.directoryExists);

// Node's typings are 2.4 MB in seventy files, and every file of a program costs its parsing at the
// first analysis and the merging of its declarations at every analysis. A program gets the files
// that declare globals, the modules the exercise imports (by import or require), and whatever
// those import in turn, so that no type in them is left unresolved.
const TIPOS_NODE = path.join(pasta, "node_modules", "@types", "node");

function lerTiposNode() {
  const donos = new Map(); // module name → the file that declares it
  const importa = new Map(); // file → the module names it imports
  const globais = [];
  const ler = (arquivo) => {
    if (importa.has(arquivo)) return;
    let texto;
    try {
      texto = fs.readFileSync(arquivo, "utf8");
    } catch {
      return;
    }
    const referencias = [...texto.matchAll(/^\/\/\/\s*<reference\s+path="([^"]+)"/gm)].map((m) => path.join(path.dirname(arquivo), m[1]));
    // Code samples in the documentation comments import modules too.
    const codigo = texto.replace(/\/\*[\s\S]*?\*\//g, "").replace(/^\s*\/\/.*$/gm, "");
    for (const m of codigo.matchAll(/\bdeclare\s+module\s+["']([^"']+)["']/g)) donos.set(m[1], arquivo);
    importa.set(arquivo, [...new Set([...codigo.matchAll(/\bfrom\s+["']([^"']+)["']/g)].map((m) => m[1]))]);
    if (/\bglobal\s*\{/.test(codigo) || !/\bdeclare\s+module\b/.test(codigo)) globais.push(arquivo);
    for (const r of referencias) ler(r);
  };
  ler(path.join(TIPOS_NODE, "index.d.ts"));
  globais.splice(globais.indexOf(path.join(TIPOS_NODE, "index.d.ts")), 1);
  const dono = (nome) => donos.get(nome) ?? donos.get(nome.replace(/^node:/, ""));
  // The files for `modulos` and everything they import, in a stable order.
  const arquivosDe = (modulos, arquivos = []) => {
    const vistos = new Set();
    const pilha = [...arquivos, ...modulos.map(dono).filter(Boolean)];
    while (pilha.length) {
      const a = pilha.pop();
      if (vistos.has(a)) continue;
      vistos.add(a);
      for (const m of importa.get(a) ?? []) {
        const d = dono(m);
        if (d) pilha.push(d);
      }
    }
    return [...vistos].sort();
  };
  return { globais: arquivosDe([], globais), arquivosDe };
}
const tiposNode = lerTiposNode();

// The typings' entry for one text: the global files, then the modules it imports.
function entradaNode(texto) {
  const modulos = ts.preProcessFile(texto, true, true).importedFiles.map((f) => f.fileName);
  const arquivos = [...tiposNode.globais, ...tiposNode.arquivosDe(modulos).filter((a) => !tiposNode.globais.includes(a))];
  return arquivos.map((a) => `/// <reference path="${a}" />\n`).join("");
}

// A text of the exercise that tells the language service what changed since the one before, so
// that only the edited stretch is parsed again.
class Texto {
  constructor(texto) {
    this.texto = texto;
  }
  getText(inicio, fim) {
    return this.texto.substring(inicio, fim);
  }
  getLength() {
    return this.texto.length;
  }
  getChangeRange(antigo) {
    if (!(antigo instanceof Texto)) return undefined;
    const a = antigo.texto;
    const b = this.texto;
    const menor = Math.min(a.length, b.length);
    let inicio = 0;
    while (inicio < menor && a.charCodeAt(inicio) === b.charCodeAt(inicio)) inicio++;
    let fim = 0;
    while (fim < menor - inicio && a.charCodeAt(a.length - 1 - fim) === b.charCodeAt(b.length - 1 - fim)) fim++;
    return ts.createTextChangeRange(ts.createTextSpan(inicio, a.length - inicio - fim), b.length - inicio - fim);
  }
}

// Versions of the texts that change, unique across services: the registry shares parsed files
// between them, and a service made later must never take another's text for its own.
let versoes = 0;

// One language service per language, alive for the whole run; a request only replaces the text of
// its one file, and the service builds the next program from the previous one.
function criarServico(lang) {
  const nome = path.join(pasta, lang === "ts" ? "__lumora_exercicio.ts" : "__lumora_exercicio.js");
  const entradaDoNode = path.join(TIPOS_NODE, `__lumora_node_${lang}.d.ts`);
  const virtuais = new Map([
    [nome, { versao: ++versoes, texto: new Texto("") }],
    [AMBIENTE, { versao: 0, texto: new Texto(TEXTO_AMBIENTE) }],
    [entradaDoNode, { versao: ++versoes, texto: new Texto(entradaNode("")) }],
  ]);
  const host = {
    getCompilationSettings: () => opcoes[lang],
    // Only the exercise ever changes: an unchanged version spares the service its check of every
    // file of the program.
    getProjectVersion: () => String(virtuais.get(nome).versao),
    getScriptFileNames: () => [nome, AMBIENTE],
    getScriptVersion: (f) => String(virtuais.get(f)?.versao ?? 0),
    getScriptSnapshot: (f) => virtuais.get(f)?.texto ?? doDisco(f),
    getCurrentDirectory: () => pasta,
    getDefaultLibFileName: (o) => ts.getDefaultLibFilePath(o),
    fileExists: (f) => virtuais.has(f) || arquivoExiste(f),
    readFile: (f) => virtuais.get(f)?.texto.texto ?? ts.sys.readFile(f),
    readDirectory: ts.sys.readDirectory,
    directoryExists: pastaExiste,
    getDirectories: ts.sys.getDirectories,
    realpath: ts.sys.realpath,
    useCaseSensitiveFileNames: () => ts.sys.useCaseSensitiveFileNames,
    jsDocParsingMode: jsDoc,
  };
  // Module resolutions and what the package.json files say outlive each program; without this
  // every new program would look for them on disk again.
  const resolucoes = ts.createModuleResolutionCache(pasta, (f) => f, opcoes[lang]);
  host.getModuleResolutionCache = () => resolucoes;
  host.resolveModuleNameLiterals = (literais, contendo, redirecionada, opcoesDoPrograma, arquivo) =>
    literais.map((literal) =>
      ts.resolveModuleName(
        literal.text,
        contendo,
        opcoesDoPrograma,
        host,
        resolucoes,
        redirecionada,
        ts.getModeForUsageLocation(arquivo, literal, opcoesDoPrograma),
      ),
    );
  // "node", from the options and from the typings of fetch, names the entry above.
  host.resolveTypeReferenceDirectiveReferences = (referencias, contendo, redirecionada, opcoesDoPrograma, arquivo) =>
    referencias.map((r) => {
      const nomeDaReferencia = typeof r === "string" ? r : r.fileName;
      if (nomeDaReferencia.toLowerCase() === "node")
        return { resolvedTypeReferenceDirective: { primary: true, resolvedFileName: entradaDoNode, isExternalLibraryImport: true } };
      return ts.resolveTypeReferenceDirective(
        nomeDaReferencia,
        contendo,
        opcoesDoPrograma,
        host,
        redirecionada,
        undefined,
        ts.getModeForFileReference(r, arquivo?.impliedNodeFormat),
      );
    });
  const servico = ts.createLanguageService(host, registro);
  const arquivo = virtuais.get(nome);
  const entrada = virtuais.get(entradaDoNode);
  return (texto) => {
    if (texto !== arquivo.texto.texto) {
      arquivo.versao = ++versoes;
      arquivo.texto = new Texto(texto);
      const referencias = entradaNode(texto);
      if (referencias !== entrada.texto.texto) {
        entrada.versao = ++versoes;
        entrada.texto = new Texto(referencias);
      }
    }
    const programa = servico.getProgram();
    const fonte = programa.getSourceFile(nome);
    const todos = [...servico.getSyntacticDiagnostics(nome), ...servico.getSemanticDiagnostics(nome)];
    return { programa, fonte, todos };
  };
}

const servicos = { ts: criarServico("ts"), js: criarServico("js") };

// Syntax Node.js cannot strip (code 1294), explained by what it is; TypeScript's own message only
// names a compiler option the learner never sees.
const NAO_APAGAVEL = 1294;
const SINTAXE_NAO_APAGAVEL = [
  [/^(export\s+)?(declare\s+)?(const\s+)?enum\b/, "enum não roda no Node, que só apaga os tipos: um enum vira código. Use um objeto com `as const`."],
  [/^(export\s+)?(declare\s+)?(namespace|module)\b/, "namespace não roda no Node, que só apaga os tipos. Use funções e constantes soltas, ou um objeto."],
  [/^(public|private|protected|readonly|override)\b/, "parâmetro com public/private/protected/readonly no construtor não roda no Node: declare o campo na classe e atribua no construtor (`this.x = x`)."],
  [/^import\b/, "`import x = require(...)` não roda no Node: use `import x from \"...\"`."],
  [/^</, "`<Tipo>valor` não roda no Node: escreva `valor as Tipo`."],
];
// TypeScript marks an enum or a namespace at its name: the statement is read from its start.
function explicarNaoApagavel(texto, inicio) {
  const antes = texto.slice(Math.max(0, inicio - 60), inicio).split(/[;{}\n]/).pop();
  const trecho = (/\b(enum|namespace|module)\s+$/.test(antes) ? antes : "").trimStart() + texto.slice(inicio, inicio + 40);
  const achado = SINTAXE_NAO_APAGAVEL.find(([padrao]) => padrao.test(trecho));
  return achado ? achado[1] : "essa sintaxe do TypeScript não roda no Node, que só apaga os tipos.";
}
const MENSAGEM_DECORATOR =
  "decorators ainda não rodam no Node 22: chame a função diretamente (por exemplo, `metodo = registrar(metodo)`).";

// Decorators pass the type check but Node.js 22 cannot run them; each is reported like the syntax
// it cannot strip.
function decorators(fonte, texto) {
  const r = [];
  if (!texto.includes("@")) return r;
  const visitar = (no) => {
    if (ts.isDecorator(no)) r.push({ start: no.getStart(fonte), length: no.getWidth(fonte) });
    ts.forEachChild(no, visitar);
  };
  visitar(fonte);
  return r.map((d) => ({
    ...d,
    code: NAO_APAGAVEL,
    category: ts.DiagnosticCategory.Error,
    messageText: MENSAGEM_DECORATOR,
  }));
}

function severidade(d) {
  if (d.category === ts.DiagnosticCategory.Error) return NAO_USADOS.has(d.code) ? "aviso" : "erro";
  if (d.category === ts.DiagnosticCategory.Warning) return "aviso";
  return null;
}

function analisar(lang, texto, usados, restricoes = []) {
  const { programa, fonte, todos } = (lang === "ts" ? servicos.ts : servicos.js)(texto);
  todos.push(...decorators(fonte, texto), ...verificarRestricoes(ts, programa, fonte, restricoes));
  const poupados = new Set(usados);
  const r = [];
  for (const d of todos) {
    const sev = severidade(d);
    if (sev === null || d.start === undefined) continue;
    const fim = d.start + (d.length ?? 0);
    if (NAO_USADOS.has(d.code) && poupados.has(texto.slice(d.start, fim))) continue;
    const { line, character } = ts.getLineAndCharacterOfPosition(fonte, d.start);
    r.push({
      inicio: d.start,
      fim,
      linha: line + 1,
      coluna: character + 1,
      mensagem:
        d.code === NAO_APAGAVEL && d.messageText !== MENSAGEM_DECORATOR
          ? explicarNaoApagavel(texto, d.start)
          : ts.flattenDiagnosticMessageText(d.messageText, "\n"),
      severidade: sev,
      codigo: d.code,
    });
  }
  return r.sort((a, b) => a.inicio - b.inicio);
}

function responder(linha) {
  let pedido;
  try {
    pedido = JSON.parse(linha);
  } catch {
    return;
  }
  if (pedido === null || typeof pedido !== "object" || typeof pedido.id !== "number") return;
  if (pedido.tipo === "instrumentar") {
    process.stdout.write(JSON.stringify({ id: pedido.id, ...instrumentar(pedido) }) + "\n");
    aquecerQuandoOcioso();
    return;
  }
  let diagnosticos = [];
  try {
    const texto = typeof pedido.texto === "string" ? pedido.texto : "";
    const usados = Array.isArray(pedido.usados) ? pedido.usados.filter((u) => typeof u === "string") : [];
    const restricoes = Array.isArray(pedido.restricoes) ? pedido.restricoes : [];
    diagnosticos = analisar(pedido.lang === "ts" ? "ts" : "js", texto, usados, restricoes);
  } catch (e) {
    // An internal failure of the compiler still gets an answer, so the client never waits.
    process.stderr.write(`diagnosticos: ${e && e.stack ? e.stack : e}\n`);
  }
  process.stdout.write(JSON.stringify({ id: pedido.id, diagnosticos }) + "\n");
  aquecerQuandoOcioso();
}

// The step-by-step view's instrumentation (instrumentar.cjs), loaded at its first request.
let instrumentador;
function instrumentar(pedido) {
  try {
    instrumentador ??= require("node:module").createRequire(__filename)("./instrumentar.cjs")(ts);
    return instrumentador(pedido);
  } catch (e) {
    process.stderr.write(`instrumentar: ${e && e.stack ? e.stack : e}\n`);
    return { erro: "Não deu para preparar o passo a passo deste código." };
  }
}

// A language's first analysis parses and binds the libraries, which takes most of a second. The
// server is started ahead of the first exercise, so it does that at once for both languages, with
// the types the exercises use most (arrays, URL, fetch): JavaScript first, the language of most
// exercises. A request that arrives meanwhile is answered between the two.
const aquecimentos = [
  () =>
    analisar(
      "js",
      'const url = new URL("/tarefas?limite=2", "http://127.0.0.1");\nconsole.log(url.searchParams.get("limite"), [3, 1, 2].map((n) => n * 2).at(-1));\n',
      [],
    ),
  () =>
    analisar(
      "ts",
      'const r = await fetch("http://127.0.0.1/");\nconst x: number[] = await r.json();\nconsole.log(structuredClone(x).at(-1));\n',
      [],
    ),
];
function aquecer() {
  const proximo = aquecimentos.shift();
  if (!proximo) {
    aquecerQuandoOcioso();
    return;
  }
  proximo();
  setImmediate(aquecer);
}

// Node optimises the compiler's hot code only after some dozens of analyses; until then a reply
// takes twice as long or more. Once the server has had nothing to do for a moment, it analyses
// samples of both languages that many times (about 4 s of processor time, once per server), one
// per turn of the event loop, so that a request never waits for more than one of them; every
// request puts them off again.
function exemplo(nome) {
  try {
    return fs.readFileSync(path.join(pasta, "aquecimento", nome), "utf8");
  } catch {
    return null;
  }
}
const EXEMPLOS = { ts: exemplo("exemplo.ts"), js: exemplo("exemplo.js") };
// Without its samples the server only misses the head start.
let rodadasDeOtimizacao = EXEMPLOS.ts && EXEMPLOS.js ? 80 : 0;
let proximaRodada;
function aquecerQuandoOcioso() {
  clearTimeout(proximaRodada);
  if (rodadasDeOtimizacao <= 0) return;
  const rodada = () => {
    const lang = rodadasDeOtimizacao % 2 ? "js" : "ts";
    analisar(lang, `${EXEMPLOS[lang]}// ${rodadasDeOtimizacao}\n`, []);
    if (rodadasDeOtimizacao % 8 === 0) instrumentar({ lang, texto: EXEMPLOS[lang] });
    if (--rodadasDeOtimizacao > 0) proximaRodada = setTimeout(rodada, 0);
  };
  proximaRodada = setTimeout(rodada, 50);
}

// One request per line until the input closes. The first line says the server is ready, and
// whether a snapshot of it could be made (not when it already runs from one).
function servir(deRetrato) {
  const readline = require("node:readline");
  const entrada = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
  entrada.on("line", responder);
  entrada.on("close", () => process.exit(0));
  process.stdout.write(JSON.stringify({ pronto: true, versao: ts.version, retrato: !deRetrato }) + "\n");
}

if (gravandoRetrato) {
  for (const aquecimento of aquecimentos.splice(0)) aquecimento();
  // The parsed libraries stay in the registry; the programs and type checkers of the warm-up would
  // only make the snapshot larger, as the first request builds its own.
  servicos.ts = criarServico("ts");
  servicos.js = criarServico("js");
  v8.startupSnapshot.setDeserializeMainFunction(() => {
    servir(true);
    aquecerQuandoOcioso();
  });
} else {
  servir(false);
  setImmediate(aquecer);
}
