// The battle simulator, imported by Node.js before the learner's module. simulador.cpp fills in
// the battle's configuration, the learner's file name and the letter and report addresses.
import fs from "node:fs";
import { spawnSync } from "node:child_process";
const C = __CONFIG__;
const ev = [];
let fim = null, turnos = 0, defendendo = false, silencio = false;
let chegou = !C.chegada, arma = null, venceuBatalha = false, relatorio = null;
class FimDeJogo extends Error {}
const ARQ = /__ARQUIVO__\.m[jt]s:(\d+):\d+/;
const linha = (pilha = new Error().stack) => { const m = ARQ.exec(pilha || ""); return m ? Number(m[1]) : 0; };

// Sorteio reproduzível (mulberry32): a mesma semente traz a mesma onda.
let semente = C.semente >>> 0 || 1;
const sortear = () => {
  semente = (semente + 0x6d2b79f5) >>> 0;
  let t = semente;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};

const onda = C.variantes.length ? C.variantes[Math.floor(sortear() * C.variantes.length)] : C.inimigos;
const heroi = { ...C.heroi, hpMax: C.heroi.hp };
const inimigos = onda.map((e, id) => ({ ...e, id, hpMax: e.hp, carregando: false, ciclo: 0 }));
const aliados = [];
const carta = C.carta && {
  remetente: C.carta.remetente,
  mensagem: C.carta.mensagem,
  inimigos: inimigos.map((e) => ({ tipo: e.tipo, hp: e.hp })),
};
const vivos = () => inimigos.filter((e) => e.hp > 0);
const ativos = () => (C.ondas ? vivos().slice(0, 1) : vivos());
const estado = () => ({
  heroi: heroi.hp,
  inimigos: inimigos.map((e) => ({ hp: e.hp, carregando: e.carregando })),
  aliados: aliados.map((a) => a.classe),
  arma,
  chegou,
});
ev.push({ t: "inicio", inimigos: inimigos.map(({ nome, sprite, tipo, hp }) => ({ nome, sprite, tipo, hp })), estado: estado() });

function registrar(e) {
  ev.push({ ...e, estado: estado() });
  if (ev.length >= C.limiteEventos) encerrar("derrota", "O código passou de " + C.limiteEventos + " passos. Será um laço que nunca termina?");
}
function encerrar(resultado, motivo) {
  if (!fim) {
    fim = resultado;
    ev.push({ t: "fim", resultado, motivo, estado: estado() });
  }
  throw new FimDeJogo();
}
function ler() {
  if (fim) throw new FimDeJogo();
  if (silencio) return;
  const l = linha(), u = ev[ev.length - 1];
  if (u && u.t === "ler" && u.linha === l) return;
  registrar({ t: "ler", linha: l });
}
/** Os inimigos aparecem na primeira vez que o código olha o campo (ou age). */
function chegar() {
  if (chegou) return;
  chegou = true;
  registrar({ t: "chegada", linha: linha() });
}

const visao = (e) => ({
  id: e.id,
  get nome() { return e.nome; },
  get tipo() { return e.tipo; },
  get hpMax() { return e.hpMax; },
  get hp() { ler(); return e.hp; },
  get vivo() { ler(); return e.hp > 0; },
  get carregando() { ler(); return e.carregando; },
});
const def = (nome, get) => Object.defineProperty(globalThis, nome, { get, configurable: true });
def("heroi", () => ({ nome: heroi.nome, get hpMax() { return heroi.hpMax; }, get hp() { ler(); return heroi.hp; } }));
def("inimigo", () => { ler(); chegar(); const a = ativos()[0]; return a ? visao(a) : null; });
def("inimigos", () => { ler(); chegar(); return ativos().map(visao); });

