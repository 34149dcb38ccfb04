#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

// A value as a recorded step holds it: a primitive in its own text, or a reference to a box (an
// object, array, Map, Set, class instance) kept apart so that one object reached by two names is
// one box.
struct ValorPasso {
  enum class Tipo { numero, texto, booleano, indefinido, nulo, bigint, simbolo, funcao, objeto };

  Tipo tipo = Tipo::indefinido;
  // The number as JavaScript writes it, the string itself, "true"/"false", the bigint's digits,
  // the symbol's description, the function's signature ("somar(a, b)").
  QString texto;
  // The box, for Tipo::objeto.
  int caixa = 0;

  friend bool operator==(const ValorPasso&, const ValorPasso&) = default;
};

// One entry of a box: a property (key a text), an array item (key its index), a Map entry (any
// key) or a Set member (no key: indefinido).
struct EntradaCaixa {
  ValorPasso chave;
  ValorPasso valor;

  friend bool operator==(const EntradaCaixa&, const EntradaCaixa&) = default;
};

// An object as the memory panel draws it.
struct CaixaPasso {
  enum class Tipo { objeto, array, map, set, outro };

  int id = 0;
  Tipo tipo = Tipo::objeto;
  // The class of an instance ("Pessoa"), or of an array, Map or Set made by a subclass; empty for
  // plain objects.
  QString classe;
  std::vector<EntradaCaixa> entradas;
  // Entries past the ones kept.
  int omitidas = 0;
  // Tipo::outro (a Date, a Promise, an Error…): Node's own short form of it.
  QString texto;

  friend bool operator==(const CaixaPasso&, const CaixaPasso&) = default;
};

// The boxes a step can see, by id.
using TabelaCaixas = std::map<int, std::shared_ptr<const CaixaPasso>>;

// JavaScript's typeof as the memory panel names it, arrays apart: "number", "string", "boolean",
// "undefined", "object" (null too), "bigint", "symbol", "function", "array", "Map", "Set" or the
// class of an instance.
QString tipoDoValor(const ValorPasso& v, const TabelaCaixas& caixas);

// The value on one line, as the memory panel and the narration write it: texts in double quotes,
// 5, ƒ somar(a, b), and objects in place ([1, 2], { x: 1 }, Pessoa { nome: "Ana" },
// Map(1) { "k" => 1 }) down to a small depth and length.
QString mostrarValor(const ValorPasso& v, const TabelaCaixas& caixas);

// A box's key as written after its name: .nome, [0], .get("k").
QString acessoDaChave(const CaixaPasso& caixa, const EntradaCaixa& entrada, const TabelaCaixas& caixas);
