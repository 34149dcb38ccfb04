const resposta = await fetch("https://correio.reino-de-lumora.example/carta");
const carta = await resposta.json();
const golems = carta.inimigos.filter((i) => i.tipo === "golem").length;
const goblins = carta.inimigos.length - golems;
equipar(golems > goblins ? "martelo" : "espada");

while (inimigo) {
  atacar();
}
