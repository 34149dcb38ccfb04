while (inimigo) {
  if (heroi.hp <= 5) {
    curar();
  } else {
    atacar();
  }
}
