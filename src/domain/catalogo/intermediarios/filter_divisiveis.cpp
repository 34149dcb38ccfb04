/*
 * Generates an exercise on filtering an array by a divisor given as a parameter. gerar draws two
 * lists with their divisors, and caso builds both the argument text and the filtered list from the
 * same numbers. A third, fixed case has no match, so the answer must return an empty array there.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// Values run from 1 to maximo and may repeat, as each is drawn on its own.
std::vector<qint64> sorteados(Aleatorio& a, int quantos, qint64 maximo) {
  std::vector<qint64> r;
  for (int i = 0; i < quantos; ++i)
    r.push_back(a.inteiro(maximo) + 1);
  return r;
}

// k must not be zero because of the remainder; the callers pass values from 2 to 10. Matches keep
// their order and duplicates: 10, 4, 10 with k = 5 gives 10, 10.
Caso caso(const std::vector<qint64>& numeros, qint64 k) {
  std::vector<qint64> divisiveis;
  for (const qint64 n : numeros)
    if (n % k == 0)
      divisiveis.push_back(n);
  return {json(listaDe(numeros)) + QStringLiteral(", ") + QString::number(k), listaDe(divisiveis)};
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"multiplosDe", "filtrarDivisiveis", "soDivisiveis"});
  const std::vector<qint64> l1 = sorteados(a, 8, 60);
  const qint64 k1 = escolher<qint64>(a, {2, 3, 5});
  const std::vector<qint64> l2 = sorteados(a, 7, 99);
  const qint64 k2 = escolher<qint64>(a, {4, 6, 7});
  return variacaoPadrao(
      nome, QStringLiteral("numeros, k"),
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(numeros, k)`, que retorna só os números divisíveis por `k`, na ordem original."),
      QStringLiteral("`filter` recebe uma função que retorna `true` para manter o item. Resto da divisão: `n "
                     "% k`."),
      QStringLiteral("function %1(numeros, k) {\n  return numeros.filter((n) => n % k === 0);\n}\n")
          .arg(nome),
      {caso(l1, k1), caso(l2, k2), caso({1, 2, 3}, 10)});
}

} // namespace

Conceito conceitoFilterDivisiveis() {
  return Conceito{QStringLiteral("filter-divisiveis"),
                  QStringLiteral("filter com parâmetro"),
                  QStringLiteral("Arrays"),
                  Nivel::intermediario,
                  Linguagem::js,
                  {},
                  gerar};
}
