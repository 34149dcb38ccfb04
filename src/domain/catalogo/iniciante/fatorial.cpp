/*
 * Produces an exercise on multiplying in a loop, either a factorial or a power. The constructor at
 * the end hands over gerar, which flips a boolean to choose the exercise. Each one draws small
 * numbers, computes the expected results here in C++, and uses the same list of cases for the
 * starter code and the tests.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

// Multiplies r by base once per unit of expoente: potencia(2, 3) goes 1, 2, 4, 8. With an exponent
// of zero or less the loop never runs and the result is 1.
qint64 potencia(qint64 base, qint64 expoente) {
  qint64 r = 1;
  for (qint64 i = 0; i < expoente; ++i)
    r *= base;
  return r;
}

Variacao fatorial(Aleatorio& a) {
  const QString nome = QStringLiteral("fatorial");
  const qint64 b = a.inteiro(4), c = a.inteiro(6);
  std::vector<Caso> casos;
  // Gives n from 3 to 6, then 7 to 12, then the edge case 0. The largest result, 12! = 479001600,
  // is far below the qint64 limit. The zero is written as qint64(0) because a braced list needs a
  // single type.
  for (const qint64 n : {b + 3, c + 7, qint64(0)}) {
    qint64 r = 1;
    for (qint64 i = 2; i <= n; ++i)
      r *= i;
    casos.push_back({{QString::number(n)}, Valor(r)});
  }
  return Variacao{
      nome,
      QStringLiteral("Escreva `fatorial(n)`, que retorna `n × (n − 1) × … × 1`. Por definição, "
                     "`fatorial(0)` é 1."),
      codigoInicialCom(nome, QStringLiteral("n"), casos),
      QStringLiteral("Comece com `let resultado = 1` (não 0!) e multiplique por `i` de 2 até `n`."),
      QStringLiteral("function fatorial(n) {\n  let resultado = 1;\n  for (let i = 2; i <= n; i++) "
                     "{\n    resultado *= i;\n  }\n  return resultado;\n}\n"),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao elevar(Aleatorio& a) {
  const QString nome = escolher(a, {"potencia", "elevar"});
  const qint64 b = a.inteiro(4), c = a.inteiro(4), d = a.inteiro(4), e = a.inteiro(5), f = a.inteiro(8);
  std::vector<Caso> casos;
  // The bases and exponents stay small, at most 9 to the 6th, 531441. The last pair fixes the
  // exponent at 0, so its expected value is 1 whatever the base.
  for (const auto& [base, expoente] :
       {std::pair{b + 2, c + 2}, std::pair{d + 6, e + 2}, std::pair{f + 2, qint64(0)}})
    casos.push_back({{QString::number(base), QString::number(expoente)}, Valor(potencia(base, expoente))});
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(base, expoente)`, que calcula a potência multiplicando num laço, sem "
                         "`**` nem `Math.pow`. Expoente 0 dá 1."),
      codigoInicialCom(nome, QStringLiteral("base, expoente"), casos),
      QStringLiteral("Repita `expoente` vezes: `resultado *= base`, começando de `resultado = 1`."),
      QStringLiteral("function %1(base, expoente) {\n  let resultado = 1;\n  for (let i = 0; i < "
                     "expoente; i++) {\n    resultado *= base;\n  }\n  return resultado;\n}\n")
          .arg(nome),
      testesChamando(nome, casos),
      std::nullopt,
      {RestricaoDoEnunciado{QStringLiteral("**"), QStringLiteral("sem `**`")},
       RestricaoDoEnunciado{QStringLiteral("Math.pow"), QStringLiteral("sem `Math.pow`")}}};
}

Variacao gerar(Aleatorio& a) {
  return a.booleano() ? fatorial(a) : elevar(a);
}

} // namespace

Conceito conceitoFatorial() {
  return conceitoIniciante("fatorial", "multiplicar num laço", "Laços", {}, gerar);
}
