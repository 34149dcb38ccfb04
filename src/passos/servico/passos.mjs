// The recording runtime of the step-by-step view, imported first by the instrumented program
// (tools/diagnosticos/instrumentar.cjs). Each call the instrumentation inserted records one step:
// what happened (a statement's effect, a condition, a call, a return, an exception, an await and
// its resumption, a timer or a then callback as it fires), where (an index into the
// instrumentation's tables), the frames on the stack with their bindings, the objects that changed
// since the last step and what was printed since then. Steps go out as JSON lines on the results
// channel; gravador_passos.cpp fills in the step limit and the channel's descriptor.
//
// Everything it uses is taken at load, before the learner's code runs, so what that code replaces
// or declares does not reach the recording; and nothing it does while recording calls back into
// the learner's code (values are read by passos_valores.mjs, which runs no getter, opens no proxy
// and asks for no custom inspection).
import { writeSync } from "node:fs";
import { types } from "node:util";

import { MAX_CAIXAS, caixa, idDe, mensagemDoErro, valor } from "./__passos_valores.mjs";

const LIMITE = __LIMITE__;
const CANAL = __CANAL__;
// The runner keeps what follows the run's marker on the channel: the records are kept apart by a
// record separator and never end the line, so the run ends with the program, as a plain run does.
const MARCA = "__MARCA__";
const SEPARADOR = "\x1e";

const MAX_QUADROS = 50;
const MAX_CONSOLE = 1024 * 1024;
const LOTE = 64 * 1024;

const $stringify = JSON.stringify;
const $keys = Object.keys;
const $is = Object.is;
const $apply = Reflect.apply;
const $String = String;
const $funcaoTexto = Function.prototype.toString;
const $Map = Map;
const $Set = Set;
const $WeakMap = WeakMap;
const $WeakSet = WeakSet;
const $isPromise = types.isPromise;
const $agora = performance.now.bind(performance);
const $decodificador = new TextDecoder();
const $sair = process.exit.bind(process);
const $then = Promise.prototype.then;
const $setTimeout = globalThis.setTimeout;
const $setInterval = globalThis.setInterval;
const $setImmediate = globalThis.setImmediate;
const $clearTimeout = globalThis.clearTimeout;
const $clearInterval = globalThis.clearInterval;
const $clearImmediate = globalThis.clearImmediate;
const $queueMicrotask = globalThis.queueMicrotask;
const $nextTick = process.nextTick;
const $push = Array.prototype.push;
const $join = Array.prototype.join;
const $splice = Array.prototype.splice;
const $indexOf = Array.prototype.indexOf;

// Sentinel of the instrumentation's binding readers: no binding at that index in this scope.
const AUSENTE = Object.freeze({});

let passos = 0;
let parado = false;
// Serialising or keeping the books: nothing recorded meanwhile.
let dentro = false;
let lote = [];
let tamanhoDoLote = 0;
let ultimaGravacao = $agora();

let proximoQuadro = 0;
let proximoRegistro = 0;
const pilha = [];
let moduloRegistro = null;

const enviadas = new $Map();

let consoleTotal = 0;
let consolePendente = "";
let consoleCortado = false;

const fila = new $Map();
let proximaEspera = 0;
let filaMudou = false;

// What makes the next instrumented call start: a timer firing, a then callback. Consumed by the
// first frame that enters.
let origem = null;
const errosVistos = new $WeakSet();
let ultimoErroPrimitivo = { valor: undefined, visto: false };
let posicaoDoErro = -1;
let saiuPorExit = false;

function escrever(texto) {
  try {
    const dados = Buffer.from(texto);
    for (let n = 0; n < dados.length; ) n += writeSync(CANAL, dados, n);
  } catch {
    // no channel: the program runs outside a recording
  }
}

escrever(MARCA);

function esvaziar() {
  if (!tamanhoDoLote) return;
  const texto = $apply($join, lote, [""]);
  lote = [];
  tamanhoDoLote = 0;
  ultimaGravacao = $agora();
  escrever(texto);
}

function enviar(objeto) {
  const linha = $stringify(objeto) + SEPARADOR;
  $apply($push, lote, [linha]);
  tamanhoDoLote += linha.length;
  if (tamanhoDoLote > LOTE || (passos % 64 === 0 && $agora() - ultimaGravacao > 50)) esvaziar();
}

// ---- frames and scopes

function registro(pai, tab, leitor, quadro) {
  return { id: ++proximoRegistro, tab, pai, leitor, quadro };
}

