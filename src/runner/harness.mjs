// Test harness, appended to the learner's code so the tests see its top-level declarations.
// harness.cpp puts the tests' calls in the list, one arrow function each; the results are written
// after the marker line on standard output.
;
{
  const __acR = [];
  const __acC = [
    __CHAMADAS__
  ];
  for (const f of __acC) {
    try {
      const v = await f(); // testes async (fetch, servidor) são aguardados
      const s = JSON.stringify(v);
      __acR.push(s === undefined ? { ok: true, undef: true } : { ok: true, json: s });
    } catch (e) {
      __acR.push({ ok: false, error: e && e.name ? e.name + ": " + e.message : String(e) });
    }
  }
  process.stdout.write("\n@@LUMORA_RESULT@@" + JSON.stringify(__acR) + "\n");
}
