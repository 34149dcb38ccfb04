/*
 * Produces a FizzBuzz exercise with a drawn pair of divisors and a drawn pair of words. gerar
 * takes the function name from the words, and sequencia works out the expected array for each n.
 * The same divisors and words fill the statement, the hint and the model solution, so these agree
 * with the tests.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

struct Divisores {
  int a, b;
};

struct Palavras {
  const char* primeira;
  const char* segunda;
};

// Tests both divisors before either one alone, otherwise a common multiple would stop at the first
// word. Checking two remainders rather than the product matters for {4, 6}: 12 is already a common
// multiple, long before 24. Plain numbers are added as text, as the statement asks.
Valor sequencia(qint64 n, Divisores d, const QString& w1, const QString& w2) {
  Valor r = Valor::lista();
  for (qint64 i = 1; i <= n; ++i) {
    if (i % d.a == 0 && i % d.b == 0)
      r.acrescentar(w1 + w2);
    else if (i % d.a == 0)
      r.acrescentar(w1);
    else if (i % d.b == 0)
      r.acrescentar(w2);
    else
      r.acrescentar(QString::number(i));
  }
  return r;
}

Variacao gerar(Aleatorio& a) {
  const Divisores d = escolher(a, std::vector<Divisores>{{3, 5}, {2, 7}, {3, 4}, {4, 6}});
  const Palavras p =
      escolher(a, std::vector<Palavras>{{"Fizz", "Buzz"}, {"Pin", "Pan"}, {"Tic", "Tac"}, {"Ping", "Pong"}});
  const QString w1 = QString::fromUtf8(p.primeira), w2 = QString::fromUtf8(p.segunda);
  // Lowercases only the first word, so Fizz and Buzz become fizzBuzz.
  const QString nome = w1.toLower() + w2;
  const qint64 c = a.inteiro(8), e = a.inteiro(15);

  std::vector<Caso> casos;
  // The second n is at least 16, which reaches the first common multiple of each divisor pair (15,
  // 14, 12 and 12). The last case, 1, gives just the text 1.
  for (const qint64 n : {c + 8, e + 16, qint64(1)})
    casos.push_back({{QString::number(n)}, sequencia(n, d, w1, w2)});
  const QString da = QString::number(d.a), db = QString::number(d.b);
  return Variacao{
      nome,
      QStringLiteral(
          "Escreva `%1(n)`, que retorna um array com os números de 1 a `n` como texto, trocando os "
          "múltiplos de %2 por `\"%4\"`, os de %3 por `\"%5\"` e os de ambos por `\"%4%5\"`.")
          .arg(nome, da, db, w1, w2),
      codigoInicialCom(nome, QStringLiteral("n"), casos),
      QStringLiteral("`i % %1 === 0` diz se `i` é múltiplo de %1. Teste primeiro o caso dos dois, senão ele "
                     "nunca acontece. Para virar texto: `String(i)`.")
          .arg(da),
      QStringLiteral(
          "function %1(n) {\n  const resultado = [];\n  for (let i = 1; i <= n; i++) {\n    if (i % "
          "%2 === 0 && i % %3 === 0) resultado.push(\"%4%5\");\n    else if (i % %2 === 0) "
          "resultado.push(\"%4\");\n    else if (i % %3 === 0) resultado.push(\"%5\");\n    else "
          "resultado.push(String(i));\n  }\n  return resultado;\n}\n")
          .arg(nome, da, db, w1, w2),
      testesChamando(nome, casos),
      std::nullopt};
}

} // namespace

Conceito conceitoFizzbuzz() {
  return conceitoIniciante("fizzbuzz", "resto da divisão (%)", "Condicionais", {}, gerar);
}