function vinculos(r, alcancados) {
  const nomes = tabelas.escopos[r.tab];
  const lista = [];
  if (!r.leitor) return lista;
  for (let i = 0; i < nomes.length; i++) {
    let v;
    try {
      v = r.leitor(i);
    } catch {
      continue; // not initialised yet
    }
    if (v === AUSENTE) continue;
    $apply($push, lista, [[nomes[i], valor(v, alcancados)]]);
  }
  if (r.comThis) {
    try {
      const v = r.leitor(-1);
      if (v !== null && typeof v === "object" && v !== AUSENTE) $apply($push, lista, [["this", valor(v, alcancados)]]);
    } catch {
      // `this` before super()
    }
  }
  return lista;
}

// A frame as a step sends it: its own scopes and its closure's, each with its bindings. The
// objects they reach are kept with it, for the frame sent again unchanged.
function quadroParaEnvio(q) {
  const objetos = [];
  objetos.vistos = new $Set();
  const e = [];
  const c = [];
  for (let r = q.escopo; r && r !== moduloRegistro; r = r.pai) {
    const lista = vinculos(r, objetos);
    if (r.quadro === q) $apply($push, e, [[r.tab, r.id, lista]]);
    else $apply($push, c, [[r.tab, r.id, lista]]);
  }
  const envio = { id: q.id, fn: q.fn, e };
  if (c.length) envio.c = c;
  return { envio, objetos };
}

// The frames of the stack for a step. Only the running frame, and the frames whose scopes its
// closure reaches, can have changed their bindings since they were last sent; the others go by
// their id alone (the reader keeps what they held).
function quadrosDoPasso(alcancados) {
  const q = [];
  const inicio = Math.max(0, pilha.length - MAX_QUADROS);
  const atual = pilha[pilha.length - 1];
  const alcancaveis = new $Set();
  if (atual) for (let r = atual.escopo; r && r !== moduloRegistro; r = r.pai) alcancaveis.add(r.quadro);
  for (let i = inicio; i < pilha.length; i++) {
    const quadro = pilha[i];
    if (!quadro.cache || alcancaveis.has(quadro)) {
      quadro.cache = quadroParaEnvio(quadro);
      $apply($push, q, [quadro.cache.envio]);
    } else {
      $apply($push, q, [{ id: quadro.id }]);
    }
    for (const o of quadro.cache.objetos)
      if (alcancados.length < MAX_CAIXAS && !alcancados.vistos.has(o)) {
        alcancados.vistos.add(o);
        $apply($push, alcancados, [o]);
      }
  }
  return { q, ocultos: inicio };
}

// Puts a frame that runs again (after an await, a yield, or code that left it unseen) on top.
function garantir(q) {
  if (!q) return;
  const topo = pilha[pilha.length - 1];
  if (topo === q) return;
  const i = $apply($indexOf, pilha, [q]);
  if (i >= 0) $apply($splice, pilha, [i, 1]);
  $apply($push, pilha, [q]);
  if (q.espera !== undefined) {
    fila.delete(q.espera);
    q.espera = undefined;
    filaMudou = true;
  }
}

function retirar(q) {
  const i = $apply($indexOf, pilha, [q]);
  if (i >= 0) $apply($splice, pilha, [i, 1]);
}

// ---- steps

function passo(tipo, pos, extra) {
  if (parado || dentro) return;
  if (passos >= LIMITE - 1) {
    tipo = "limite";
    parado = true;
  }
  dentro = true;
  try {
    passos++;
    const alcancados = [];
    alcancados.vistos = new $Set();
    const { q, ocultos } = quadrosDoPasso(alcancados);
    const s = { k: tipo, p: pos, q };
    if (ocultos) s.ocultos = ocultos;
    if (moduloRegistro) s.g = vinculos(moduloRegistro, alcancados);
    if (extra)
      for (const k of $keys(extra)) {
        if (k === "v") s.v = valor(extra.v, alcancados);
        else if (k !== "a") s[k] = extra[k];
      }
    if (extra && extra.a) {
      const a = [];
      for (let i = 0; i < extra.a.length; i++) $apply($push, a, [valor(extra.a[i], alcancados)]);
      s.a = a;
    }
    const cx = {};
    let algum = false;
    for (let i = 0; i < alcancados.length; i++) {
      const objeto = alcancados[i];
      const id = idDe(objeto);
      const c = caixa(objeto, alcancados);
      const texto = $stringify(c);
      if (enviadas.get(id) !== texto) {
        enviadas.set(id, texto);
        cx[id] = c;
        algum = true;
      }
    }
    if (algum) s.cx = cx;
    if (consolePendente) {
      s.co = consolePendente;
      consolePendente = "";
    }
    if (filaMudou) {
      filaMudou = false;
      const fi = [];
      for (const e of fila.values()) $apply($push, fi, [e.envio]);
      s.fi = fi;
    }
    enviar(s);
  } catch (e) {
    // A fault of the recording must never reach the program: the step is lost, and said so.
    try {
      enviar({ erroInterno: $String(e && e.stack ? e.stack : e) });
    } catch {
      // nothing more to do
    }
  } finally {
    dentro = false;
  }
  if (parado) {
    esvaziar();
    $sair(0);
  }
}

