// What the server analyses while it has nothing else to do, so that Node optimises the compiler
// before the learner types: the kind of code the TypeScript exercises hold.
type Prioridade = "baixa" | "media" | "alta";

interface Tarefa {
  id: number;
  titulo: string;
  prioridade: Prioridade;
  feita: boolean;
  tags?: string[];
}

type Resultado<T> = { ok: true; valor: T } | { ok: false; erro: string };

function agrupar<T, K extends PropertyKey>(itens: readonly T[], chave: (item: T) => K): Record<K, T[]> {
  const grupos = {} as Record<K, T[]>;
  for (const item of itens) (grupos[chave(item)] ??= []).push(item);
  return grupos;
}

class Fila<T> {
  private itens: T[] = [];
  entrar(item: T): number {
    return this.itens.push(item);
  }
  sair(): T | undefined {
    return this.itens.shift();
  }
  get tamanho(): number {
    return this.itens.length;
  }
}

async function buscar(limite: number): Promise<Resultado<Tarefa[]>> {
  const res = await fetch(`http://127.0.0.1/tarefas?limite=${limite}`, { headers: { accept: "application/json" } });
  if (!res.ok) return { ok: false, erro: `HTTP ${res.status}` };
  const tarefas: Tarefa[] = await res.json();
  return { ok: true, valor: tarefas.filter((t) => !t.feita).slice(0, limite) };
}

const tarefas: Tarefa[] = [
  { id: 1, titulo: "Estudar generics", prioridade: "alta", feita: false, tags: ["ts"] },
  { id: 2, titulo: "Revisar closures", prioridade: "media", feita: true },
];
const porPrioridade = agrupar(tarefas, (t) => t.prioridade);
const fila = new Fila<Tarefa>();
tarefas.forEach((t) => fila.entrar(t));
const contagem = new Map<Prioridade, number>(Object.entries(porPrioridade).map(([p, l]) => [p as Prioridade, l.length]));
const titulos = new Set(tarefas.flatMap((t) => t.tags ?? []).map((tag) => tag.toUpperCase()));
const resumo = tarefas.reduce((acc, t) => acc + (t.feita ? 1 : 0), 0) / Math.max(1, tarefas.length);
console.log(fila.tamanho, contagem.get("alta"), [...titulos].join(", "), resumo.toFixed(2), JSON.stringify(structuredClone(tarefas[0])));
const r = await buscar(2);
if (r.ok) console.log(r.valor.map(({ titulo }) => titulo.padEnd(20, ".")).at(-1));
else console.error(r.erro);
