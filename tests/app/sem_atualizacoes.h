#pragma once

#include "atualizacao/configuracao.h"

// The updater's settings with update checks turned off: frame tests never reach the network.
inline ConfiguracaoAtualizacao semAtualizacoes() {
  ConfiguracaoAtualizacao c = ConfiguracaoAtualizacao::padrao();
  c.repositorio.clear();
  return c;
}
