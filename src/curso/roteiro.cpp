/*
 * Finds a variable by linear, exact-name search; the pointer is valid while `variaveis` stays
 * unchanged.
 */
#include "curso/roteiro.h"

#include <algorithm>

const Variavel* Passo::variavel(const QString& nome) const {
  const auto it =
      std::find_if(variaveis.begin(), variaveis.end(), [&](const auto& par) { return par.first == nome; });
  return it == variaveis.end() ? nullptr : &it->second;
}
