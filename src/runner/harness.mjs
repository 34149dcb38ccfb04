// The test harness: a module of its own, which the learner's file imports under a name no learner
// writes, and which awaits the test calls in order and writes their results on the results channel.
// It loads before the learner's code runs and takes at once every built-in it uses, so that nothing
// the learner's code declares, or later replaces, reaches it. The results go to that channel, never
// to standard output, so nothing the learner's code prints, before, during or after the tests, can
// disturb them. harness.cpp fills in the built-ins handed to the calls, the descriptor of the
// results channel and the run's own marker.
// Node's modules through require: an ES import of them would load everything they export lazily
// (fs its promises, streams and readline), which a run pays for at every start.
import { createRequire } from "node:module";

const requerer = createRequire(import.meta.url);
const { writeSync, fstatSync } = requerer("node:fs");
const { inspect } = requerer("node:util");

// What the test calls see under these names, whatever the learner's code declares: those the calls
// name, since reading some (Headers, Request, Response) loads Node's whole HTTP client.
const globais = Object.freeze({ __GLOBAIS__ });

// Under names of their own: the module's names must not hide the globals handed to the calls.
const aplicar = Reflect.apply;
const { stringify: emJson } = JSON;
const { values: valoresDe, getPrototypeOf: prototipoDe } = Object;
const { isFinite: finito } = Number;
const { isView: ehVisao } = ArrayBuffer;
const { from: bytesDe } = Buffer;
const { getActiveResourcesInfo } = process;
const [Promessa, Conjunto, Texto, esperar, cancelar, depois, processo] = [Promise, Set, String, setTimeout, clearTimeout, setImmediate, process];
// Values that JSON would drop, change or refuse; they are sent in Node's inspection form.
const naoJson = [Map, Set, WeakMap, WeakSet, WeakRef, Promise, RegExp, Error, ArrayBuffer];
// The getters of the output streams, which Node.js makes on first use.
const obterSaidas = [Reflect.getOwnPropertyDescriptor(process, "stdout").get, Reflect.getOwnPropertyDescriptor(process, "stderr").get];

function ehNaoJson(v, vistos) {
  if (typeof v === "bigint" || typeof v === "function" || typeof v === "symbol") return true;
  if (typeof v === "number") return !finito(v);
  if (v === null || typeof v !== "object" || typeof v.toJSON === "function") return false;
  if (vistos.has(v)) return true;
  for (let i = 0; i < naoJson.length; i++) if (v instanceof naoJson[i]) return true;
  if (ehVisao(v)) return true;
  vistos.add(v);
  const filhos = valoresDe(v);
  let r = false;
  for (let i = 0; i < filhos.length && !r; i++) r = ehNaoJson(filhos[i], vistos);
  vistos.delete(v);
  return r;
}

// What the program printed is flushed first, so the runner has all of it once the results arrive;
// with the stream's class's own write, since the learner may replace the instance's.
function esvaziar(i) {
  const saida = aplicar(obterSaidas[i], processo, []);
  return new Promessa((ok) => {
    const t = esperar(ok, 500);
    aplicar(prototipoDe(saida).write, saida, [
      "",
      () => {
        cancelar(t);
        ok();
      },
    ]);
  });
}

// `fabrica` makes the calls, given the built-ins above.
export async function rodar(fabrica) {
  const chamadas = fabrica(globais);
  const resultados = [];
  for (let i = 0; i < chamadas.length; i++) {
    try {
      const v = await chamadas[i](); // testes async (fetch, servidor) são aguardados
      if (ehNaoJson(v, new Conjunto())) {
        resultados[i] = { ok: true, inspecao: inspect(v, { depth: 4, breakLength: Infinity }) };
        continue;
      }
      const s = emJson(v);
      resultados[i] = s === undefined ? { ok: true, undef: true } : { ok: true, json: s };
    } catch (e) {
      resultados[i] = { ok: false, error: e && e.name ? e.name + ": " + e.message : Texto(e) };
    }
  }
  // Writes to a pipe may wait in the stream; a stream never made (the program printed nothing)
  // holds none, and making it would load Node's whole stream machinery for nothing. A made one
  // holds its pipe open.
  const abertos = aplicar(getActiveResourcesInfo, processo, []);
  for (let i = 0; i < abertos.length; i++)
    if (abertos[i] === "PipeWrap") {
      await esvaziar(0);
      await esvaziar(1);
      break;
    }
  // Two turns of the event loop let what the tests closed (servers, sockets) finish closing; what
  // is still active then, besides the output pipes, would keep the program running.
  for (let i = 0; i < 2; i++) await new Promessa((ok) => depois(ok));
  let tubos = 0;
  for (const fd of [1, 2]) if (fstatSync(fd).isFIFO() || fstatSync(fd).isSocket()) tubos++;
  const ativos = aplicar(getActiveResourcesInfo, processo, []);
  let continua = false;
  for (let i = 0; i < ativos.length; i++) if (!(ativos[i] === "PipeWrap" && tubos-- > 0)) continua = true;
  const linha = bytesDe("__MARCA__" + emJson({ resultados, continua }) + "\n");
  for (let n = 0; n < linha.length; ) n += writeSync(__CANAL__, linha, n);
}
