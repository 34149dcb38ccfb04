#pragma once

#include "domain/modelo.h"

#include <optional>
#include <vector>

namespace api {

struct Dominio;

// The origin of the simulated API. The .invalid top-level domain never resolves, so a request
// that slips past the simulation cannot reach anyone.
QString origem();

// The code with `const API = <origem>;` and one empty line before it.
QString _inicio(const QString& codigo);
// The module loaded before the user's code: it replaces the global fetch with an in-memory
// simulation over `banco`, reset by __apiReset(), and records the last request for __apiUltima().
QString _preambuloApi(const Valor& banco);
// The recorded request: {metodo, caminho} and, when a body was sent, {corpo, json: true}.
Valor _req(const QString& metodo, const QString& caminho, const std::optional<Valor>& corpo = std::nullopt);
// A test that resets the database, awaits the expression and reports its result with the last request.
Teste _testeApi(const QString& expr, const Valor& resultado, const Valor& requisicao, bool oculto);

// One test of a fetch exercise: the user's call, its result (null for none) and the last request.
struct CasoFetch {
  QString expr;
  Valor resultado;
  Valor requisicao;
};

// The starter of the fetch exercises: the empty async function and a logged call of it.
QString inicialAssincrono(const QString& nome, const QString& parametros, const QString& argumentos);

// A fetch variant over the domain: code texts behind `_inicio`, the domain's simulation as
// preamble, and one test per case, only the first shown.
Variacao variacaoFetch(const Dominio& d, const QString& nome, const QString& enunciado,
                       const QString& inicial, const QString& dica, const QString& solucao,
                       const std::vector<CasoFetch>& casos);

} // namespace api
