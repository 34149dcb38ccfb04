/*
 * Scripts a counting loop that sums 1 to n, with n drawn from 3 to 5. Each lap records three
 * steps: the test, the body and the increment. One more test, the failing one, closes the loop
 * before the total is printed. The C++ loop drives the laps, while the values of the JavaScript
 * variables are set by hand before the step that shows them.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarFor(Aleatorio& a) {
  const qint64 n = a.inteiro(3) + 3;

  const QString codigo = QStringLiteral("let soma = 0;\n"
                                        "\n"
                                        "for (let i = 1; i <= %1; i++) {\n"
                                        "  soma = soma + i;\n"
                                        "}\n"
                                        "\n"
                                        "console.log(soma);")
                             .arg(n);
  Gravador g(codigo);
  g.set(QStringLiteral("soma"), 0);
  g.passo(1, QStringLiteral("`soma` começa em 0. Ela vai acumular um valor a cada volta do laço."));
  // Set once, outside the C++ loop, because the initial part of the `for` runs a single time.
  g.set(QStringLiteral("i"), 1, QStringLiteral("for"));
  g.passo(3, QStringLiteral("O `for` tem 3 partes. A primeira, `let i = 1`, roda uma vez só, no começo."));
  qint64 soma = 0;
  for (qint64 i = 1; i <= n; ++i) {
    g.volta = QStringLiteral("volta %1 de %2").arg(i).arg(n);
    g.passo(3, QStringLiteral("Antes de cada volta, a segunda parte (a condição) é testada."), std::nullopt,
            QStringLiteral("i <= %1 → %2 <= %1 → true").arg(num(n), num(i)));
    // The recorder gets the new total while the local `soma` keeps the old one, which the bubble
    // still needs: with i = 3 it reads "3 + 3 → 6".
    g.set(QStringLiteral("soma"), soma + i);
    g.passo(4, QStringLiteral("Condição verdadeira: o corpo roda. `soma` recebe o valor antigo mais `i`."),
            std::nullopt, QStringLiteral("soma + i → %1 + %2 → %3").arg(num(soma), num(i), num(soma + i)));
    soma += i;
    g.set(QStringLiteral("i"), i + 1);
    g.passo(3, QStringLiteral("Fim da volta: a terceira parte, `i++`, soma 1 em `i`."), std::nullopt,
            QStringLiteral("i++ → i agora vale %1").arg(i + 1));
  }
  g.volta.reset();
  // The value that fails is n + 1: for n = 4 the bubble shows "5 <= 4 → false".
  g.passo(3, QStringLiteral("A condição deu `false`: o laço termina e a execução segue depois da `}`."),
          std::nullopt, QStringLiteral("i <= %1 → %2 <= %1 → false").arg(num(n), num(n + 1)));
  // `i` leaves memory before the last step, whose text says it is gone.
  g.apagar(QStringLiteral("i"));
  g.log({soma});
  g.passo(7, QStringLiteral("`i` só existia dentro do `for` e sumiu. `soma` ficou com 1 + 2 + … + %1 = %2.")
                 .arg(num(n), num(soma)));
  return g.roteiro();
}
