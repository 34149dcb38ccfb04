/*
 * Produces an exercise on printing a multiplication table with one line per product. gerar draws
 * the function name, the symbol and three pairs of number and upper limit, then writes out the
 * lines each call must print. The tests compare printed output, so the format here and in the
 * model solution must match to the space.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"tabuada", "imprimirTabuada"});
  const QString simb = escolher(a, {"x", "*"});
  const qint64 b = a.inteiro(8), c = a.inteiro(3), d = a.inteiro(8), e = a.inteiro(5);
  // The numbers are 2 to 9 twice and then 11 to 15; the limits are 4 to 6, then 10, then 3.
  const std::pair<qint64, qint64> casos[] = {{b + 2, c + 4}, {d + 2, 10}, {e + 11, 3}};

  std::vector<std::pair<QString, QStringList>> pares;
  for (const auto& [n, ate] : casos) {
    QStringList linhas;
    // For n = 7 and the symbol x, the third line reads 7 x 3 = 21. The numbers become strings
    // first because the arg call that takes several values at once accepts only strings.
    for (qint64 i = 1; i <= ate; ++i)
      linhas << QStringLiteral("%1 %2 %3 = %4")
                    .arg(QString::number(n), simb, QString::number(i), QString::number(n * i));
    pares.emplace_back(chamada(nome, {QString::number(n), QString::number(ate)}), linhas);
  }
  // The statement's sample line uses this number on both sides of the equals sign, since n times 1
  // is n. The starter code calls the function with the same first pair.
  const QString n1 = QString::number(casos[0].first);
  return Variacao{
      nome,
      QStringLiteral(
          "Escreva `%1(n, ate)`, que imprime com `console.log` uma linha por multiplicação, de 1 até "
          "`ate`, no formato `\"%2 %3 1 = %2\"`.")
          .arg(nome, n1, simb),
      codigoInicialImprimindo(nome, QStringLiteral("n, ate"),
                              n1 + QStringLiteral(", ") + QString::number(casos[0].second)),
      QStringLiteral(
          "Um `for (let i = 1; i <= ate; i++)` com `console.log(n + \" %1 \" + i + \" = \" + n * i)` "
          "dentro.")
          .arg(simb),
      QStringLiteral(
          "function %1(n, ate) {\n  for (let i = 1; i <= ate; i++) {\n    console.log(n + \" %2 \" + i "
          "+ \" = \" + n * i);\n  }\n}\n")
          .arg(nome, simb),
      testesSaida(pares),
      std::nullopt};
}

} // namespace

Conceito conceitoTabuada() {
  return conceitoIniciante("tabuada", "imprimir num laço", "Console", {}, gerar);
}
