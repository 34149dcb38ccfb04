#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

#include <cmath>

namespace {

// Ten times the index, computed in the order the solution computes it.
double imcVezesDez(qint64 peso, double altura) {
  return static_cast<double>(peso) / (altura * altura) * 10;
}

// Weight and height are drawn again while ten times the index sits (almost) exactly between two
// whole numbers, so the expected value never hangs on how a half is rounded.
Caso sortearCaso(Aleatorio& a) {
  for (;;) {
    const qint64 peso = a.inteiro(76) + 45;
    const double altura = static_cast<double>(a.inteiro(51) + 150) / 100;
    const double x = imcVezesDez(peso, altura);
    if (std::abs(x - std::floor(x) - 0.5) >= 0.000001)
      return {{QString::number(peso), json(Valor(altura))}, Valor(std::round(x) / 10)};
  }
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"calcularImc", "imc", "indiceMassa"});
  std::vector<Caso> casos;
  for (int i = 0; i < 3; ++i)
    casos.push_back(sortearCaso(a));
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(peso, altura)`, que retorna o IMC como número: peso (kg) dividido pela altura (m) "
                         "ao quadrado, arredondado para 1 casa decimal."),
      codigoInicialCom(nome, QStringLiteral("peso, altura"), casos),
      QStringLiteral("IMC = `peso / (altura * altura)`. Para 1 casa decimal: `Math.round(imc * 10) / 10`. "
                     "Cuidado: `toFixed(1)` devolve texto (`\"19.1\"`), não número."),
      QStringLiteral("function %1(peso, altura) {\n  const imc = peso / (altura * altura);\n  return "
                     "Math.round(imc * 10) / 10;\n}\n")
          .arg(nome),
      testesChamando(nome, casos),
      std::nullopt};
}

} // namespace

Conceito conceitoImc() {
  return conceitoIniciante("imc", "contas: IMC", "Contas", {}, gerar);
}
