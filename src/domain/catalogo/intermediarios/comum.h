#pragma once

#include "domain/aleatorio.h"
#include "domain/modelo.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// Pieces shared by the intermediate and advanced generators.
namespace intermediarios {

using Casos = std::vector<std::pair<QString, Valor>>;

// "nome(argumentos)".
QString chamada(const QString& nome, const QString& argumentos);

// A variant of value tests built from its cases; the first case is the visible one.
Variacao variacao(const QString& funcao, const QString& enunciado, const QString& codigoInicial,
                  const QString& dica, const QString& solucao, const Casos& casos);

// A case per argument list, each called as "nome(argumentos)", with the standard starter code
// calling the first one.
struct Caso {
  QString argumentos;
  Valor esperado;
};
Variacao variacaoPadrao(const QString& funcao, const QString& parametros, const QString& enunciado,
                        const QString& dica, const QString& solucao, const std::vector<Caso>& casos);

// The first n elements of a shuffled copy of the list.
template <typename T> std::vector<T> primeirosEmbaralhados(Aleatorio& a, std::vector<T> copia, size_t n) {
  a.embaralhar(copia);
  copia.resize(std::min(n, copia.size()));
  return copia;
}

std::vector<QString> textos(std::initializer_list<const char*> lista);

// A list value of the given elements.
template <typename T> Valor listaDe(const std::vector<T>& elementos) {
  std::vector<Valor> itens;
  itens.reserve(elementos.size());
  for (const T& e : elementos)
    itens.emplace_back(e);
  return Valor::lista(std::move(itens));
}

// x to two decimals: x × 100 to the nearest whole number, ties away from zero, divided by 100.
double duasCasas(double x);

} // namespace intermediarios
