/*
 * Produces an exercise on printing a figure line by line. gerar draws a symbol and a row of the
 * formas table, then uses the row's function to build the expected lines for three heights. The
 * row's JavaScript expression goes into the model solution, so function and expression must
 * describe the same line.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

// One shape: its function name, the text describing it, the JavaScript expression of line i with
// %1 for the symbol, and the same line computed here as (spaces, symbols).
struct Forma {
  const char* nome;
  const char* descricao;
  const char* expressao;
  // Takes the height and the line number, counted from 1, and returns how many spaces and then how
  // many symbols the line has.
  std::pair<qint64, qint64> (*linha)(qint64 altura, qint64 i);
};

// Changing a shape means changing its description, expression and function together. The name
// triangulo is also compared in gerar to choose the hint.
const std::vector<Forma> formas{
    {"piramide",
     "uma pirâmide centralizada: a linha `i` (de 1 a `altura`) tem `altura - i` espaços e `2 * i - 1` "
     "símbolos",
     "\" \".repeat(altura - i) + \"%1\".repeat(2 * i - 1)",
     [](qint64 h, qint64 i) {
       // For height 3 this gives (2, 1), (1, 3), (0, 5): each line loses one space and gains two
       // symbols, which keeps the figure centred.
       return std::pair{h - i, 2 * i - 1};
     }},
    {"escada",
     "uma escada alinhada à direita: a linha `i` (de 1 a `altura`) tem `altura - i` espaços e `i` símbolos",
     "\" \".repeat(altura - i) + \"%1\".repeat(i)",
     [](qint64 h, qint64 i) {
       return std::pair{h - i, i};
     }},
    {"triangulo", "um triângulo alinhado à esquerda: a linha `i` (de 1 a `altura`) tem `i` símbolos",
     "\"%1\".repeat(i)",
     [](qint64, qint64 i) {
       return std::pair{qint64(0), i};
     }},
    {"piramideInvertida",
     "uma pirâmide de cabeça para baixo: a linha `i` (de 1 a `altura`) tem `i - 1` espaços e `2 * (altura - "
     "i) + "
     "1` símbolos",
     "\" \".repeat(i - 1) + \"%1\".repeat(2 * (altura - i) + 1)",
     [](qint64 h, qint64 i) {
       // For height 3 this gives (0, 5), (1, 3), (2, 1), the pyramid's lines in reverse order.
       return std::pair{i - 1, 2 * (h - i) + 1};
     }},
};

Variacao gerar(Aleatorio& a) {
  const QString simb = escolher(a, {"*", "#"});
  const Forma& forma = escolher(a, formas);
  const QString nome = QString::fromUtf8(forma.nome);
  const qint64 b = a.inteiro(3), c = a.inteiro(3);
  // Heights run from 3 to 5, then 6 to 8, then the one-line figure. The first also appears in the
  // starter code.
  const qint64 alturas[] = {b + 3, c + 6, 1};

  std::vector<std::pair<QString, QStringList>> pares;
  for (const qint64 h : alturas) {
    QStringList linhas;
    for (qint64 i = 1; i <= h; ++i) {
      const auto [espacos, simbolos] = forma.linha(h, i);
      // No spaces are added after the symbols, matching the JavaScript expression, which pads only
      // on the left.
      linhas << QString(espacos, u' ') + simb.repeated(simbolos);
    }
    pares.emplace_back(chamada(nome, {QString::number(h)}), linhas);
  }
  // The symbol is filled in first, so the finished expression can be placed whole in the hint and
  // the solution.
  const QString expressao = QString::fromUtf8(forma.expressao).arg(simb);
  const bool triangulo = nome == QStringLiteral("triangulo");
  return Variacao{
      nome,
      QStringLiteral("Escreva `%1(altura)`, que imprime com `console.log` %2, usando `\"%3\"`. Veja a saída "
                     "esperada no teste 1.")
          .arg(nome, QString::fromUtf8(forma.descricao), simb),
      codigoInicialImprimindo(nome, QStringLiteral("altura"), QString::number(alturas[0])),
      triangulo ? QStringLiteral("Um `for` de 1 a `altura` e `console.log(\"%1\".repeat(i))`. Sem `repeat`, "
                                 "monte a linha com um segundo `for`.")
                      .arg(simb)
                : QStringLiteral("Para cada linha: `") + expressao + QStringLiteral("`."),
      QStringLiteral(
          "function %1(altura) {\n  for (let i = 1; i <= altura; i++) {\n    console.log(%2);\n  }\n}\n")
          .arg(nome, expressao),
      testesSaida(pares),
      std::nullopt};
}

} // namespace

Conceito conceitoPiramide() {
  return conceitoIniciante("piramide", "desenhar com laços", "Console", {QStringLiteral("tabuada")}, gerar);
}
