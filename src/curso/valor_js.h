#pragma once

#include "domain/valor.h"

#include <QString>

#include <variant>

// A function declared by a lesson's example program, as the memory panel shows it.
struct FuncaoJs {
  QString assinatura; // name and parameters, e.g. "dobro(x)"

  friend bool operator==(const FuncaoJs&, const FuncaoJs&) = default;
};

// A value the course records: a JSON-like value (with Indefinido) or a declared function.
using ValorJs = std::variant<Valor, FuncaoJs>;

// JavaScript's typeof as the memory panel names it: "function", "string", "number", "boolean",
// "array", "object" or "undefined".
QString tipoJs(const ValorJs& v);

// The memory panel's form: texts as JSON literals, [1, 10], { nome: "Ana" }, ƒ dobro(x).
QString mostrar(const ValorJs& v);

// The console's form, as Node's console.log writes a value nested in a list: 'Ana', [ 1, 10 ].
QString inspecionar(const ValorJs& v);
