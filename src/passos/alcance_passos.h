#pragma once

#include "passos/gravacao.h"
#include "passos/narracao_passos.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// The boxes a step reaches from its names, in the order the memory panel lists them: the current
// frame, its closure, the globals, the loose values (an event's value, a call's arguments), then
// the frames below. Each box reached from a name gets the first path that reaches it ("ana",
// "ana.endereco", "lista[2]").
struct Alcance {
  std::vector<int> ordem;
  std::map<int, QString> caminhos;
};

Alcance alcancar(const PassoGravado& passo, const TabelaCaixas& caixas,
                 const std::vector<ValorPasso>& soltos);

// What changed inside the boxes that existed before (in `antes`), each entry named by its box's
// path, appended to `mudancas`.
void mudancasNasCaixas(const Alcance& alcance, const TabelaCaixas& antes, const TabelaCaixas& depois,
                       std::vector<Mudanca>& mudancas);

// The value of a target as a statement writes it, a name or a chain of properties on it
// ("ana.idade"), as the memory panel writes values; none when the step cannot see it.
std::optional<QString> valorDoAlvo(const PassoGravado& passo, const QString& alvo,
                                   const TabelaCaixas& caixas);
