// What the server analyses while it has nothing else to do, so that Node optimises the compiler
// before the learner types: the kind of code the JavaScript exercises hold.
class Conta {
  #saldo = 0;
  constructor(titular) {
    this.titular = titular;
    this.historico = [];
  }
  depositar(valor) {
    if (!Number.isFinite(valor) || valor <= 0) throw new RangeError("valor inválido");
    this.#saldo += valor;
    this.historico.push({ tipo: "deposito", valor, em: new Date().toISOString() });
    return this.#saldo;
  }
  get saldo() {
    return this.#saldo;
  }
}

function contarPalavras(texto) {
  const contagem = new Map();
  for (const palavra of texto.toLowerCase().split(/\s+/).filter(Boolean))
    contagem.set(palavra, (contagem.get(palavra) ?? 0) + 1);
  return [...contagem.entries()].sort((a, b) => b[1] - a[1]);
}

const debounce = (fn, ms) => {
  let t;
  return (...args) => {
    clearTimeout(t);
    t = setTimeout(() => fn(...args), ms);
  };
};

async function buscarUsuarios(ids) {
  const respostas = await Promise.all(ids.map((id) => fetch(`http://127.0.0.1/usuarios/${id}`)));
  const corpos = await Promise.allSettled(respostas.map((r) => r.json()));
  return corpos.filter((c) => c.status === "fulfilled").map((c) => c.value);
}

const conta = new Conta("Ana");
conta.depositar(50);
const { titular, historico: [primeiro] } = conta;
const dobrados = [1, 2, 3].map((n) => n * 2).filter((n) => n > 2);
const porTamanho = Object.groupBy(["ana", "bia", "carol"], (nome) => nome.length);
console.log(titular, primeiro?.tipo, conta.saldo, dobrados.at(-1), Object.keys(porTamanho), contarPalavras("a b a"));
debounce(console.log, 10)("ok", JSON.stringify({ dobrados }), new URL("/a?b=1", "http://x").searchParams.get("b"));
buscarUsuarios([1, 2]).then((u) => console.log(u.length)).catch((e) => console.error(e.message));
