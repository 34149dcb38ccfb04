#pragma once

#include "audio/saida_falsa.h"
#include "audio/sintese.h"
#include "audio/som.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Times an effect's exact samples occur in everything the fake output was given. A light effect
// (key click, boot line) never starts while a longer one sounds, but one that started just before
// is mixed into that one's first samples; so a longer effect is recognised by what follows them.
inline int vezesOuvido(const SaidaFalsa& saida, Som som) {
  std::vector<std::uint8_t> fluxo;
  for (const auto& envio : saida.envios)
    fluxo.insert(fluxo.end(), envio.amostras.begin(), envio.amostras.end());
  std::vector<std::uint8_t> efeito = sintetizar(notas(som));
  if (!leve(som)) {
    size_t misturadas = 0;
    for (Som l : {Som::tecla, Som::clique, Som::boot})
      misturadas = std::max(misturadas, sintetizar(notas(l)).size());
    if (efeito.size() > 2 * misturadas)
      efeito.erase(efeito.begin(), efeito.begin() + static_cast<std::ptrdiff_t>(misturadas));
  }
  int n = 0;
  for (auto it = fluxo.begin();; it += static_cast<std::ptrdiff_t>(efeito.size()), ++n) {
    it = std::search(it, fluxo.end(), efeito.begin(), efeito.end());
    if (it == fluxo.end())
      return n;
  }
}