/** Dano do herói contra um inimigo, conforme a arma equipada. */
const danoContra = (t) => {
  const tabela = arma && C.armas ? C.armas[arma] : null;
  return tabela && tabela[t.tipo] != null ? tabela[t.tipo] : heroi.dano;
};
/** Sem inimigos de pé: vitória (ou, nas fases com relatório, segue para o POST). */
function checarVitoria() {
  if (vivos().length > 0) return false;
  if (!C.relatorio) encerrar("vitoria", "Todos os inimigos foram derrotados!");
  if (!venceuBatalha) {
    venceuBatalha = true;
    registrar({ t: "vitoriaBatalha" });
  }
  return true;
}

function acao(nome, alvo, l) {
  if (fim) throw new FimDeJogo();
  chegar();
  const u = ev[ev.length - 1];
  if (u && u.t === "ler" && u.linha === l) ev.pop(); // a leitura faz parte da própria ação
  if (++turnos > C.limiteTurnos) encerrar("derrota", "A batalha passou de " + C.limiteTurnos + " turnos. Seu código está progredindo?");
  const efeito = { t: "acao", linha: l, acao: nome, valor: 0, alvo: null };
  if (nome === "atacar") {
    if (alvo != null && (typeof alvo !== "object" || typeof alvo.id !== "number")) {
      throw new TypeError("atacar(alvo): o alvo precisa ser um inimigo, como inimigo ou inimigos[0].");
    }
    let t = alvo == null ? ativos()[0] : inimigos[alvo.id];
    if (t && !ativos().includes(t)) t = ativos()[0];
    if (t) {
      const dano = Math.min(t.hp, danoContra(t));
      t.hp -= dano;
      efeito.alvo = t.id;
      efeito.valor = dano;
    }
  } else if (nome === "curar") {
    if (!C.aliada) throw new ReferenceError("curar() não existe nesta fase: você ainda não tem uma curandeira no grupo.");
    const antes = heroi.hp;
    heroi.hp = Math.min(heroi.hpMax, heroi.hp + C.aliada.cura);
    efeito.valor = heroi.hp - antes;
  } else if (nome === "defender") {
    defendendo = true;
  }
  registrar(efeito);
  if (checarVitoria()) return;

  // Aliados recrutados agem logo depois do herói.
  for (const [k, a] of aliados.entries()) {
    if (a.reducao) continue; // o tank protege: reduz cada golpe recebido
    if (a.cura) {
      if (heroi.hp < heroi.hpMax) {
        const antes = heroi.hp;
        heroi.hp = Math.min(heroi.hpMax, heroi.hp + a.cura);
        registrar({ t: "aliado", quem: k, acao: "curar", valor: heroi.hp - antes });
      }
      continue;
    }
    const preferido = ativos().find((e) => e.tipo === a.contra);
    const t = preferido || ativos()[0];
    if (!t) break;
    const dano = Math.min(t.hp, preferido ? a.forte : a.dano);
    t.hp -= dano;
    registrar({ t: "aliado", quem: k, acao: "atacar", alvo: t.id, valor: dano });
    if (checarVitoria()) return;
  }

  // Cada tank tira "reducao" dos golpes do tipo que ele segura (o golem).
  const protecaoContra = (e) => aliados.reduce((soma, a) => soma + (a.reducao && a.contra === e.tipo ? a.reducao : 0), 0);
  for (const e of ativos()) {
    if (e.padrao === "curandeiro") {
      const ferido = vivos().filter((o) => o !== e && o.hp < o.hpMax).sort((a, b) => a.hp - b.hp)[0];
      if (ferido) {
        const antes = ferido.hp;
        ferido.hp = Math.min(ferido.hpMax, ferido.hp + e.cura);
        registrar({ t: "inimigo", quem: e.id, acao: "curar", alvo: ferido.id, valor: ferido.hp - antes });
        continue;
      }
    }
    let dano = e.dano, forte = false;
    if (e.padrao === "carregar" && e.carregando) {
      dano = e.forte;
      forte = true;
      e.carregando = false;
    }
    const protecao = protecaoContra(e);
    const protegido = protecao > 0 && dano > 0 && !defendendo;
    dano = defendendo ? 0 : Math.max(0, dano - protecao);
    heroi.hp = Math.max(0, heroi.hp - dano);
    if (e.padrao === "carregar" && !forte && ++e.ciclo === 2) {
      e.ciclo = 0;
      e.carregando = true;
    }
    registrar({ t: "inimigo", quem: e.id, acao: forte ? "golpe forte" : "atacar", valor: dano, defendeu: defendendo, protegido });
    if (heroi.hp <= 0) encerrar("derrota", heroi.nome + " caiu! Tente outra estratégia.");
  }
  defendendo = false;
}

