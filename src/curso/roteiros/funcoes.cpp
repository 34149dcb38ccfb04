/*
 * Scripts two calls to a doubling function, the second fed with the result of the first. A call is
 * shown by pushing a frame on the stack and defining `x`; its return, by restoring the global
 * frame, erasing `x` and setting the variable that receives the result. The steps jump between the
 * calling line and the function body, as execution does.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/aleatorio.h"

Roteiro gerarFuncoes(Aleatorio& a) {
  const qint64 x = a.inteiro(8) + 2;
  // The results are computed ahead from `x`: for x = 3, `a` is 6 and `b` is 2 × 6 + 1 = 13, which
  // is 4x + 1.
  const qint64 va = 2 * x;
  const qint64 vb = 4 * x + 1;

  const QString codigo = QStringLiteral("function dobro(x) {\n"
                                        "  return x * 2;\n"
                                        "}\n"
                                        "\n"
                                        "const a = dobro(%1);\n"
                                        "const b = dobro(a) + 1;\n"
                                        "console.log(a, b);")
                             .arg(x);
  Gravador g(codigo);
  g.set(QStringLiteral("dobro"), FuncaoJs{QStringLiteral("dobro(x)")});
  g.passo(1,
          QStringLiteral(
              "Declarar a função só guarda a \"receita\" com o nome `dobro`. Nada dentro dela roda agora."),
          3);
  // Recorded before the stack changes, so the call is announced while the global frame is still on
  // top.
  g.passo(5, QStringLiteral("Chamar `dobro(%1)` pausa esta linha e pula para dentro da função.").arg(x),
          std::nullopt, QStringLiteral("dobro(%1)").arg(x));
  g.pilha = {QStringLiteral("global"), QStringLiteral("dobro(%1)").arg(x)};
  g.set(QStringLiteral("x"), x, QStringLiteral("dobro"));
  g.passo(
      1,
      QStringLiteral("O parâmetro `x` recebe o valor passado: %1. Ele só existe dentro da função.").arg(x));
  g.passo(2, QStringLiteral("`return` calcula o resultado e o devolve para quem chamou."), std::nullopt,
          QStringLiteral("x * 2 → %1 * 2 → %2").arg(x).arg(va));
  g.pilha = {QStringLiteral("global")};
  g.apagar(QStringLiteral("x"));
  g.set(QStringLiteral("a"), va);
  g.passo(5, QStringLiteral("De volta à linha 5: a chamada é trocada pelo valor retornado, e `a` o recebe."),
          std::nullopt, QStringLiteral("dobro(%1) → %2").arg(x).arg(va));
  g.passo(6, QStringLiteral("A mesma função, reaproveitada com outro valor."), std::nullopt,
          QStringLiteral("dobro(a) → dobro(%1)").arg(va));
  g.pilha = {QStringLiteral("global"), QStringLiteral("dobro(%1)").arg(va)};
  // Defines `x` afresh with the value of `a`; the earlier one was erased when the first call
  // returned.
  g.set(QStringLiteral("x"), va, QStringLiteral("dobro"));
  g.passo(1, QStringLiteral("Nova chamada, novo `x`: agora vale %1.").arg(va));
  g.passo(2, QStringLiteral("Calcula e devolve."), std::nullopt,
          QStringLiteral("x * 2 → %1 * 2 → %2").arg(va).arg(2 * va));
  g.pilha = {QStringLiteral("global")};
  g.apagar(QStringLiteral("x"));
  g.set(QStringLiteral("b"), vb);
  // The call is already replaced by its result here: for x = 3 the bubble reads "12 + 1 → 13".
  g.passo(6, QStringLiteral("O retorno entra na conta da linha: `+ 1`."), std::nullopt,
          QStringLiteral("%1 + 1 → %2").arg(2 * va).arg(vb));
  g.log({va, vb});
  g.passo(7, QStringLiteral("Escreveu a regra uma vez, usou duas. É para isso que servem funções."));
  return g.roteiro();
}
