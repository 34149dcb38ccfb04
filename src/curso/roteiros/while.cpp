/*
 * Scripts a loop that halves a number until it reaches 1 and counts the laps. Each lap records the
 * test, the halving and the counter increment, and a final failing test ends the loop. The local
 * `n` and `voltas` decide how the script runs, and their values are copied to the JavaScript
 * variables just before the matching step.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarWhile(Aleatorio& a) {
  // From 10 to 60, which means three to five laps: 10 → 5 → 2 → 1 takes three.
  const qint64 n0 = a.inteiro(51) + 10;

  const QString codigo = QStringLiteral("let n = %1;\n"
                                        "let passos = 0;\n"
                                        "\n"
                                        "while (n > 1) {\n"
                                        "  n = Math.floor(n / 2);\n"
                                        "  passos++;\n"
                                        "}\n"
                                        "\n"
                                        "console.log(passos);")
                             .arg(n0);
  Gravador g(codigo);
  g.set(QStringLiteral("n"), n0);
  g.passo(
      1,
      QStringLiteral("Quantas vezes dá para dividir %1 por 2 até chegar em 1? O `while` descobre.").arg(n0));
  g.set(QStringLiteral("passos"), 0);
  g.passo(2, QStringLiteral("`passos` conta as voltas."));
  qint64 n = n0;
  qint64 voltas = 0;
  while (n > 1) {
    ++voltas;
    g.volta = QStringLiteral("volta %1").arg(voltas);
    g.passo(4,
            QStringLiteral(
                "`while` testa a condição antes de cada volta. Não dá para saber de antemão quantas serão."),
            std::nullopt, QStringLiteral("n > 1 → %1 > 1 → true").arg(n));
    // Integer division equals `Math.floor` here because n is positive.
    const qint64 metade = n / 2;
    g.set(QStringLiteral("n"), metade);
    // Shows the exact half before rounding: for 25 it reads "Math.floor(25 / 2) → Math.floor(12.5)
    // → 12".
    g.passo(5, QStringLiteral("Divide por 2 e arredonda para baixo com `Math.floor`."), std::nullopt,
            QStringLiteral("Math.floor(%1 / 2) → Math.floor(%2) → %3")
                .arg(num(n), mostrar(Valor(static_cast<double>(n) / 2)), num(metade)));
    n = metade;
    g.set(QStringLiteral("passos"), voltas);
    g.passo(6, QStringLiteral("`passos++` é o mesmo que `passos = passos + 1`."), std::nullopt,
            QStringLiteral("passos++ → %1").arg(voltas));
  }
  // The failing test belongs to no lap, so the badge is cleared first.
  g.volta.reset();
  // n is 1 at this point, so the bubble ends in "1 > 1 → false".
  g.passo(
      4,
      QStringLiteral(
          "Agora a condição é falsa: o `while` para. Se ela nunca ficasse falsa, seria um laço infinito!"),
      std::nullopt, QStringLiteral("n > 1 → %1 > 1 → false").arg(n));
  g.log({voltas});
  g.passo(9, QStringLiteral("Foram %1 divisões.").arg(voltas));
  return g.roteiro();
}
