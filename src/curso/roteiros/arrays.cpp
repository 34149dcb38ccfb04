/*
 * Turns three drawn numbers into a script about creating, growing, reading, measuring and
 * shrinking an array. The vector `lista` plays the JavaScript array: each change is made there
 * first, then copied to the collection panel and to the variable, and then narrated by a step. The
 * line numbers given to the steps refer to the source text built at the top, so the two must
 * change together.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarArrays(Aleatorio& a) {
  const qint64 va = a.inteiro(9) + 1;
  const qint64 vb = a.inteiro(10) + 10;
  const qint64 vc = a.inteiro(11) + 20;

  const QString codigo = QStringLiteral("const lista = [%1, %2];\n"
                                        "lista.push(%3);\n"
                                        "const primeiro = lista[0];\n"
                                        "const tamanho = lista.length;\n"
                                        "lista.pop();\n"
                                        "console.log(lista, primeiro, tamanho);")
                             .arg(num(va), num(vb), num(vc));
  Gravador g(codigo);
  std::vector<Valor> lista{va, vb};
  // Captures `lista` by reference, so it shows the contents at the moment of the call and must run
  // again after each change; with no argument no item is marked.
  const auto ver = [&](std::optional<int> atual = std::nullopt) {
    g.colecao = colecaoDe(QStringLiteral("lista"), lista, atual);
  };
  ver();
  g.set(QStringLiteral("lista"), Valor::lista(lista));
  g.passo(1,
          QStringLiteral(
              "Um array guarda vários valores em ordem. Cada um tem uma posição (índice) que começa em 0."));
  lista.push_back(vc);
  // The array had two items, so the pushed one sits at index 2.
  ver(2);
  g.set(QStringLiteral("lista"), Valor::lista(lista));
  g.passo(2, QStringLiteral(
                 "`push` coloca um item no fim. Note: `const` impede trocar o array por outro, mas não "
                 "impede mexer nele."));
  ver(0);
  g.set(QStringLiteral("primeiro"), va);
  g.passo(3, QStringLiteral("Colchetes leem uma posição. O primeiro item é o índice 0, não 1!"), std::nullopt,
          QStringLiteral("lista[0] → %1").arg(va));
  ver();
  // Two initial items plus one push; this literal and the narrated 3 depend on that count.
  g.set(QStringLiteral("tamanho"), 3);
  g.passo(4, QStringLiteral("`length` diz quantos itens há. O último índice é sempre `length - 1`."),
          std::nullopt, QStringLiteral("lista.length → 3"));
  lista.pop_back();
  ver();
  g.set(QStringLiteral("lista"), Valor::lista(lista));
  g.passo(5, QStringLiteral("`pop` tira o último item (e o devolve, se você quiser guardá-lo)."));
  g.log({Valor::lista(lista), va, 3});
  g.passo(6, QStringLiteral(
                 "`tamanho` continua 3: ele guardou o número daquele momento, não acompanha o array."));
  return g.roteiro();
}
