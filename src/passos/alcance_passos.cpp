/*
 * Finds the boxes reachable from a recorded step, lists how their contents differ between two
 * tables, and reads the value behind a dotted name. alcancar() yields the boxes in visiting order
 * and a path for those reached by name; mudancasNasCaixas() follows that order and uses the paths
 * as labels, so a box without a path reports nothing. valorDoAlvo() uses neither and walks from a
 * variable through object fields.
 */
#include "passos/alcance_passos.h"

#include <algorithm>
#include <deque>
#include <set>

// Breadth-first search from several groups of roots. The order of the groups matters, because a
// box keeps the path, or the lack of one, of its first visit.
Alcance alcancar(const PassoGravado& p, const TabelaCaixas& caixas, const std::vector<ValorPasso>& soltos) {
  Alcance a;
  std::set<int> vistos;
  std::deque<int> fila;
  const auto visitar = [&](const ValorPasso& v, const std::optional<QString>& caminho) {
    if (v.tipo != ValorPasso::Tipo::objeto || vistos.count(v.caixa))
      return;
    // Marked when queued, not when expanded, so a box that refers back to itself is queued once
    // and the search ends.
    vistos.insert(v.caixa);
    a.ordem.push_back(v.caixa);
    if (caminho)
      a.caminhos.emplace(v.caixa, *caminho);
    fila.push_back(v.caixa);
  };
  const auto escopos = [&](const std::vector<Escopo>& lista) {
    for (const Escopo& e : lista)
      for (const Vinculo& v : e.vinculos)
        visitar(v.valor, v.nome);
  };
  const auto esvaziar = [&] {
    while (!fila.empty()) {
      const int id = fila.front();
      fila.pop_front();
      const auto it = caixas.find(id);
      // A box missing from the table stays in `ordem`, but there is nothing to expand.
      if (it == caixas.end())
        continue;
      const CaixaPasso& c = *it->second;
      const auto caminho = a.caminhos.find(id);
      for (const EntradaCaixa& e : c.entradas) {
        std::optional<QString> filho;
        // A set's members have no access expression, so they get no path here, and what is first
        // reached through them gets none either.
        if (caminho != a.caminhos.end() && c.tipo != CaixaPasso::Tipo::set)
          filho = caminho->second + acessoDaChave(c, e, caixas);
        if (c.tipo == CaixaPasso::Tipo::map)
          visitar(e.chave, std::nullopt);
        visitar(e.valor, filho);
      }
    }
  };
  if (const Quadro* q = p.quadroAtual()) {
    escopos(q->escopos);
    escopos(q->closure);
  }
  for (const Vinculo& v : p.globais)
    visitar(v.valor, v.nome);
  // Emptied before the loose values are visited: a box that is both loose and a field of a global
  // is then met under its name first, and keeps a path.
  esvaziar();
  for (const ValorPasso& v : soltos)
    visitar(v, std::nullopt);
  // The rest of the stack comes last and adds only boxes not seen so far.
  for (auto q = p.pilha.rbegin(); q != p.pilha.rend(); ++q) {
    escopos((*q)->escopos);
    escopos((*q)->closure);
  }
  esvaziar();
  return a;
}

