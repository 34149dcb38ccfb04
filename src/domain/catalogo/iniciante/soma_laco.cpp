/*
 * Produces an exercise on adding numbers up in a for loop, in one of three forms: all integers up
 * to n, only the even or odd ones, or the multiples of k. gerar draws the form, and each form
 * builds its cases with a C++ reference and its JavaScript answer with solucao. The reference need
 * not loop the same way as the answer, as long as both give the same sum.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

// The frame every solution of this concept shares; only the parameters, the loop and its body differ.
QString solucao(const QString& nome, const QString& parametros, const QString& laco, const QString& corpo) {
  // One arg call with four strings replaces the markers in a single pass, so text inside an
  // argument is not searched for markers again.
  return QStringLiteral("function %1(%2) {\n  let soma = 0;\n  for (%3) {\n    %4\n  }\n  return soma;\n}\n")
      .arg(nome, parametros, laco, corpo);
}

// The sum of inicio, inicio + passo, inicio + 2 * passo, … up to n.
qint64 somaDe(qint64 inicio, qint64 passo, qint64 n) {
  qint64 soma = 0;
  // passo must be positive or the loop would not end. somaDe(2, 2, 7) adds 2, 4 and 6 to give 12;
  // a start above n gives 0.
  for (qint64 i = inicio; i <= n; i += passo)
    soma += i;
  return soma;
}

// Makes one case per argument, calling referencia on each n to get the expected value.
template <typename F> std::vector<Caso> casosDe(std::initializer_list<qint64> argumentos, F referencia) {
  std::vector<Caso> casos;
  for (const qint64 n : argumentos)
    casos.push_back({{QString::number(n)}, Valor(referencia(n))});
  return casos;
}

Variacao ate(Aleatorio& a) {
  const QString nome = escolher(a, {"somaAte", "somarDeUmAte"});
  const qint64 b = a.inteiro(16), c = a.inteiro(71);
  // n * (n + 1) is always even, so the integer division is exact: n = 5 gives 30 / 2 = 15. The
  // values of n are 5 to 20, 30 to 100, and 1.
  const auto casos = casosDe({b + 5, c + 30, 1}, [](qint64 n) { return n * (n + 1) / 2; });
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(n)`, que soma todos os inteiros de 1 até `n` usando um laço `for`."),
      codigoInicialCom(nome, QStringLiteral("n"), casos),
      QStringLiteral("Comece com `let soma = 0` e some `i` a cada volta de `for (let i = 1; i <= n; "
                     "i++)`."),
      solucao(nome, QStringLiteral("n"), QStringLiteral("let i = 1; i <= n; i++"),
              QStringLiteral("soma += i;")),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao paresOuImpares(Aleatorio& a) {
  const bool pares = a.booleano();
  const QString nome = pares ? QStringLiteral("somaPares") : QStringLiteral("somaImpares");
  const qint64 c = a.inteiro(15), d = a.inteiro(60);
  // Starting at 2 or 1 and stepping by 2 visits just the wanted numbers, while the printed
  // solution tests every i with a remainder. For n = 1 the even sum is 0 and the odd sum is 1.
  const qint64 primeiro = pares ? 2 : 1;
  const auto casos = casosDe({c + 6, d + 21, 1}, [primeiro](qint64 n) { return somaDe(primeiro, 2, n); });
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome + QStringLiteral("(n)`, que soma os números ") +
          (pares ? QStringLiteral("pares") : QStringLiteral("ímpares")) + QStringLiteral(" de 1 até `n`."),
      codigoInicialCom(nome, QStringLiteral("n"), casos),
      QStringLiteral("Um número é par quando `i % 2 === 0`. Use um `if` dentro do `for`, ou comece "
                     "em ") +
          (pares ? u'2' : u'1') + QStringLiteral(" e ande de 2 em 2."),
      solucao(nome, QStringLiteral("n"), QStringLiteral("let i = 1; i <= n; i++"),
              QStringLiteral("if (i % 2 === ") + (pares ? u'0' : u'1') + QStringLiteral(") soma += i;")),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao multiplos(Aleatorio& a) {
  const QString nome = escolher(a, {"somaMultiplos", "somarMultiplos"});
  const qint64 b = a.inteiro(26), c = a.inteiro(3), d = a.inteiro(61), e = a.inteiro(4);
  std::vector<Caso> casos;
  // The last pair has k above n, so no multiple fits and the sum is 0. Its type is spelled out
  // because plain literals would make a pair of int, unlike the others. For n = 16 and k = 3 the
  // sum is 3 + 6 + 9 + 12 + 15 = 45.
  for (const auto& [n, k] :
       {std::pair{b + 15, c + 3}, std::pair{d + 40, e + 6}, std::pair<qint64, qint64>{5, 10}})
    casos.push_back({{QString::number(n), QString::number(k)}, Valor(somaDe(k, k, n))});
  return Variacao{nome,
                  QStringLiteral("Escreva `") + nome +
                      QStringLiteral("(n, k)`, que soma os múltiplos de `k` entre 1 e `n` (inclusive)."),
                  codigoInicialCom(nome, QStringLiteral("n, k"), casos),
                  QStringLiteral("`i % k === 0` quer dizer que `i` é múltiplo de `k`. Também dá para andar "
                                 "direto: `for (let i = k; i <= n; i += k)`."),
                  solucao(nome, QStringLiteral("n, k"), QStringLiteral("let i = k; i <= n; i += k"),
                          QStringLiteral("soma += i;")),
                  testesChamando(nome, casos),
                  std::nullopt};
}

Variacao gerar(Aleatorio& a) {
  switch (a.inteiro(3)) {
  case 0: return ate(a);
  case 1: return paresOuImpares(a);
  // Takes the remaining draw, 2, and ensures that every path returns a value.
  default: return multiplos(a);
  }
}

} // namespace

Conceito conceitoSomaLaco() {
  return conceitoIniciante("soma-laco", "laço for com acumulador", "Laços", {}, gerar);
}
