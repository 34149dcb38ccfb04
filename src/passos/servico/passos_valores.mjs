// Values as the recording runtime (passos.mjs) sends them: primitives in place, objects as boxes
// by id (one object reached by two names is one box), functions by their signature. Reading an
// object never calls into the program: properties are read through their descriptors, getters are
// named and not run, proxies are not opened.
import { inspect, types } from "node:util";

// A step serialises at most this many boxes, each with at most this many entries; texts are cut.
export const MAX_CAIXAS = 200;
const MAX_ITENS = 50;
const MAX_TEXTO = 300;

const $keys = Object.keys;
const $descritor = Object.getOwnPropertyDescriptor;
const $prototipo = Object.getPrototypeOf;
const $is = Object.is;
const $isArray = Array.isArray;
const $apply = Reflect.apply;
const $push = Array.prototype.push;
const $String = String;
const $ObjectProto = Object.prototype;
const $funcaoTexto = Function.prototype.toString;
const $simboloTexto = Symbol.prototype.toString;
const $mapForEach = Map.prototype.forEach;
const $setForEach = Set.prototype.forEach;
const $mapSize = $descritor(Map.prototype, "size").get;
const $setSize = $descritor(Set.prototype, "size").get;
const $WeakMap = WeakMap;
const $isMap = types.isMap;
const $isSet = types.isSet;
const $isProxy = types.isProxy;
const $isNativeError = types.isNativeError;
const $isPromise = types.isPromise;

const ids = new $WeakMap();
let proximaCaixa = 0;

export function assinatura(f) {
  let texto = "";
  try {
    texto = $apply($funcaoTexto, f, []);
  } catch {
    return "function()";
  }
  const nomeD = $descritor(f, "name");
  const nome = nomeD && typeof nomeD.value === "string" ? nomeD.value : "";
  if (texto.startsWith("class")) return `class ${nome}`.trim();
  // Node's and the engine's own functions (a promise's resolve) show no source.
  if (texto.endsWith("{ [native code] }")) return `${nome || "(nativa)"}()`;
  const abre = texto.indexOf("(");
  const seta = texto.indexOf("=>");
  let parametros = "";
  if (abre >= 0 && (seta < 0 || abre < seta)) {
    let nivel = 0;
    let i = abre;
    for (; i < texto.length; i++) {
      const c = texto[i];
      if (c === "(") nivel++;
      else if (c === ")" && --nivel === 0) break;
    }
    parametros = texto.slice(abre + 1, i);
  } else if (seta >= 0) {
    parametros = texto.slice(0, seta).replace(/^async\s+/, "").trim();
  }
  parametros = parametros.replace(/\s+/g, " ").trim();
  if (parametros.length > 40) parametros = parametros.slice(0, 39) + "…";
  if (!nome && seta >= 0 && (abre < 0 || abre > seta || texto.trimStart().startsWith("(") || texto.startsWith("async")))
    return `(${parametros}) => …`;
  return `${nome || "function"}(${parametros})`;
}

export function idDe(objeto) {
  let id = ids.get(objeto);
  if (id === undefined) {
    id = ++proximaCaixa;
    ids.set(objeto, id);
  }
  return id;
}

export function valor(v, alcancados) {
  switch (typeof v) {
    case "number":
      return ["n", $is(v, -0) ? "-0" : $String(v)];
    case "string":
      return ["s", v.length > MAX_TEXTO ? v.slice(0, MAX_TEXTO) + "…" : v];
    case "boolean":
      return ["b", v];
    case "undefined":
      return ["u"];
    case "bigint":
      return ["g", $String(v)];
    case "symbol":
      return ["y", $apply($simboloTexto, v, [])];
    case "function":
      return ["f", assinatura(v)];
    default:
      if (v === null) return ["z"];
      if (alcancados && alcancados.length < MAX_CAIXAS && !alcancados.vistos.has(v)) {
        alcancados.vistos.add(v);
        $apply($push, alcancados, [v]);
      }
      return ["r", idDe(v)];
  }
}

function nomeDaClasse(objeto) {
  try {
    const proto = $prototipo(objeto);
    if (proto === null || proto === $ObjectProto) return null;
    const construtor = $descritor(proto, "constructor");
    const c = construtor && construtor.value;
    if (typeof c !== "function") return null;
    const nome = $descritor(c, "name");
    return nome && typeof nome.value === "string" && nome.value ? nome.value : null;
  } catch {
    return null;
  }
}

