/*
 * Scripts a reduction of three cart products to a total price. The products are drawn as objects
 * and written both into the source and into the memory panel, while the collection panel gets
 * shorter labels. Each call then records the accumulator arriving and the value returned, and that
 * value is carried in `soma` to the next call. After the walk the last return becomes
 * `valorFinal`, which is printed.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarReduce(Aleatorio& a) {
  std::vector<QString> nomes{QStringLiteral("Café"),   QStringLiteral("Pão"),  QStringLiteral("Leite"),
                             QStringLiteral("Queijo"), QStringLiteral("Suco"), QStringLiteral("Arroz")};
  // Only the first three names are used after the shuffle, so no product repeats.
  a.embaralhar(nomes);
  std::vector<Valor> produtos;
  QStringList itens;
  for (int i = 0; i < 3; ++i) {
    // Prices run from 2 to 20 and quantities from 1 to 6, drawn in this order for each product.
    const qint64 preco = a.inteiro(19) + 2;
    const qint64 quantidade = a.inteiro(6) + 1;
    const QString& nome = nomes[static_cast<size_t>(i)];
    produtos.push_back(Valor::mapa({{QStringLiteral("nome"), nome},
                                    {QStringLiteral("preco"), preco},
                                    {QStringLiteral("quantidade"), quantidade}}));
    // A compact label such as "Café 12×3", because the whole object would be long for the panel.
    itens << nome + u' ' + num(preco) + QStringLiteral("×") + num(quantidade);
  }

  QString codigo = QStringLiteral("const produtos = [\n");
  for (const Valor& p : produtos)
    codigo += QStringLiteral("  ") + mostrar(p) + QStringLiteral(",\n");
  codigo += QStringLiteral("];\n"
                           "\n"
                           "const valorFinal = produtos.reduce((acumulador, produto) => {\n"
                           "  return acumulador + (produto.preco * produto.quantidade);\n"
                           "}, 0);\n"
                           "\n"
                           "console.log(valorFinal);");
  Gravador g(codigo);
  // Built by hand instead of with `apresentarArray`, which would write each item as a full object.
  const Colecao vista{QStringLiteral("produtos"), itens, std::nullopt};
  g.set(QStringLiteral("produtos"), Valor::lista(produtos));
  g.colecao = vista;
  g.passo(
      1,
      QStringLiteral("Um carrinho com 3 produtos. Queremos o total: preço × quantidade de cada um, somados."),
      5);
  g.passo(7,
          QStringLiteral(
              "`reduce` reduz o array a um único valor. Ele chama a função para cada item, levando junto o "
              "`acumulador`. O `0` da linha 9 é o valor inicial."),
          9);
  // The same starting value as the `0` in the source text.
  qint64 soma = 0;
  for (int j = 0; j < 3; ++j) {
    const Valor& produto = produtos[static_cast<size_t>(j)];
    // The lookups are dereferenced unchecked, which relies on the three keys given to every
    // product above.
    const QString& nome = produto.em(QStringLiteral("nome"))->texto();
    const qint64 preco = produto.em(QStringLiteral("preco"))->inteiro();
    const qint64 quantidade = produto.em(QStringLiteral("quantidade"))->inteiro();
    entrarCallback(g, vista, j, 3);
    g.set(QStringLiteral("acumulador"), soma, QStringLiteral("callback"));
    g.set(QStringLiteral("produto"), produto, QStringLiteral("callback"));
    // The first call has its own wording, as there is no earlier return to mention.
    g.passo(7, j == 0
                   ? QStringLiteral("Chamada 1: `acumulador` começa com o valor inicial, 0, e `produto` é o "
                                    "primeiro item (%1).")
                         .arg(nome)
                   : QStringLiteral(
                         "Chamada %1: `acumulador` chega com %2 (o retorno anterior) e `produto` é %3.")
                         .arg(num(j + 1), num(soma), nome));
    // With a total of 24, a price of 5 and a quantity of 4, this gives 24 + (5 × 4) = 44.
    const qint64 nova = soma + preco * quantidade;
    g.passo(8, QStringLiteral("O que a função devolve vira o `acumulador` da próxima chamada."), std::nullopt,
            QStringLiteral("acumulador + (produto.preco * produto.quantidade) → %1 + (%2 × %3) → %4")
                .arg(num(soma), num(preco), num(quantidade), num(nova)));
    // Updated after the step, whose bubble needs the old total as well as the new one.
    soma = nova;
  }
  sairCallback(g, vista, {QStringLiteral("acumulador"), QStringLiteral("produto")});
  g.set(QStringLiteral("valorFinal"), soma);
  // Lights the whole `reduce` call again, now that its value is known.
  g.passo(7,
          QStringLiteral("Acabaram os produtos: o último retorno, %1, é o resultado do `reduce`.").arg(soma),
          9, QStringLiteral("valorFinal → %1").arg(soma));
  g.log({soma});
  g.passo(11, QStringLiteral(
                  "Sem o valor inicial `0`, o primeiro produto (um objeto!) viraria o acumulador, e a conta "
                  "quebraria."));
  return g.roteiro();
}
