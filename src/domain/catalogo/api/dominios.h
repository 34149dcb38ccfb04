#pragma once

#include "domain/valor.h"

#include <optional>
#include <vector>

class Aleatorio;

// The API concepts teach HTTP against a small fictitious REST API whose resource, fields and rows
// change with the seed. Everything here is shared by their generators.
namespace api {

// One API domain: a resource with its five rows and the generator of new items.
struct Dominio {
  QString recurso;
  QString tipo;
  QString tipoPlural;
  QString campoObrigatorio;
  QString campoFiltro;
  // Rows with `id` first.
  std::vector<Valor> dados;
  // A new item without `id`, drawn from the source.
  Valor (*gerarItem)(Aleatorio&);

  // {recurso: dados}, the simulated database.
  Valor banco() const;
  // Distinct values of campoFiltro, in order of first occurrence.
  std::vector<QString> valoresFiltro() const;
  QString campoFiltroMaiusculo() const;
};

// Users, products and tasks, built on first use.
const std::vector<Dominio>& _dominios();

// The row with this id.
std::optional<Valor> _porId(const Dominio& d, qint64 id);
// Two ids that exist, in shuffled order, and one from 6 to 99 that does not.
std::vector<qint64> _ids(Aleatorio& a);

// A copy of a map without one key.
Valor semChave(const Valor& mapa, const QString& chave);
// A copy of a map with one key set (replaced in place, or added last).
Valor comChave(Valor mapa, const QString& chave, Valor valor);
QString maiusculaInicial(const QString& t);

} // namespace api
