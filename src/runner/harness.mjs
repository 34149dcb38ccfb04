// Test harness, appended to the learner's code so the tests see its top-level declarations.
// harness.cpp fills in the calls (one arrow function each), the descriptor of the results channel
// and the run's own marker. The results go to that channel, never to standard output, so nothing
// the learner's code prints, before, during or after the tests, can disturb them.
;
import { writeSync as __acEscrever, fstatSync as __acEstado } from "node:fs";
import { inspect as __acInspecionar } from "node:util";
{
  const __acR = [];
  const __acC = [
    __CHAMADAS__
  ];
  // Values that JSON would drop, change or refuse; they are sent in Node's inspection form.
  const __acNaoJson = (v, vistos) => {
    if (typeof v === "bigint" || typeof v === "function" || typeof v === "symbol") return true;
    if (typeof v === "number") return !Number.isFinite(v);
    if (v === null || typeof v !== "object" || typeof v.toJSON === "function") return false;
    if (vistos.has(v)) return true;
    if ([Map, Set, WeakMap, WeakSet, WeakRef, Promise, RegExp, Error].some((t) => v instanceof t)) return true;
    if (ArrayBuffer.isView(v) || v instanceof ArrayBuffer) return true;
    vistos.add(v);
    const r = Object.values(v).some((x) => __acNaoJson(x, vistos));
    vistos.delete(v);
    return r;
  };
  for (const f of __acC) {
    try {
      const v = await f(); // testes async (fetch, servidor) são aguardados
      if (__acNaoJson(v, new Set())) {
        __acR.push({ ok: true, inspecao: __acInspecionar(v, { depth: 4, breakLength: Infinity }) });
        continue;
      }
      const s = JSON.stringify(v);
      __acR.push(s === undefined ? { ok: true, undef: true } : { ok: true, json: s });
    } catch (e) {
      __acR.push({ ok: false, error: e && e.name ? e.name + ": " + e.message : String(e) });
    }
  }
  // What the program printed is flushed first, so the runner has all of it once the results
  // arrive. The stream's own write is used: the learner may have replaced the instance's.
  const __acEsvaziar = (s) =>
    new Promise((ok) => {
      const t = setTimeout(ok, 500);
      Object.getPrototypeOf(s).write.call(s, "", () => {
        clearTimeout(t);
        ok();
      });
    });
  await Promise.all([process.stdout, process.stderr].map(__acEsvaziar));
  // Two turns of the event loop let what the tests closed (servers, sockets) finish closing; what
  // is still active then, besides the output pipes, would keep the program running.
  for (let i = 0; i < 2; i++) await new Promise((ok) => setImmediate(ok));
  let __acTubos = [1, 2].filter((fd) => __acEstado(fd).isFIFO() || __acEstado(fd).isSocket()).length;
  const continua = process.getActiveResourcesInfo().some((r) => !(r === "PipeWrap" && __acTubos-- > 0));
  const __acLinha = Buffer.from("__MARCA__" + JSON.stringify({ resultados: __acR, continua }) + "\n");
  for (let n = 0; n < __acLinha.length; ) n += __acEscrever(__CANAL__, __acLinha, n);
}
