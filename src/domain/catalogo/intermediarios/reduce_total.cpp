/*
 * Generates an exercise on summing quantity times price with reduce. carrinho draws a cart as a
 * list of maps, and total reads the same maps back to compute the expected number. gerar combines
 * two drawn carts with an empty one under a drawn function name, which also goes into the task
 * text and the solution.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// 2 to 4 distinct products of a shuffled copy, each with its quantity and unit price.
Valor carrinho(Aleatorio& a) {
  static const std::vector<QString> nomes =
      textos({"café", "pão de queijo", "teclado", "caderno", "fone", "mouse", "livro"});
  std::vector<QString> copia = nomes;
  a.embaralhar(copia);
  // n is at most 4 and there are seven names, so copia[i] below stays in range and no product
  // repeats.
  const auto n = static_cast<size_t>(a.inteiro(3) + 2);
  Valor itens = Valor::lista();
  for (size_t i = 0; i < n; ++i) {
    // Quantities run from 1 to 5 and prices from 3 to 120, all whole, so the totals are exact and
    // at most 4 × 5 × 120 = 2400.
    const qint64 qtd = a.inteiro(5) + 1;
    const qint64 preco = a.inteiro(118) + 3;
    itens.acrescentar(Valor::mapa({{"nome", copia[i]}, {"qtd", qtd}, {"preco", preco}}));
  }
  return itens;
}

// Each item must have qtd and preco, as both pointers are used unchecked. Items of 2 × 10 and 3 ×
// 4 give 32; an empty list gives 0.
qint64 total(const Valor& itens) {
  qint64 soma = 0;
  for (const Valor& item : itens.itens())
    soma += item.em(QStringLiteral("qtd"))->inteiro() * item.em(QStringLiteral("preco"))->inteiro();
  return soma;
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"totalCarrinho", "totalPedido", "somaCompras"});
  const Valor primeiro = carrinho(a);
  const Valor segundo = carrinho(a);
  std::vector<Caso> casos;
  // The empty cart tests the initial value: in JavaScript, reduce without one throws on an empty
  // array.
  for (const Valor& itens : {primeiro, segundo, Valor::lista()})
    casos.push_back({json(itens), total(itens)});
  return variacaoPadrao(
      nome, QStringLiteral("itens"),
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(itens)`, que recebe um array de `{ nome, qtd, preco }` e retorna o total (`qtd × "
                         "preco` somados). Array vazio retorna `0`."),
      QStringLiteral(
          "Use `itens.reduce((acc, item) => acc + ..., 0)`. O segundo argumento do reduce é o valor "
          "inicial."),
      QStringLiteral(
          "function %1(itens) {\n  return itens.reduce((acc, { qtd, preco }) => acc + qtd * preco, "
          "0);\n}\n")
          .arg(nome),
      casos);
}

} // namespace

Conceito conceitoReduceTotal() {
  return Conceito{QStringLiteral("reduce-total"),
                  QStringLiteral("reduce sobre objetos"),
                  QStringLiteral("Arrays"),
                  Nivel::intermediario,
                  Linguagem::js,
                  {},
                  gerar};
}
