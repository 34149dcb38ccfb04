/*
 * Generates an exercise on mapping numbers to price texts. gerar takes two drawn price lists and
 * one fixed list, and formats each number with reais to get the expected array.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// 2 to 4 prices from 1.00 to 999.99, as reals.
Valor precos(Aleatorio& a) {
  const qint64 n = a.inteiro(3) + 2;
  Valor r = Valor::lista();
  // The draw is in whole cents, 100 to 99999, and is divided afterwards, so a price has at most
  // two decimals: 1250 becomes 12.5.
  for (qint64 i = 0; i < n; ++i)
    r.acrescentar(static_cast<double>(a.inteiro(99900) + 100) / 100);
  return r;
}

// "R$ " and the value with two decimals and a decimal comma.
QString reais(double valor) {
  // QString::number ignores the user's locale: it writes a point and no thousands separator, so
  // replacing the point is enough. 12.5 becomes "12.50" and then "R$ 12,50".
  return QStringLiteral("R$ ") + QString::number(valor, 'f', 2).replace(u'.', u',');
}

Variacao gerar(Aleatorio& a) {
  const Valor p1 = precos(a);
  const Valor p2 = precos(a);
  // Whole numbers test the padding: the expected texts are "R$ 0,00" and "R$ 7,00".
  const Valor p3 = Valor::lista({0, 7});
  std::vector<Caso> casos;
  for (const Valor& lista : {p1, p2, p3}) {
    // Within this loop the name hides the helper function textos from the shared namespace.
    Valor textos = Valor::lista();
    for (const Valor& v : lista.itens())
      textos.acrescentar(reais(v.numero()));
    casos.push_back({json(lista), textos});
  }
  return variacaoPadrao(
      QStringLiteral("formatarPrecos"), QStringLiteral("valores"),
      QStringLiteral(
          "Escreva `formatarPrecos(valores)`, que transforma cada número em texto no formato `\"R$ "
          "12,50\"` (sempre 2 casas, vírgula decimal, sem separador de milhar)."),
      QStringLiteral(
          "`toFixed(2)` garante as duas casas; depois troque o ponto com `replace(\".\", \",\")`."),
      QStringLiteral(
          "function formatarPrecos(valores) {\n  return valores.map((v) => `R$ ${v.toFixed(2).replace(\".\", "
          "\",\")}`);\n}\n"),
      casos);
}

} // namespace

Conceito conceitoMapPrecos() {
  return Conceito{QStringLiteral("map-precos"),
                  QStringLiteral("map e formatação"),
                  QStringLiteral("Arrays"),
                  Nivel::intermediario,
                  Linguagem::js,
                  {},
                  gerar};
}
