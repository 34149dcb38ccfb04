while (inimigo.hp > 0) {
  atacar();
}
