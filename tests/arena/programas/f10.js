const resposta = await fetch("https://correio.reino-de-lumora.example/carta");
const carta = await resposta.json();

while (inimigo) {
  atacar();
}

const relatorio = {
  derrotados: carta.inimigos.length,
  vidaTotal: carta.inimigos.reduce((soma, i) => soma + i.hp, 0),
  vidaRestante: heroi.hp,
};
await fetch("https://castelo.reino-de-lumora.example/relatorio", {
  method: "POST",
  headers: { "Content-Type": "application/json" },
  body: JSON.stringify(relatorio),
});
