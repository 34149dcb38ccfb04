#pragma once

#include "audio/saida_falsa.h"
#include "audio/sintese.h"
#include "audio/som.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Times an effect's exact samples occur in everything the fake output was given; an effect that
// sounds alone is mixed into the stream unchanged.
inline int vezesOuvido(const SaidaFalsa& saida, Som som) {
  std::vector<std::uint8_t> fluxo;
  for (const auto& envio : saida.envios)
    fluxo.insert(fluxo.end(), envio.amostras.begin(), envio.amostras.end());
  const std::vector<std::uint8_t> efeito = sintetizar(notas(som));
  int n = 0;
  for (auto it = fluxo.begin();; it += static_cast<std::ptrdiff_t>(efeito.size()), ++n) {
    it = std::search(it, fluxo.end(), efeito.begin(), efeito.end());
    if (it == fluxo.end())
      return n;
  }
}
