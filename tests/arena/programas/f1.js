atacar();
atacar();
atacar();
