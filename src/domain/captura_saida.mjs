// The expression of an output test (construtores.cpp puts the snippet in place of __TRECHO__):
// while the snippet runs, everything that reaches the process's standard output or error is
// collected exactly as Node.js formats it (console in any form and however it is reached,
// process.stdout.write); then every line loses its trailing blanks and the text its trailing
// empty lines. The streams get their own write back even when the snippet throws.
(() => {
  const __s = [];
  const __fluxos = [process.stdout, process.stderr];
  const __proprios = __fluxos.map((f) => Object.getOwnPropertyDescriptor(f, "write"));
  for (const f of __fluxos) {
    f.write = (dado, codificacao, pronto) => {
      if (typeof codificacao === "function") pronto = codificacao;
      __s.push(typeof dado === "string" ? dado : Buffer.from(dado).toString());
      if (typeof pronto === "function") process.nextTick(pronto, null);
      return true;
    };
  }
  try {
    __TRECHO__;
  } finally {
    __fluxos.forEach((f, i) => (__proprios[i] ? Object.defineProperty(f, "write", __proprios[i]) : delete f.write));
  }
  const __linhas = __s.join("").split("\n").map((l) => l.trimEnd());
  while (__linhas.length > 0 && __linhas.at(-1) === "") __linhas.pop();
  return __linhas.join("\n");
})()
