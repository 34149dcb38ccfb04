while (inimigo) {
  if (inimigo.carregando) {
    defender();
  } else {
    atacar();
  }
}