globalThis.atacar = (alvo) => acao("atacar", alvo, linha());
globalThis.curar = () => acao("curar", undefined, linha());
globalThis.defender = () => acao("defender", undefined, linha());
globalThis.esperar = () => acao("esperar", undefined, linha());
globalThis.parar = () => {
  if (fim) throw new FimDeJogo();
  registrar({ t: "parar", linha: linha() });
  // Com relatório, parar() sem inimigos de pé é o fim normal do código: o relatório decide.
  if (!vivos().length && C.relatorio) encerrar(...desfechoDoRelatorio());
  encerrar(vivos().length ? "derrota" : "vitoria", "parar() foi chamado com " + vivos().length + " inimigo(s) de pé.");
};

globalThis.equipar = (nome) => {
  if (fim) throw new FimDeJogo();
  const l = linha();
  if (!C.armas || !Object.hasOwn(C.armas, nome)) {
    throw new TypeError('equipar("' + nome + '"): arma desconhecida. Opções: ' + Object.keys(C.armas || {}).join(", ") + ".");
  }
  arma = nome;
  if (!chegou) {
    registrar({ t: "preparo", linha: l, acao: "equipar", texto: nome });
    return;
  }
  // Com os inimigos já em campo, trocar de arma leva dois turnos.
  acao("equipar", undefined, l);
  acao("equipar", undefined, l);
};

globalThis.recrutar = (classe) => {
  if (fim) throw new FimDeJogo();
  const l = linha();
  if (!C.recrutas || !Object.hasOwn(C.recrutas, classe)) {
    throw new TypeError('recrutar("' + classe + '"): classe desconhecida. Opções: ' + Object.keys(C.recrutas || {}).join(", ") + ".");
  }
  if (chegou) throw new Error("Tarde demais para recrutar: os inimigos já chegaram. Recrute antes de olhar o campo (antes de ler inimigo ou inimigos).");
  if (aliados.length >= C.vagas) throw new Error("Só há " + C.vagas + " vaga(s) no acampamento.");
  aliados.push({ ...C.recrutas[classe], classe });
  registrar({ t: "recruta", linha: l, acao: classe });
};

const tipoConteudo = (h) =>
  !h ? "" : typeof h.get === "function" ? h.get("content-type") || "" : (Object.entries(h).find(([k]) => k.toLowerCase() === "content-type") || [])[1] || "";

globalThis.fetch = async (url, op = {}) => {
  if (fim) throw new FimDeJogo();
  const l = linha();
  const u = String(url), metodo = String(op.method || "GET").toUpperCase();
  const resposta = (status, dado) => ({
    ok: status >= 200 && status < 300,
    status,
    headers: new Headers({ "content-type": "application/json" }),
    json: async () => structuredClone(dado),
    text: async () => JSON.stringify(dado),
  });
  if (u === "__URL_CARTA__" && carta) {
    if (metodo !== "GET") {
      registrar({ t: "api", linha: l, acao: metodo + " " + u, valor: 405 });
      return resposta(405, { erro: "A carta só pode ser lida (GET)." });
    }
    registrar({ t: "api", linha: l, acao: "GET " + u, valor: 200, texto: JSON.stringify(carta) });
    return resposta(200, carta);
  }
  if (u === "__URL_RELATORIO__" && C.relatorio) {
    if (metodo !== "POST") {
      registrar({ t: "api", linha: l, acao: metodo + " " + u, valor: 405 });
      return resposta(405, { erro: "O castelo espera um POST." });
    }
    let corpo = null;
    try {
      corpo = typeof op.body === "string" ? JSON.parse(op.body) : null;
    } catch (_) {}
    relatorio = { corpo, json: /json/i.test(String(tipoConteudo(op.headers))) };
    registrar({ t: "api", linha: l, acao: "POST " + u, valor: 201, texto: String(op.body) });
    return resposta(201, { recebido: true, mensagem: "O rei agradece!" });
  }
  registrar({ t: "api", linha: l, acao: metodo + " " + u, valor: 404 });
  return resposta(404, { erro: "Ninguém responde nesse endereço." });
};

