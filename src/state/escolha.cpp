#include "state/treino_controller.h"

#include <QSet>

#include <algorithm>
#include <array>

// Which concepts are shown and which one comes next.

const EstadoMemoria& TreinoController::_estado(const QString& conceitoId) const {
  // Before start-up the map is empty; every concept counts as new then.
  static const EstadoMemoria novo;
  const auto it = _estados.find(conceitoId);
  return it == _estados.end() ? novo : it->second;
}

std::vector<const Conceito*> TreinoController::visiveis() const {
  std::vector<const Conceito*> r;
  for (const Nivel n : std::array{Nivel::iniciante, Nivel::intermediario, Nivel::avancado}) {
    if (_nivel && *_nivel != n)
      continue;
    for (const Conceito& c : *_catalogo)
      if (c.nivel == n)
        r.push_back(&c);
  }
  return r;
}

std::vector<const Conceito*> TreinoController::pendentes() const {
  const qint64 momento = agora();
  std::vector<const Conceito*> r;
  for (const Conceito* c : visiveis())
    if (_estado(c->id).proximaRevisao <= momento)
      r.push_back(c);
  // Stable: equal due times keep the level and catalogue order of visiveis().
  std::stable_sort(r.begin(), r.end(), [this](const Conceito* a, const Conceito* b) {
    return _estado(a->id).proximaRevisao < _estado(b->id).proximaRevisao;
  });
  return r;
}

std::optional<qint64> TreinoController::proximaRevisaoGeral() const {
  std::optional<qint64> r;
  for (const Conceito* c : visiveis()) {
    const qint64 p = _estado(c->id).proximaRevisao;
    if (!r || p < *r)
      r = p;
  }
  return r;
}

qint64 TreinoController::contarFaixa(Faixa f) const {
  const auto v = visiveis();
  return std::count_if(v.begin(), v.end(), [&](const Conceito* c) { return faixa(_estado(c->id)) == f; });
}

const Conceito* TreinoController::proximo(const std::optional<QString>& excluir) const {
  const std::vector<const Conceito*> visiveisAgora = visiveis();
  QSet<QString> ids;
  for (const Conceito* c : visiveisAgora)
    ids.insert(c->id);
  // A new concept waits for its prerequisites of the shown levels; hidden levels do not hold it back.
  const auto permitido = [&](const Conceito* c) {
    if (_estado(c->id).repeticoes > 0)
      return true;
    return std::all_of(c->prerequisitos.begin(), c->prerequisitos.end(),
                       [&](const QString& p) { return !ids.contains(p) || _estado(p).repeticoes >= 1; });
  };
  const std::vector<const Conceito*> devidos = pendentes();
  std::vector<const Conceito*> lista;
  std::copy_if(devidos.begin(), devidos.end(), std::back_inserter(lista), permitido);
  if (lista.empty())
    lista = devidos;
  if (lista.empty())
    return nullptr;
  for (const Conceito* c : lista)
    if (!excluir || c->id != *excluir)
      return c;
  return lista.front();
}