// Appends to `r` and leaves what is already there. Old values are rendered with `antes` and new
// ones with `depois`, since a nested box can differ between the two tables.
void mudancasNasCaixas(const Alcance& alcance, const TabelaCaixas& antes, const TabelaCaixas& depois,
                       std::vector<Mudanca>& r) {
  for (const int id : alcance.ordem) {
    const auto caminho = alcance.caminhos.find(id);
    const auto a = antes.find(id);
    const auto d = depois.find(id);
    // Boxes without a path or absent from either table are passed over, and equal table entries
    // need no look inside.
    if (caminho == alcance.caminhos.end() || a == antes.end() || d == depois.end() || a->second == d->second)
      continue;
    const CaixaPasso& velha = *a->second;
    const CaixaPasso& nova = *d->second;
    const QString& nome = caminho->second;
    if (nova.tipo == CaixaPasso::Tipo::array || nova.tipo == CaixaPasso::Tipo::set) {
      // Arrays are compared by position. From [1, 2, 3] to [1, 5], `comum` is 2: index 1 reports 2
      // becoming 5, and the tail reports the loss of 3. Taking the first item off [1, 2, 3] thus
      // reports two changed positions and the loss of 3, not the loss of 1.
      const size_t comum = std::min(velha.entradas.size(), nova.entradas.size());
      if (nova.tipo == CaixaPasso::Tipo::array)
        for (size_t i = 0; i < comum; ++i)
          if (velha.entradas[i].valor != nova.entradas[i].valor)
            r.push_back(Mudanca{Mudanca::Tipo::valor, nome + QStringLiteral("[%1]").arg(i),
                                mostrarValor(velha.entradas[i].valor, antes),
                                mostrarValor(nova.entradas[i].valor, depois)});
      const auto presente = [](const CaixaPasso& c, const ValorPasso& v) {
        return std::any_of(c.entradas.begin(), c.entradas.end(),
                           [&](const EntradaCaixa& e) { return e.valor == v; });
      };
      if (nova.tipo == CaixaPasso::Tipo::array) {
        for (size_t i = comum; i < nova.entradas.size(); ++i)
          r.push_back(Mudanca{Mudanca::Tipo::ganho, nome, std::nullopt,
                              mostrarValor(nova.entradas[i].valor, depois)});
        for (size_t i = comum; i < velha.entradas.size(); ++i)
          r.push_back(Mudanca{Mudanca::Tipo::perda, nome, std::nullopt,
                              mostrarValor(velha.entradas[i].valor, antes)});
      } else {
        // Sets are compared by membership, so a mere change of order reports nothing.
        for (const EntradaCaixa& e : nova.entradas)
          if (!presente(velha, e.valor))
            r.push_back(Mudanca{Mudanca::Tipo::ganho, nome, std::nullopt, mostrarValor(e.valor, depois)});
        for (const EntradaCaixa& e : velha.entradas)
          if (!presente(nova, e.valor))
            r.push_back(Mudanca{Mudanca::Tipo::perda, nome, std::nullopt, mostrarValor(e.valor, antes)});
      }
      continue;
    }
    // Only the text is compared for this type; its entries are not looked at.
    if (nova.tipo == CaixaPasso::Tipo::outro) {
      if (velha.texto != nova.texto)
        r.push_back(Mudanca{Mudanca::Tipo::valor, nome, velha.texto, nova.texto});
      continue;
    }
    // What remains is matched by key, whatever the order. From {a: 1} to {a: 2, b: 3}, `a` reports
    // 1 becoming 2, and `b` reports 3 with no old value, as a `valor` and not a `ganho`.
    for (const EntradaCaixa& e : nova.entradas) {
      const auto igual = std::find_if(velha.entradas.begin(), velha.entradas.end(),
                                      [&](const EntradaCaixa& v) { return v.chave == e.chave; });
      const QString campo = nome + acessoDaChave(nova, e, depois);
      if (igual == velha.entradas.end())
        r.push_back(Mudanca{Mudanca::Tipo::valor, campo, std::nullopt, mostrarValor(e.valor, depois)});
      else if (igual->valor != e.valor)
        r.push_back(Mudanca{Mudanca::Tipo::valor, campo, mostrarValor(igual->valor, antes),
                            mostrarValor(e.valor, depois)});
    }
    // A removed key is a loss of the container itself: the label is the container's path and the
    // text shown is the key, not the value it held. Map keys are values in their own right and go
    // through mostrarValor().
    for (const EntradaCaixa& v : velha.entradas) {
      const bool ficou = std::any_of(nova.entradas.begin(), nova.entradas.end(),
                                     [&](const EntradaCaixa& e) { return e.chave == v.chave; });
      if (!ficou)
        r.push_back(
            Mudanca{Mudanca::Tipo::perda, nome, std::nullopt,
                    nova.tipo == CaixaPasso::Tipo::map ? mostrarValor(v.chave, antes) : v.chave.texto});
    }
  }
}

// For "ponto.x" it looks up the variable `ponto`, then the entry whose key text is "x". Each
// further part needs a box of type `objeto`, so a path into an array, map or set gives none, as
// does an unknown name.
std::optional<QString> valorDoAlvo(const PassoGravado& p, const QString& alvo, const TabelaCaixas& caixas) {
  const QStringList partes = alvo.split(u'.');
  const Vinculo* v = p.vinculo(partes.first().trimmed());
  if (!v)
    return std::nullopt;
  ValorPasso valor = v->valor;
  for (qsizetype i = 1; i < partes.size(); ++i) {
    const auto c = caixas.find(valor.caixa);
    if (valor.tipo != ValorPasso::Tipo::objeto || c == caixas.end() ||
        c->second->tipo != CaixaPasso::Tipo::objeto)
      return std::nullopt;
    const auto e = std::find_if(c->second->entradas.begin(), c->second->entradas.end(),
                                [&](const EntradaCaixa& e) { return e.chave.texto == partes[i].trimmed(); });
    if (e == c->second->entradas.end())
      return std::nullopt;
    valor = e->valor;
  }
  return mostrarValor(valor, caixas);
}
