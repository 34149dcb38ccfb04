/*
 * Builds the arithmetic exercise, in one of three forms: Celsius to Fahrenheit, the reverse, or
 * minutes to hours and minutes. gerar picks the form, and the chosen function draws its inputs and
 * computes the expected values with C++ integers. JavaScript divides with fractions, so the
 * temperature inputs are restricted to numbers for which both give the same result.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

// Each variant's arguments are picked so that the expected value is a whole number.

Variacao paraFahrenheit(Aleatorio& a) {
  const QString nome = escolher(a, {"celsiusParaFahrenheit", "paraFahrenheit"});
  // Multiplying by 5 later makes the division by 5 exact: b = -8 gives -40, and -40 * 9 / 5 + 32 =
  // -40. An input such as 1 would give 33 here and 33.8 in JavaScript.
  const qint64 b = entre(a, -8, 20), c = entre(a, -8, 20);
  // The last case is a familiar fixed point: 0 gives 32 and 100 gives 212.
  const qint64 terceiro = escolher(a, std::vector<qint64>{0, 100});
  std::vector<Caso> casos;
  for (const qint64 celsius : {b * 5, c * 5, terceiro})
    casos.push_back({{QString::number(celsius)}, Valor(celsius * 9 / 5 + 32)});
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(celsius)`, que converte a temperatura para Fahrenheit: `F = C × 9 / 5 + "
                         "32`."),
      codigoInicialCom(nome, QStringLiteral("celsius"), casos),
      QStringLiteral("É só traduzir a fórmula: `return celsius * 9 / 5 + 32;`"),
      QStringLiteral("function %1(celsius) {\n  return celsius * 9 / 5 + 32;\n}\n").arg(nome),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao paraCelsius(Aleatorio& a) {
  const QString nome = escolher(a, {"fahrenheitParaCelsius", "paraCelsius"});
  // Inputs are a multiple of 9 plus 32, so the division by 9 is exact: b = -4 gives -4, and (-4 -
  // 32) * 5 / 9 = -20.
  const qint64 b = entre(a, -4, 20), c = entre(a, -4, 20);
  // These are the fixed points of the other direction: 32 gives 0 and 212 gives 100.
  const qint64 terceiro = escolher(a, std::vector<qint64>{32, 212});
  std::vector<Caso> casos;
  for (const qint64 fahrenheit : {b * 9 + 32, c * 9 + 32, terceiro})
    casos.push_back({{QString::number(fahrenheit)}, Valor((fahrenheit - 32) * 5 / 9)});
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(fahrenheit)`, que converte a temperatura para Celsius: `C = (F − 32) × 5 / 9`."),
      codigoInicialCom(nome, QStringLiteral("fahrenheit"), casos),
      QStringLiteral(
          "Atenção aos parênteses: a subtração vem antes da multiplicação. `(fahrenheit - 32) * 5 / "
          "9`."),
      QStringLiteral("function %1(fahrenheit) {\n  return (fahrenheit - 32) * 5 / 9;\n}\n").arg(nome),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao duracao(Aleatorio& a) {
  const QString nome = escolher(a, {"minutosParaHoras", "formatarDuracao"});
  const qint64 b = a.inteiro(540), c = a.inteiro(540), d = a.inteiro(59);
  std::vector<Caso> casos;
  // The offsets choose the kind of case: 61 or more has at least one full hour, d + 1 is meant to
  // stay under an hour and never be 0, and 120 leaves no minutes, giving "2h 0min". A draw of b =
  // 74 gives 135, hence "2h 15min".
  for (const qint64 minutos : {b + 61, c + 61, d + 1, qint64(120)})
    casos.push_back(
        {{QString::number(minutos)}, Valor(QStringLiteral("%1h %2min").arg(minutos / 60).arg(minutos % 60))});
  return Variacao{nome,
                  QStringLiteral("Escreva `") + nome +
                      QStringLiteral("(minutos)`, que retorna o texto `\"Xh Ymin\"`. Exemplo: `135` vira "
                                     "`\"2h 15min\"`, `45` vira `\"0h 45min\"`."),
                  codigoInicialCom(nome, QStringLiteral("minutos"), casos),
                  QStringLiteral("Horas inteiras: `Math.floor(minutos / 60)`. O que sobra: `minutos % 60` "
                                 "(resto da divisão)."),
                  QStringLiteral("function %1(minutos) {\n  const horas = Math.floor(minutos / 60);\n  const "
                                 "resto = minutos % 60;\n  return horas + \"h \" + resto + \"min\";\n}\n")
                      .arg(nome),
                  testesChamando(nome, casos),
                  std::nullopt};
}

Variacao gerar(Aleatorio& a) {
  // The default branch takes the remaining draw, so a new form needs both its own case and a
  // larger bound.
  switch (a.inteiro(3)) {
  case 0: return paraFahrenheit(a);
  case 1: return paraCelsius(a);
  default: return duracao(a);
  }
}

} // namespace

Conceito conceitoConversoes() {
  return conceitoIniciante("conversoes", "contas: conversões", "Contas", {}, gerar);
}
