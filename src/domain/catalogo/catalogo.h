#pragma once

#include "domain/modelo.h"

#include <vector>

// The fixed catalogue, built on first use: beginner, then intermediate/advanced, then API concepts.
const std::vector<Conceito>& conceitos();
// The concept with this id, or null.
const Conceito* conceitoPorId(const QString& id);

// The three groups, in catalogue order.
std::vector<Conceito> conceitosIniciante();
std::vector<Conceito> conceitosIntermediarios();
std::vector<Conceito> conceitosApi();

// The standard starter code: the function with the marker, one blank line, and a console.log
// of the first case.
QString codigoInicialPadrao(const QString& nome, const QString& parametros, const QString& argumentos);