function topo() {
  return pilha[pilha.length - 1];
}

function novaEspera(tipo, extra) {
  const q = topo();
  const id = ++proximaEspera;
  const envio = [id, tipo, q ? q.pos : -1];
  if (extra !== undefined) $apply($push, envio, [extra]);
  fila.set(id, { id, tipo, envio, pos: q ? q.pos : -1 });
  filaMudou = true;
  return id;
}

function tirarDaFila(id) {
  if (fila.delete(id)) filaMudou = true;
}

// Calls a callback the event loop fires; when no instrumented frame took the call (a native
// callback such as a promise's resolve), the firing is a step of its own.
function disparar(espera, tipo, funcao, esse, argumentos, valorDoDisparo) {
  const meu = { tipo, pos: espera.pos };
  if (valorDoDisparo !== undefined) meu.valor = valorDoDisparo;
  origem = meu;
  try {
    return $apply(funcao, esse, argumentos);
  } finally {
    if (origem === meu) {
      origem = null;
      const extra = { o: tipo, lp: espera.pos };
      if (valorDoDisparo !== undefined) extra.v = valorDoDisparo.v;
      passo("disparo", espera.pos, extra);
      if (!pilha.length) esvaziar();
    }
  }
}

const tabelas = { escopos: [], marca: null };

// Whether a function is the program's own: instrumented functions open with the call that enters
// their frame.
const proprias = new $WeakMap();
function propria(f) {
  let r = proprias.get(f);
  if (r === undefined) {
    try {
      r = tabelas.marca !== null && $apply($funcaoTexto, f, []).includes(tabelas.marca);
    } catch {
      r = false;
    }
    proprias.set(f, r);
  }
  return r;
}
let posicaoGlobal = -1;

