/*
 * Finds a recruit by class name, returning a pointer into the phase's own list.
 */
#include "arena/fase.h"

const Unidade* Fase::recruta(const QString& classe) const {
  for (const auto& [nomeClasse, unidade] : recrutas)
    if (nomeClasse == classe)
      return &unidade;
  return nullptr;
}
