#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/construtores.h"

Roteiro gerarIfElse(Aleatorio& a) {
  // The choices cover all three branches and both limits: 7, 8 and 9.5 pass, 5, 6 and 6.5 go to
  // the middle one, 3 and 4.5 reach the `else`.
  const double nota = escolher(a, std::vector<double>{3, 4.5, 5, 6, 6.5, 7, 8, 9.5});
  const QString t = mostrar(Valor(nota));

  const QString codigo = QStringLiteral("const nota = %1;\n"
                                        "\n"
                                        "if (nota >= 7) {\n"
                                        "  console.log(\"Aprovado\");\n"
                                        "} else if (nota >= 5) {\n"
                                        "  console.log(\"Recuperação\");\n"
                                        "} else {\n"
                                        "  console.log(\"Reprovado\");\n"
                                        "}")
                             .arg(t);
  Gravador g(codigo);
  g.set(QStringLiteral("nota"), nota);
  g.passo(1,
          QStringLiteral("A constante `nota` recebe %1. Use 🎲 para sortear outra nota e ver outro caminho.")
              .arg(t));
  g.passo(
      3, QStringLiteral("O `if` avalia a condição entre parênteses. O resultado é sempre `true` ou `false`."),
      std::nullopt, QStringLiteral("nota >= 7 → %1 >= 7 → %2").arg(t, textoBooleano(nota >= 7)));
  if (nota >= 7) {
    g.log({"Aprovado"});
    g.passo(4, QStringLiteral("Deu `true`: o JavaScript executa o bloco do `if`."));
    g.passo(5, QStringLiteral("Como um ramo já rodou, os `else` são pulados sem nem testar."), 9);
  } else {
    // For a grade of 6 the bubble reads "nota >= 5 → 6 >= 5 → true".
    g.passo(5, QStringLiteral("Deu `false`: pula o bloco do `if` e testa o `else if`."), std::nullopt,
            QStringLiteral("nota >= 5 → %1 >= 5 → %2").arg(t, textoBooleano(nota >= 5)));
    if (nota >= 5) {
      g.log({"Recuperação"});
      g.passo(6, QStringLiteral("Agora deu `true`: executa este bloco."));
      g.passo(7, QStringLiteral("O `else` final é pulado."), 9);
    } else {
      g.passo(7, QStringLiteral("Nenhuma condição foi verdadeira: sobra o `else`, que não tem condição."));
      g.log({"Reprovado"});
      g.passo(8,
              QStringLiteral("O `else` é o \"caso contrário\": roda quando todos os testes acima falharam."));
    }
  }
  g.passo(9,
          QStringLiteral("Fim do if/else: exatamente um dos três ramos rodou. A ordem dos testes importa!"));
  return g.roteiro();
}
