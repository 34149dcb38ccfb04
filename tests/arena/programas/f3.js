while (inimigo) {
  atacar();
}
