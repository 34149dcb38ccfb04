/*
 * Scripts an array filter over five drawn ages, one callback call at a time. Every call records
 * two steps, the argument arriving and the condition's answer, and accepted ages gather in a
 * temporary variable that stands for the array under construction. When the walk ends that
 * variable is dropped and the same contents appear under the name used in the source.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarFilter(Aleatorio& a) {
  // The draws are separate statements in a fixed order; reordering them would change the script a
  // seed gives.
  const qint64 ia = a.inteiro(10);
  const qint64 ib = a.inteiro(43);
  const qint64 ic = a.inteiro(53);
  const qint64 id = a.inteiro(43);
  const qint64 ie = a.inteiro(10);
  // Two ages always under 18 and two always 18 or more, so both answers show up.
  std::vector<Valor> idades{ia + 8, ib + 18, ic + 8, id + 18, ie + 8};
  // Shuffling comes before the source text and the panel view are built, so both show the same
  // order.
  a.embaralhar(idades);
  // The space keeps this label from matching any JavaScript identifier in the example.
  const QString novo = QStringLiteral("novo array");

  const QString codigo = QStringLiteral("const idades = %1;\n"
                                        "\n"
                                        "const adultos = idades.filter((idade) => {\n"
                                        "  return idade >= 18;\n"
                                        "});\n"
                                        "\n"
                                        "console.log(adultos);")
                             .arg(mostrar(Valor::lista(idades)));
  Gravador g(codigo);
  const Colecao vista = apresentarArray(g, QStringLiteral("idades"), idades);
  g.passo(1, QStringLiteral("Queremos só as idades de 18 para cima."));
  g.passo(3, QStringLiteral(
                 "`filter` chama a função para cada item. Se ela devolver `true`, o item entra no array "
                 "novo; se `false`, fica de fora."));
  g.set(novo, Valor::lista(), QStringLiteral("filter"));
  std::vector<Valor> adultos;
  for (int j = 0; j < 5; ++j) {
    const qint64 v = idades[static_cast<size_t>(j)].inteiro();
    entrarCallback(g, vista, j, 5);
    g.set(QStringLiteral("idade"), v, QStringLiteral("callback"));
    g.passo(3, QStringLiteral("Chamada %1: `idade` = %2.").arg(j + 1).arg(v));
    // Must agree with the condition written in `codigo`: 18 enters, 17 does not.
    const bool entra = v >= 18;
    if (entra) {
      adultos.emplace_back(v);
      g.set(novo, Valor::lista(adultos));
    }
    // For an age of 20 the bubble reads "idade >= 18 → 20 >= 18 → true".
    g.passo(4,
            (entra ? QStringLiteral("Devolveu `true`: %1 entra.")
                   : QStringLiteral("Devolveu `false`: %1 fica de fora."))
                .arg(v),
            std::nullopt, QStringLiteral("idade >= 18 → %1 >= 18 → %2").arg(num(v), textoBooleano(entra)));
  }
  // Removes the temporary array together with the parameter, before `adultos` takes its place.
  sairCallback(g, vista, {QStringLiteral("idade"), novo});
  g.set(QStringLiteral("adultos"), Valor::lista(adultos));
  g.passo(3, QStringLiteral("O resultado tem %1 de 5 itens, na ordem original.").arg(adultos.size()), 5);
  g.log({Valor::lista(adultos)});
  g.passo(7,
          QStringLiteral(
              "`filter` decide quais itens ficam; `map` transforma cada item. Os dois devolvem array novo."));
  return g.roteiro();
}