const R = {
  z: AUSENTE,

  // The instrumentation's tables for this program: the names of each scope.
  t(prefixo, escopos) {
    tabelas.marca = `${prefixo}.f(`;
    tabelas.escopos = escopos;
  },

  m(tab, pos, leitor) {
    const q = { id: ++proximoQuadro, fn: -1, pos, escopo: null };
    moduloRegistro = registro(null, tab, leitor, q);
    q.escopo = moduloRegistro;
    $apply($push, pilha, [q]);
    posicaoGlobal = pos;
    passo("inicio", pos);
    return moduloRegistro;
  },

  b(pai, tab, leitor) {
    const r = registro(pai, tab, leitor, pai ? pai.quadro : null);
    if (r.quadro) r.quadro.escopo = r;
    return r;
  },

  f(pai, tab, fn, argumentos, leitor) {
    const q = { id: ++proximoQuadro, fn, pos: -1, escopo: null };
    const r = registro(pai, tab, leitor, q);
    r.comThis = true;
    q.escopo = r;
    $apply($push, pilha, [q]);
    const extra = {};
    if (argumentos !== undefined) {
      const a = [];
      for (let i = 0; i < argumentos.length && i < 20; i++) $apply($push, a, [argumentos[i]]);
      extra.a = a;
    }
    if (origem) {
      extra.o = origem.tipo;
      extra.lp = origem.pos;
      if (origem.valor !== undefined) extra.v = origem.valor.v;
      origem = null;
    }
    passo("chamada", -1, extra);
    return r;
  },

  i(r, pos) {
    if (!r) return;
    const q = r.quadro;
    garantir(q);
    q.escopo = r;
    q.pos = pos;
    if (q.fn === -1) posicaoGlobal = pos;
  },

  p(r, pos) {
    if (r) {
      garantir(r.quadro);
      r.quadro.escopo = r;
    }
    passo("instrucao", pos);
  },

  c(r, pos, v) {
    if (r) {
      garantir(r.quadro);
      r.quadro.escopo = r;
    }
    passo("condicao", pos, { v });
    return v;
  },

  v(r, pos) {
    garantir(r.quadro);
    r.quadro.escopo = r;
    passo("volta", pos);
  },

  r(r, pos, v, implicito) {
    if (r) garantir(r.quadro);
    passo("retorno", pos, implicito ? { v, fim: true } : { v });
    return v;
  },

  l(r, pos, v) {
    if (r) garantir(r.quadro);
    marcarErro(v);
    posicaoDoErro = pos;
    passo("lanca", pos, { v, m: mensagemDoErro(v) });
    return v;
  },

  x(r, pos) {
    passo("salto", pos);
  },

  k(r, pos, ...erro) {
    garantir(r.quadro);
    r.quadro.escopo = r;
    passo("captura", pos, erro.length ? { v: erro[0], m: mensagemDoErro(erro[0]) } : undefined);
  },

  e(r, erro) {
    if (!r || erroJaVisto(erro)) return;
    garantir(r.quadro);
    marcarErro(erro);
    posicaoDoErro = r.quadro.pos;
    passo("excecao", r.quadro.pos, { v: erro, m: mensagemDoErro(erro) });
  },

  s(r) {
    if (!r) return;
    retirar(r.quadro);
    if (!pilha.length) esvaziar();
  },

  w1(r, pos, v) {
    garantir(r.quadro);
    passo("espera", pos, { v });
    const q = r.quadro;
    retirar(q);
    q.espera = novaEspera("await", q.fn);
    fila.get(q.espera).envio[2] = pos;
    if (!pilha.length) esvaziar();
    return v;
  },

  w2(r, pos, v) {
    garantir(r.quadro);
    passo("retoma", pos, { v });
    return v;
  },

  y1(r, pos, v) {
    garantir(r.quadro);
    passo("cede", pos, { v });
    retirar(r.quadro);
    return v;
  },

  y2(r, pos, v) {
    garantir(r.quadro);
    passo("retoma", pos, { v, gerador: true });
    return v;
  },

  ce(r, pos, v) {
    garantir(r.quadro);
    if (v !== null && (typeof v === "object" || typeof v === "function") && $isPromise(v)) {
      passo("espera", pos, { v, teste: true });
      retirar(r.quadro);
      r.quadro.espera = novaEspera("await", -1);
      fila.get(r.quadro.espera).envio[2] = pos;
      esvaziar();
    }
    return v;
  },

  ch(r, pos, v) {
    garantir(r.quadro);
    passo("teste", pos, { v });
  },

  fm(r) {
    retirar(r.quadro);
    esvaziar();
  },
};

function erroJaVisto(erro) {
  if (erro !== null && (typeof erro === "object" || typeof erro === "function")) return errosVistos.has(erro);
  return ultimoErroPrimitivo.visto && $is(ultimoErroPrimitivo.valor, erro);
}

function marcarErro(erro) {
  if (erro !== null && (typeof erro === "object" || typeof erro === "function")) errosVistos.add(erro);
  else ultimoErroPrimitivo = { valor: erro, visto: true };
}

// ---- the console

function capturar(pedaco, codificacao) {
  if (consoleCortado) return;
  let texto;
  if (typeof pedaco === "string") texto = pedaco;
  else if (pedaco instanceof Uint8Array) texto = $decodificador.decode(pedaco);
  else return;
  if (typeof codificacao === "string" && codificacao !== "utf8" && codificacao !== "utf-8" && typeof pedaco === "string") {
    try {
      texto = Buffer.from(pedaco, codificacao).toString("utf8");
    } catch {
      // Node's own write reports the bad encoding
    }
  }
  if (consoleTotal + texto.length > MAX_CONSOLE) {
    texto = texto.slice(0, Math.max(0, MAX_CONSOLE - consoleTotal));
    consoleCortado = true;
  }
  consoleTotal += texto.length;
  consolePendente += texto;
}

for (const fluxo of [process.stdout, process.stderr]) {
  const original = fluxo.write;
  fluxo.write = function write(pedaco, codificacao, ...resto) {
    capturar(pedaco, codificacao);
    return $apply(original, this, [pedaco, codificacao, ...resto]);
  };
}

// ---- what waits to resume: timers, immediates, microtasks, then callbacks

function nativa(f) {
  try {
    return $apply($funcaoTexto, f, []).endsWith("{ [native code] }");
  } catch {
    return false;
  }
}

