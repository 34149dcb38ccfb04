/*
 * Builds the if / else if exercise on body mass index bands. faixa holds the rule that the model
 * solution repeats in JavaScript, and gerar uses it to compute the expected texts, so the two must
 * change together.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

const char* faixa(double imc) {
  // The tests run upwards and are strict, so a limit falls in the band above: 18.5 gives "peso
  // normal" and 30 gives "obesidade".
  if (imc < 18.5)
    return "abaixo do peso";
  if (imc < 25)
    return "peso normal";
  if (imc < 30)
    return "sobrepeso";
  return "obesidade";
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"classificarImc", "faixaDoImc"});
  // The draws are tenths added to a base. For example, b = 40 gives (40 + 140) / 10.0 = 18.0,
  // still under 18.5, and e = 0 gives 31.0, already past 30.
  const qint64 b = a.inteiro(41), c = a.inteiro(51), d = a.inteiro(41), e = a.inteiro(111);
  // One value inside each band, in random order, then a boundary, which belongs to the band above.
  std::vector<Valor> valores{Valor((b + 140) / 10.0), Valor((c + 190) / 10.0), Valor((d + 250) / 10.0),
                             Valor((e + 310) / 10.0)};
  a.embaralhar(valores);
  // Added after the shuffle, so the boundary stays last and the starter, which shows the first
  // case, never gives it away.
  valores.push_back(escolher(a, std::vector<Valor>{Valor(18.5), Valor(25), Valor(30)}));

  std::vector<Caso> casos;
  for (const Valor& v : valores)
    casos.push_back({{json(v)}, Valor(faixa(v.numero()))});
  return Variacao{
      nome,
      QStringLiteral("Escreva `") + nome +
          QStringLiteral("(imc)`, que retorna a faixa: menor que 18.5 é `\"abaixo do peso\"`, menor que 25 é "
                         "`\"peso normal\"`, menor que 30 é `\"sobrepeso\"` e 30 ou mais é `\"obesidade\"`."),
      codigoInicialCom(nome, QStringLiteral("imc"), casos),
      QStringLiteral("Teste do menor para o maior com `if` / `else if`: o primeiro que bater encerra com "
                     "`return`."),
      QStringLiteral("function %1(imc) {\n  if (imc < 18.5) return \"abaixo do peso\";\n  else if (imc < 25) "
                     "return \"peso normal\";\n  else if (imc < 30) return \"sobrepeso\";\n  else return "
                     "\"obesidade\";\n}\n")
          .arg(nome),
      testesChamando(nome, casos),
      std::nullopt};
}

} // namespace

Conceito conceitoClassificarImc() {
  return conceitoIniciante("classificar-imc", "if / else if", "Condicionais", {QStringLiteral("imc")}, gerar);
}
