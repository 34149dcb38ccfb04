const resposta = await fetch("https://correio.reino-de-lumora.example/carta");
const carta = await resposta.json();
console.log(carta);
if (carta.inimigos[0].tipo === "golem") {
  equipar("martelo");
} else {
  equipar("espada");
}

while (inimigo) {
  atacar();
}
