/*
 * Produces a TypeScript exercise with typed parameters and a typed return value, either a
 * discounted price or a greeting by hour. gerar flips a boolean to choose. Both forms write their
 * own starter code, because it needs type annotations, and both compute the expected values here
 * before passing the cases to the tests.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

Variacao desconto(Aleatorio& a) {
  const QString nome = escolher(a, {"aplicarDesconto", "precoComDesconto"});
  std::vector<Caso> casos;
  for (int i = 0; i < 3; ++i) {
    // Whole prices from 10 to 500 with whole percentages make the discounted price a whole number
    // of cents: 33 with 15 percent off gives 3300 - 495 = 2805, that is 28.05.
    const qint64 preco = a.inteiro(491) + 10;
    const qint64 pct = escolher(a, std::vector<qint64>{5, 10, 15, 20, 25, 50});
    // A whole number of cents divided once: the double nearest the exact two-decimal price.
    casos.push_back({{QString::number(preco), QString::number(pct)},
                     Valor(static_cast<double>(preco * 100 - preco * pct) / 100)});
  }
  // The starter code calls the function with the first case's arguments, so casos must not be
  // empty here; the loop above has added three.
  return Variacao{
      nome,
      QStringLiteral("Implemente `") + nome +
          QStringLiteral("(preco: number, percentual: number): number`, que retorna o preço com o desconto "
                         "aplicado, arredondado para 2 casas: `Math.round(x * 100) / 100`."),
      QStringLiteral(
          "function %1(preco: number, percentual: number): number {\n  // seu código\n}\n\nconst valor: "
          "number = %1(%2);\nconsole.log(valor);\n")
          .arg(nome, casos.front().argumentos.join(QStringLiteral(", "))),
      QStringLiteral("O desconto é `preco * percentual / 100`; subtraia do preço e arredonde."),
      QStringLiteral("function %1(preco: number, percentual: number): number {\n  const desconto = (preco * "
                     "percentual) / 100;\n  return Math.round((preco - desconto) * 100) / 100;\n}\n")
          .arg(nome),
      testesChamando(nome, casos),
      std::nullopt};
}

// Each early return leaves only later hours for the next test, so 12 is already Boa tarde and 18
// is already Boa noite. The hour is not checked against 0 to 23; the callers' draws stay in that
// range.
QString cumprimento(qint64 hora) {
  if (hora < 12)
    return QStringLiteral("Bom dia");
  if (hora < 18)
    return QStringLiteral("Boa tarde");
  return QStringLiteral("Boa noite");
}

Variacao saudacao(Aleatorio& a) {
  const QString nome = escolher(a, {"saudacao", "cumprimentar"});
  std::vector<QString> pessoas{QStringLiteral("Ana"),  QStringLiteral("Caio"), QStringLiteral("Bia"),
                               QStringLiteral("Davi"), QStringLiteral("Eva"),  QStringLiteral("Téo")};
  // Shuffling and then taking the first four gives a different person to each case, which separate
  // draws could not promise.
  a.embaralhar(pessoas);
  // One hour from each band: 0 to 11, 12 to 17 and 18 to 23. The fourth case below fixes the hour
  // at 12, the first of the afternoon, to catch a solution that writes <= 12.
  const qint64 h1 = a.inteiro(12), h2 = a.inteiro(6) + 12, h3 = a.inteiro(6) + 18;
  std::vector<Caso> casos;
  // The name goes into the call as a JSON string, with its quotes, but joins the expected greeting
  // as plain text. qint64(12) keeps the four pairs of one type, as the braced list requires.
  for (const auto& [pessoa, hora] : {std::pair{pessoas[0], h1}, std::pair{pessoas[1], h2},
                                     std::pair{pessoas[2], h3}, std::pair{pessoas[3], qint64(12)}})
    casos.push_back({{textoJson(pessoa), QString::number(hora)},
                     Valor(cumprimento(hora) + QStringLiteral(", ") + pessoa + u'!')});
  return Variacao{
      nome,
      QStringLiteral(
          "Implemente `%1(nome: string, hora: number): string`: de 0 a 11 retorna `\"Bom dia, Nome!\"`, "
          "de 12 a 17 `\"Boa tarde, Nome!\"` e de 18 a 23 `\"Boa noite, Nome!\"`.")
          .arg(nome),
      QStringLiteral(
          "function %1(nome: string, hora: number): string {\n  // seu código\n}\n\nconsole.log(%1(\"Ana\", "
          "9));\n")
          .arg(nome),
      QStringLiteral(
          "Escolha o cumprimento com `if` / `else if` numa variável `let` e devolva `cumprimento + \", \" + "
          "nome + \"!\"`."),
      QStringLiteral(
          "function %1(nome: string, hora: number): string {\n  let cumprimento: string;\n  if (hora < 12) "
          "cumprimento = \"Bom dia\";\n  else if (hora < 18) cumprimento = \"Boa tarde\";\n  else "
          "cumprimento = \"Boa noite\";\n  return cumprimento + \", \" + nome + \"!\";\n}\n")
          .arg(nome),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao gerar(Aleatorio& a) {
  return a.booleano() ? desconto(a) : saudacao(a);
}

} // namespace

Conceito conceitoTsTiposBasicos() {
  // The language is passed explicitly so that the exercise is marked as TypeScript.
  return conceitoIniciante("ts-tipos-basicos", "tipos básicos", "Tipos", {}, gerar, Linguagem::ts);
}
