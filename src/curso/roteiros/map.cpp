/*
 * Scripts an array transformation: three drawn prices are doubled or tripled, one callback call at
 * a time. The factor also decides the name of the resulting variable, so the source, memory and
 * narration agree. The results grow in a temporary variable during the walk and move to their
 * final name when it ends, while `precos` is left untouched throughout.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarMap(Aleatorio& a) {
  std::vector<Valor> precos;
  // Prices are multiples of 5, from 5 to 60.
  for (int i = 0; i < 3; ++i)
    precos.emplace_back(a.inteiro(12) * 5 + 5);
  // Drawn after the prices; swapping the order would change the script of a seed.
  const bool triplica = a.inteiro(2) == 1;
  const qint64 k = triplica ? 3 : 2;
  const QString nome = triplica ? QStringLiteral("triplicados") : QStringLiteral("dobrados");
  const QString novo = QStringLiteral("novo array");

  const QString codigo = QStringLiteral("const precos = %1;\n"
                                        "\n"
                                        "const %2 = precos.map((preco) => {\n"
                                        "  return preco * %3;\n"
                                        "});\n"
                                        "\n"
                                        "console.log(%2);")
                             .arg(mostrar(Valor::lista(precos)), nome, num(k));
  Gravador g(codigo);
  const Colecao vista = apresentarArray(g, QStringLiteral("precos"), precos);
  g.passo(1, QStringLiteral("Queremos um array novo com cada preço multiplicado por %1.").arg(k));
  g.passo(3, QStringLiteral(
                 "`map` chama a função para cada item e monta um array NOVO com os retornos. O original "
                 "não muda."));
  // Starts empty, so the first callback step already shows the array waiting to be filled.
  g.set(novo, Valor::lista(), QStringLiteral("map"));
  std::vector<Valor> resultados;
  for (int j = 0; j < 3; ++j) {
    // Reads the number back from the same list the source shows, keeping the bubble and the panel
    // equal.
    const qint64 p = precos[static_cast<size_t>(j)].inteiro();
    entrarCallback(g, vista, j, 3);
    g.set(QStringLiteral("preco"), p, QStringLiteral("callback"));
    g.passo(3, QStringLiteral("Chamada %1: `preco` recebe %2.").arg(j + 1).arg(p));
    resultados.emplace_back(p * k);
    g.set(novo, Valor::lista(resultados));
    // With a price of 20 and a factor of 3 it reads "preco * 3 → 20 * 3 → 60".
    g.passo(4, QStringLiteral("O retorno vai para a mesma posição do array novo."), std::nullopt,
            QStringLiteral("preco * %1 → %2 * %1 → %3").arg(num(k), num(p), num(p * k)));
  }
  // The temporary array goes away with the parameter, so the result is not listed twice.
  sairCallback(g, vista, {QStringLiteral("preco"), novo});
  g.set(nome, Valor::lista(resultados));
  g.passo(3, QStringLiteral("O array montado é o resultado do `map`: mesmo tamanho, valores transformados."),
          5);
  g.log({Valor::lista(resultados)});
  g.passo(7, QStringLiteral("`precos` continua igual: `map` nunca altera o array original."));
  return g.roteiro();
}