function embrulharTemporizador(nome, original, limpar, tipo, repete) {
  const porTemporizador = new $Map();
  globalThis[nome] = {
    [nome](funcao, ms, ...argumentos) {
      if (typeof funcao !== "function" || dentro || !(propria(funcao) || nativa(funcao)))
        return $apply(original, globalThis, [funcao, ms, ...argumentos]);
      const id = novaEspera(tipo, tipo === "imediato" ? undefined : Math.max(1, Number(ms) || 0));
      const espera = fila.get(id);
      let temporizador;
      temporizador = $apply(original, globalThis, [
        function (...a) {
          if (!repete) {
            tirarDaFila(id);
            porTemporizador.delete(temporizador);
          }
          return disparar(espera, tipo, funcao, this, a);
        },
        ms,
        ...argumentos,
      ]);
      porTemporizador.set(temporizador, id);
      if (typeof temporizador === "object" && temporizador !== null) porTemporizador.set(+temporizador, id);
      return temporizador;
    },
  }[nome];
  if (!limpar) return;
  globalThis[limpar.nome] = {
    [limpar.nome](temporizador) {
      const chave = porTemporizador.has(temporizador) ? temporizador : typeof temporizador === "number" ? temporizador : undefined;
      if (chave !== undefined && porTemporizador.has(chave)) {
        tirarDaFila(porTemporizador.get(chave));
        porTemporizador.delete(chave);
      }
      return $apply(limpar.original, globalThis, [temporizador]);
    },
  }[limpar.nome];
}

embrulharTemporizador("setTimeout", $setTimeout, { nome: "clearTimeout", original: $clearTimeout }, "temporizador", false);
embrulharTemporizador("setInterval", $setInterval, { nome: "clearInterval", original: $clearInterval }, "intervalo", true);
embrulharTemporizador("setImmediate", $setImmediate, { nome: "clearImmediate", original: $clearImmediate }, "imediato", false);

globalThis.queueMicrotask = function queueMicrotask(funcao) {
  if (typeof funcao !== "function" || dentro || !propria(funcao)) return $apply($queueMicrotask, globalThis, [funcao]);
  const id = novaEspera("microtarefa");
  const espera = fila.get(id);
  return $apply($queueMicrotask, globalThis, [
    function () {
      tirarDaFila(id);
      return disparar(espera, "microtarefa", funcao, this, []);
    },
  ]);
};

process.nextTick = function nextTick(funcao, ...argumentos) {
  if (typeof funcao !== "function" || dentro || !propria(funcao)) return $apply($nextTick, process, [funcao, ...argumentos]);
  const id = novaEspera("microtarefa");
  const espera = fila.get(id);
  return $apply($nextTick, process, [
    function (...a) {
      tirarDaFila(id);
      return disparar(espera, "microtarefa", funcao, this, a);
    },
    ...argumentos,
  ]);
};

// A then with callbacks of the program's own (the engine's resolving functions, which Promise.all,
// async returns and the like hand to then, and Node's own callbacks pass through). Both reactions
// are then always given, the missing one doing what the engine's default does, so that the entry
// leaves the queue whichever way the promise settles; the order and number of reactions stay the
// engine's.
Promise.prototype.then = function then(cumpriu, falhou) {
  const temCumpriu = typeof cumpriu === "function" && propria(cumpriu);
  const temFalhou = typeof falhou === "function" && propria(falhou);
  if (dentro || (!temCumpriu && !temFalhou)) return $apply($then, this, [cumpriu, falhou]);
  const id = novaEspera("then");
  const espera = fila.get(id);
  const aoCumprir = function (v) {
    tirarDaFila(id);
    if (typeof cumpriu !== "function") return v;
    return disparar(espera, "then", cumpriu, this, [v], { v });
  };
  const aoFalhar = function (e) {
    tirarDaFila(id);
    if (typeof falhou !== "function") throw e;
    return disparar(espera, "catch", falhou, this, [e], { v: e });
  };
  return $apply($then, this, [aoCumprir, aoFalhar]);
};

const $exit = process.exit;
process.exit = function exit(...argumentos) {
  saiuPorExit = true;
  return $apply($exit, process, argumentos);
};

// The error that ends the program, as the final line says it; Node still reports it as usual.
let erroFatal = null;
process.on("uncaughtExceptionMonitor", (erro) => {
  erroFatal = mensagemDoErro(erro);
});

process.on("exit", (codigo) => {
  if (dentro) return;
  const q = topo();
  const final = { fim: true, codigo, p: q ? q.pos : posicaoDoErro >= 0 ? posicaoDoErro : posicaoGlobal, passos };
  if (saiuPorExit) final.exit = true;
  if (erroFatal !== null) final.erro = erroFatal;
  if (parado) final.limite = true;
  if (consolePendente) final.co = consolePendente;
  if (consoleCortado) final.cortado = true;
  enviar(final);
  esvaziar();
});

export default R;