function propriedades(objeto, alcancados) {
  const e = [];
  let chaves;
  try {
    chaves = $keys(objeto);
  } catch {
    return { e, mais: 0 };
  }
  for (let i = 0; i < chaves.length && i < MAX_ITENS; i++) {
    const d = $descritor(objeto, chaves[i]);
    if (!d) continue;
    if ("value" in d) $apply($push, e, [[chaves[i], valor(d.value, alcancados)]]);
    else $apply($push, e, [[chaves[i], ["f", d.get ? `get ${chaves[i]}()` : `set ${chaves[i]}()`]]]);
  }
  return { e, mais: Math.max(0, chaves.length - MAX_ITENS) };
}

// An object as a box: its kind, its class and its entries, each value by reference or in place.
export function caixa(objeto, alcancados) {
  try {
    return caixaSemFalha(objeto, alcancados);
  } catch {
    return { t: "x", x: nomeDaClasse(objeto) ?? "Object" };
  }
}

function caixaSemFalha(objeto, alcancados) {
  if ($isProxy(objeto)) return { t: "x", x: "Proxy" };
  const classe = nomeDaClasse(objeto);
  if ($isArray(objeto)) {
    const i = [];
    const n = objeto.length;
    for (let k = 0; k < n && k < MAX_ITENS; k++) {
      const d = $descritor(objeto, k);
      $apply($push, i, [d ? ("value" in d ? valor(d.value, alcancados) : ["f", "get()"]) : ["u"]]);
    }
    const r = { t: "a", i };
    if (n > MAX_ITENS) r.mais = n - MAX_ITENS;
    if (classe && classe !== "Array") r.c = classe;
    return r;
  }
  if ($isMap(objeto)) {
    const e = [];
    $apply($mapForEach, objeto, [
      (v, k) => {
        if (e.length < MAX_ITENS) $apply($push, e, [[valor(k, alcancados), valor(v, alcancados)]]);
      },
    ]);
    const r = { t: "m", e };
    const n = $apply($mapSize, objeto, []);
    if (n > MAX_ITENS) r.mais = n - MAX_ITENS;
    if (classe && classe !== "Map") r.c = classe;
    return r;
  }
  if ($isSet(objeto)) {
    const i = [];
    $apply($setForEach, objeto, [
      (v) => {
        if (i.length < MAX_ITENS) $apply($push, i, [valor(v, alcancados)]);
      },
    ]);
    const r = { t: "s", i };
    const n = $apply($setSize, objeto, []);
    if (n > MAX_ITENS) r.mais = n - MAX_ITENS;
    if (classe && classe !== "Set") r.c = classe;
    return r;
  }
  if ($isNativeError(objeto)) return { t: "x", x: mensagemDoErro(objeto), c: classe ?? "Error" };
  // What setTimeout and setImmediate give back: Node's inner fields say nothing to the program.
  if (classe === "Timeout" || classe === "Immediate") return { t: "x", x: classe, c: classe };
  if ($isPromise(objeto) || classe === "Date" || classe === "RegExp" || types.isBoxedPrimitive(objeto) || types.isAnyArrayBuffer(objeto) || types.isArrayBufferView(objeto) || types.isWeakMap(objeto) || types.isWeakSet(objeto)) {
    let x;
    try {
      x = inspect(objeto, { depth: 0, customInspect: false, getters: false, breakLength: Infinity, maxArrayLength: 10 });
    } catch {
      x = classe ?? "Object";
    }
    return { t: "x", x: x.length > MAX_TEXTO ? x.slice(0, MAX_TEXTO) + "…" : x };
  }
  const { e, mais } = propriedades(objeto, alcancados);
  const r = { t: "o", e };
  if (mais) r.mais = mais;
  if (classe) r.c = classe;
  return r;
}

export function mensagemDoErro(e) {
  try {
    if (e !== null && typeof e === "object") {
      const nome = $descritor(e, "name") ?? ($prototipo(e) && $descritor($prototipo(e), "name"));
      const mensagem = $descritor(e, "message");
      const n = nome && typeof nome.value === "string" ? nome.value : nomeDaClasse(e) ?? "Error";
      const m = mensagem && typeof mensagem.value === "string" ? mensagem.value : "";
      return m ? `${n}: ${m}` : n;
    }
  } catch {
    // an odd error object: its plain text below
  }
  const v = valor(e, null);
  return v[0] === "s" ? v[1] : v[1] === undefined ? v[0] === "u" ? "undefined" : "null" : $String(v[1]);
}
