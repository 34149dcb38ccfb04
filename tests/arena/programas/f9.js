const resposta = await fetch("https://correio.reino-de-lumora.example/carta");
const carta = await resposta.json();
const contra = { golem: "tank", goblin: "batedor", curandeiro: "arqueiro" };
for (const i of carta.inimigos) {
  recrutar(contra[i.tipo]);
}

while (inimigos.length > 0) {
  atacar();
}
