/*
 * Produces an exercise on while loops: sum, count or reverse the digits of a number, or count its
 * Collatz steps. gerar draws an index v that selects the names, the arguments and the row of
 * variantes, so these three must keep the same order. Each row pairs the pieces of the JavaScript
 * solution with a C++ function that computes the expected values.
 */
#include "domain/catalogo/catalogo.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

// Takes the last digit with % 10 and drops it with / 10: 482 adds 2, 8 and 4 to give 14. Zero
// skips the loop and gives 0.
qint64 somaDigitos(qint64 n) {
  qint64 soma = 0;
  for (; n > 0; n /= 10)
    soma += n % 10;
  return soma;
}

// Zero would count as having no digits, so argumentos gives this variant only positive numbers.
qint64 contarDigitos(qint64 n) {
  qint64 total = 0;
  for (; n > 0; n /= 10)
    ++total;
  return total;
}

// Shifts r one place left and appends the last digit of n. Zeros at the end of n vanish, so 120
// becomes 21.
qint64 inverter(qint64 n) {
  qint64 r = 0;
  for (; n > 0; n /= 10)
    r = r * 10 + n % 10;
  return r;
}

// Needs n of at least 1: zero halves to zero for ever and would never reach 1. Starting at 1 takes
// 0 steps.
qint64 passosCollatz(qint64 n) {
  qint64 passos = 0;
  for (; n != 1; ++passos)
    n = n % 2 == 0 ? n / 2 : 3 * n + 1;
  return passos;
}

struct Variante {
  // Continues the opening words and the function name that gerar puts in front, so it starts at
  // the parameter list.
  const char* enunciado;
  // The statement forbids turning the number into text.
  bool semTexto;
  const char* dica;
  const char* inicio;
  const char* condicao;
  // Carries its own indentation and final line break, because the solution template puts the
  // closing brace right after it.
  const char* corpo;
  const char* retorno;
  qint64 (*referencia)(qint64);
};

const Variante variantes[] = {
    {"(n)`, que soma os algarismos de um inteiro não negativo usando `while`. Ex.: `482` → `14`.", false,
     "O último algarismo é `n % 10`; para tirá-lo, `n = Math.floor(n / 10)`. Repita `while (n > 0)`.",
     "let soma = 0;", "n > 0", "    soma += n % 10;\n    n = Math.floor(n / 10);\n", "return soma;",
     somaDigitos},
    {"(n)`, que conta quantos algarismos tem um inteiro positivo, dividindo por 10 num `while` (sem "
     "converter para texto).",
     true, "Conte quantas vezes dá para fazer `n = Math.floor(n / 10)` até `n` chegar a 0.", "let total = 0;",
     "n > 0", "    total++;\n    n = Math.floor(n / 10);\n", "return total;", contarDigitos},
    {"(n)`, que retorna o inteiro com os algarismos ao contrário (`1234` → `4321`), usando `while` e "
     "contas, sem converter para texto.",
     true, "A cada volta: `invertido = invertido * 10 + n % 10` e depois `n = Math.floor(n / 10)`.",
     "let invertido = 0;", "n > 0",
     "    invertido = invertido * 10 + (n % 10);\n    n = Math.floor(n / 10);\n", "return invertido;",
     inverter},
    {"(n)`, que conta os passos até `n` virar 1: se for par, divide por 2; se for ímpar, vira "
     "`3n + 1`. Ex.: `6 → 3 → 10 → 5 → 16 → 8 → 4 → 2 → 1` são 8 passos.",
     false, "Você não sabe quantas voltas serão: é o caso clássico de `while (n !== 1)`. Conte cada volta.",
     "let passos = 0;", "n !== 1", "    n = n % 2 === 0 ? n / 2 : 3 * n + 1;\n    passos++;\n",
     "return passos;", passosCollatz},
};

// The test arguments of variant v, drawn in the order the concept fixes.
std::vector<qint64> argumentos(int v, Aleatorio& a) {
  switch (v) {
  case 0: {
    const qint64 b = a.inteiro(9900), c = a.inteiro(990000), d = a.inteiro(10);
    return {b + 100, c + 10000, d};
  }
  case 1: {
    const qint64 b = a.inteiro(9900), c = a.inteiro(99900000), d = a.inteiro(9);
    return {b + 100, c + 100000, d + 1};
  }
  case 2: {
    // A number ending in 0 would lose digits when reversed, so such a draw is moved up by 1 to 9:
    // 140 becomes 141 to 149. The extra draw happens only then, so the count of draws varies. The
    // second number follows the same rule.
    const qint64 b = a.inteiro(9900);
    qint64 x = b + 100;
    if (x % 10 == 0)
      x = b + 101 + a.inteiro(9);
    qint64 y = a.inteiro(990000) + 10000;
    if (y % 10 == 0)
      y = y + 1 + a.inteiro(9);
    const qint64 e = a.inteiro(9);
    return {x, y, e + 1};
  }
  default: {
    // Starts from 3 to 12, then 13 to 60, then 1, where the loop must not run at all.
    const qint64 b = a.inteiro(10), c = a.inteiro(48);
    return {b + 3, c + 13, 1};
  }
  }
}

Variacao gerar(Aleatorio& a) {
  // Must stay within 0 to 3, since it indexes both nomes and variantes.
  const int v = static_cast<int>(a.inteiro(4));
  static const char* const nomes[4][2] = {{"somaDigitos", "somarAlgarismos"},
                                          {"contarDigitos", "quantosAlgarismos"},
                                          {"inverterNumero", "espelhar"},
                                          {"passosCollatz", "contarPassos"}};
  const QString nome = escolher(a, {nomes[v][0], nomes[v][1]});
  const std::vector<qint64> args = argumentos(v, a);
  const Variante& var = variantes[v];

  std::vector<std::pair<QString, Valor>> casos;
  for (const qint64 x : args)
    casos.emplace_back(QStringLiteral("%1(%2)").arg(nome).arg(x), Valor(var.referencia(x)));

  Variacao r;
  r.funcao = nome;
  r.enunciado = QStringLiteral("Escreva `") + nome + QString::fromUtf8(var.enunciado);
  r.codigoInicial = codigoInicialPadrao(nome, QStringLiteral("n"), QString::number(args[0]));
  r.dica = QString::fromUtf8(var.dica);
  // The five pieces are filled in by one call. In the bodies, the remainder sign is followed by a
  // space, so it is not taken for a marker.
  r.solucao = QStringLiteral("function %1(n) {\n  %2\n  while (%3) {\n%4  }\n  %5\n}\n")
                  .arg(nome, QString::fromUtf8(var.inicio), QString::fromUtf8(var.condicao),
                       QString::fromUtf8(var.corpo), QString::fromUtf8(var.retorno));
  r.testes = testes(casos);
  // Only the variants whose statement forbids turning the number into text get the restriction;
  // the others keep the list as it was.
  if (var.semTexto)
    r.restricoes = {
        RestricaoDoEnunciado{QStringLiteral("texto"), QStringLiteral("sem converter para texto")}};
  return r;
}

} // namespace

// Fills in the Conceito directly, with level and language spelled out. The list holds the id used
// by conceitoSomaLaco, so the two texts must stay equal.
Conceito conceitoWhileDigitos() {
  return Conceito{QStringLiteral("while-digitos"),
                  QStringLiteral("laço while"),
                  QStringLiteral("Laços"),
                  Nivel::iniciante,
                  Linguagem::js,
                  {QStringLiteral("soma-laco")},
                  gerar};
}
