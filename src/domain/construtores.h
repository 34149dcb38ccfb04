#pragma once

#include "domain/aleatorio.h"
#include "domain/modelo.h"

#include <QStringList>

#include <utility>
#include <vector>

// One uniformly chosen element, with exactly one draw.
template <typename T> const T& escolher(Aleatorio& a, const std::vector<T>& lista) {
  return lista[static_cast<size_t>(a.inteiro(static_cast<qint64>(lista.size())))];
}
QString escolher(Aleatorio& a, std::initializer_list<const char*> lista);

// Uniform whole number in [a, b], both ends included, with exactly one draw.
qint64 entre(Aleatorio& a, qint64 minimo, qint64 maximo);

// Value tests: only the first is shown.
std::vector<Teste> testes(const std::vector<std::pair<QString, Valor>>& pares);
// Output tests: each snippet is wrapped so that what it prints, as Node.js prints it, becomes the
// value (trailing blanks of each line and trailing empty lines ignored).
std::vector<Teste> testesSaida(const std::vector<std::pair<QString, QStringList>>& pares);
// The expression that collects what a snippet prints.
QString capturarSaida(const QString& trecho);
