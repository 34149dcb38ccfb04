while (inimigos.length > 0) {
  const curandeiro = inimigos.find((i) => i.tipo === "curandeiro");
  if (curandeiro) {
    atacar(curandeiro);
  } else {
    atacar(inimigos[0]);
  }
}
