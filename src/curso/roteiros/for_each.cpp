/*
 * Scripts a walk over three or four fruits in which a callback prints each position and name.
 * Every call records one step for the arguments arriving and one for the body, and its line is
 * logged before the body step so that the console shows it there. Once the walk ends, the
 * callback's variables are removed and the closing step has no call in progress.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarForEach(Aleatorio& a) {
  std::vector<Valor> frutas{"maçã", "uva", "pera", "kiwi", "manga", "caju"};
  // Shuffling the full list and then cutting it gives distinct fruits, with no check for repeats.
  a.embaralhar(frutas);
  frutas.resize(static_cast<size_t>(a.inteiro(2) + 3));
  // Taken after the cut, so the narration, the badge and the loop share one count.
  const int k = static_cast<int>(frutas.size());

  const QString codigo = QStringLiteral("const frutas = %1;\n"
                                        "\n"
                                        "frutas.forEach((fruta, i) => {\n"
                                        "  console.log(i + \": \" + fruta);\n"
                                        "});")
                             .arg(mostrar(Valor::lista(frutas)));
  Gravador g(codigo);
  const Colecao vista = apresentarArray(g, QStringLiteral("frutas"), frutas);
  g.passo(1, QStringLiteral("Um array com %1 frutas.").arg(k));
  g.passo(3, QStringLiteral(
                 "`forEach` recebe uma função e a chama uma vez para cada item, em ordem. Você não controla "
                 "índice nem condição."));
  for (int j = 0; j < k; ++j) {
    const QString fruta = frutas[static_cast<size_t>(j)].texto();
    entrarCallback(g, vista, j, k);
    g.set(QStringLiteral("fruta"), fruta, QStringLiteral("callback"));
    g.set(QStringLiteral("i"), j, QStringLiteral("callback"));
    g.passo(3, QStringLiteral("O `forEach` chama a função passando o item em `fruta` e a posição em `i`."));
    // Builds by hand what the JavaScript expression yields, such as "0: uva"; it must follow the
    // expression in `codigo`.
    const QString linha = num(j) + QStringLiteral(": ") + fruta;
    g.log({linha});
    g.passo(4, QStringLiteral("O corpo roda com os valores desta chamada."), std::nullopt,
            QStringLiteral("i + \": \" + fruta → ") + mostrar(Valor(linha)));
  }
  sairCallback(g, vista, {QStringLiteral("fruta"), QStringLiteral("i")});
  g.passo(5, QStringLiteral(
                 "Acabaram os itens. `forEach` não devolve nada (`undefined`): serve para fazer algo com "
                 "cada item."));
  return g.roteiro();
}