console.log = (...a) => {
  if (fim) throw new FimDeJogo();
  let texto;
  silencio = true;
  try {
    texto = a.map((x) => (typeof x === "string" ? x : JSON.stringify(x))).join(" ");
  } finally {
    silencio = false;
  }
  registrar({ t: "log", linha: linha(), texto });
};

// Erro de sintaxe num módulo ES chega sem a posição. "node --check" lê o arquivo como módulo
// (aceita o await no topo, ao contrário de um script) e diz a linha: "arena.mjs:2" no erro.
function linhaDaSintaxe() {
  const r = spawnSync(process.execPath, ["--check", process.argv[1]], { encoding: "utf8", timeout: 2000 });
  const m = /__ARQUIVO__\.mjs:(\d+)/.exec(r.stderr || "");
  return m ? Number(m[1]) : 0;
}

// Erros podem chegar como exceção ou, depois de um await, como promessa rejeitada.
function aoErro(e) {
  // Depois de decidido o resultado, nada mais entra no registro (o "fim" fica sendo o último).
  if (e instanceof FimDeJogo || fim) return;
  let l = linha(e && e.stack);
  if (!l && e instanceof SyntaxError) l = linhaDaSintaxe();
  ev.push({ t: "erro", linha: l, mensagem: (e && e.name ? e.name + ": " + e.message : String(e)), estado: estado() });
  fim = "erro";
}
process.on("uncaughtException", aoErro);
process.on("unhandledRejection", aoErro);

/** Nas fases com relatório: o que faltou no POST, ou null se veio certo. */
function problemaNoRelatorio() {
  if (!relatorio) return "Você venceu a batalha, mas o castelo não recebeu o relatório (faltou o POST).";
  if (!relatorio.corpo || typeof relatorio.corpo !== "object") return "O relatório chegou, mas o corpo não é JSON: use JSON.stringify.";
  if (!relatorio.json) return 'O relatório chegou sem o cabeçalho "Content-Type": "application/json".';
  const esperado = {
    derrotados: inimigos.length,
    vidaTotal: inimigos.reduce((soma, e) => soma + e.hpMax, 0),
    vidaRestante: heroi.hp,
  };
  const errados = Object.keys(esperado).filter((k) => relatorio.corpo[k] !== esperado[k]);
  if (!errados.length) return null;
  return "Números errados no relatório: " + errados.map((k) => k + " devia ser " + esperado[k] + " (veio " + JSON.stringify(relatorio.corpo[k]) + ")").join("; ") + ".";
}

/** Nas fases com relatório e sem inimigos de pé, só o relatório certo vence. */
function desfechoDoRelatorio() {
  const problema = problemaNoRelatorio();
  return problema ? ["derrota", problema] : ["vitoria", "Batalha vencida e relatório entregue. O rei agradece!"];
}

process.on("exit", () => {
  if (fim === "erro") {
    ev.push({ t: "fim", resultado: "erro", motivo: "O código parou com um erro.", estado: estado() });
  } else if (!fim) {
    const n = vivos().length;
    let resultado = n ? "derrota" : "vitoria";
    let motivo = n ? "O código terminou com " + n + " inimigo(s) de pé." : "Todos os inimigos foram derrotados!";
    if (!n && C.relatorio) [resultado, motivo] = desfechoDoRelatorio();
    ev.push({ t: "fim", resultado, motivo, estado: estado() });
  }
  fs.writeSync(1, "\n@@ARENA@@" + JSON.stringify(ev) + "\n");
});
