/*
 * Produces an exercise that turns an array of grades into one of three situations. gerar draws a
 * pair of limits, then keeps drawing grades until it has a list for each situation, with situacao
 * as the judge. The same function later gives the expected values, so the cases are sure to cover
 * all three results.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

#include <numeric>

namespace {

// aprovacao must be above recuperacao, because situacao tests the higher limit first.
struct Limites {
  qint64 aprovacao, recuperacao;
};

// Decided on the sum and the count, so no division can blur the line.
QString situacao(const std::vector<qint64>& notas, Limites l) {
  const qint64 soma = std::accumulate(notas.begin(), notas.end(), qint64(0));
  const auto n = static_cast<qint64>(notas.size());
  // Compares the sum with limit times count instead of dividing. With limits 7 and 5, grades 7, 7,
  // 6 add up to 20: below 21, so not approved, but at least 15, so recuperação.
  if (soma >= l.aprovacao * n)
    return QStringLiteral("aprovado");
  if (soma >= l.recuperacao * n)
    return QStringLiteral("recuperação");
  return QStringLiteral("reprovado");
}

// Returns 3 or 4 whole grades from 0 to 10.
std::vector<qint64> sortearNotas(Aleatorio& a) {
  const qint64 n = a.inteiro(2) + 3;
  std::vector<qint64> notas;
  for (qint64 i = 0; i < n; ++i)
    notas.push_back(a.inteiro(11));
  return notas;
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"situacaoAluno", "resultadoFinal"});
  const Limites l = escolher(a, std::vector<Limites>{{7, 5}, {6, 4}});

  // One list of each situation, drawn until it has it, in random order; then the approval line itself.
  std::vector<std::vector<qint64>> listas;
  // These texts must match what situacao returns, letter for letter, or the loop below would never
  // end.
  for (const char* alvo : {"aprovado", "recuperação", "reprovado"}) {
    std::vector<qint64> notas;
    do
      notas = sortearNotas(a);
    while (situacao(notas, l) != QString::fromUtf8(alvo));
    listas.push_back(std::move(notas));
  }
  // Shuffling comes before the limit case is added, so that case stays last. Its mean equals the
  // approval limit exactly, which catches a solution that writes > instead of >=.
  a.embaralhar(listas);
  listas.push_back({l.aprovacao, l.aprovacao, l.aprovacao});

  std::vector<Caso> casos;
  for (const auto& notas : listas)
    casos.push_back({{json(listaDeInteiros(notas))}, Valor(situacao(notas, l))});
  const QString ap = QString::number(l.aprovacao), rec = QString::number(l.recuperacao);
  return Variacao{
      nome,
      QStringLiteral("Escreva `%1(notas)`, que calcula a média do array e retorna `\"aprovado\"` "
                     "(média ≥ %2), `\"recuperação\"` (média ≥ %3) ou `\"reprovado\"`.")
          .arg(nome, ap, rec),
      codigoInicialCom(nome, QStringLiteral("notas"), casos),
      QStringLiteral("Some as notas com um `for` e divida por `notas.length`. Depois, `if` / `else "
                     "if` do maior limite para o menor."),
      QStringLiteral("function %1(notas) {\n  let soma = 0;\n  for (const nota of notas) soma += "
                     "nota;\n  const media = soma / notas.length;\n  if (media >= %2) return "
                     "\"aprovado\";\n  if (media >= %3) return \"recuperação\";\n  return "
                     "\"reprovado\";\n}\n")
          .arg(nome, ap, rec),
      testesChamando(nome, casos),
      std::nullopt};
}

} // namespace

Conceito conceitoMediaAprovacao() {
  return conceitoIniciante("media-aprovacao", "média e situação", "Condicionais", {}, gerar);
}
