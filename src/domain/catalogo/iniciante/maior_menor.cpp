/*
 * Produces an exercise on finding the largest or smallest number of an array with a loop. One
 * boolean in gerar picks both the row of texts and the standard algorithm that computes the
 * expected values, so wording and tests point the same way. Two lists are random and the third
 * holds a single number.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

#include <algorithm>

namespace {

// Holds the texts that differ between the two directions. sinal goes into the comparison of the
// model solution, and oposto names the numbers for which starting from 0 goes wrong: with only
// negatives, 0 would beat the true maximum.
struct Sentido {
  const char* nome;
  const char* palavra;
  const char* funcaoMath;
  const char* sinal;
  const char* oposto;
};

const Sentido maior{"maiorNumero", "maior", "max", ">", "negativos"};
const Sentido menor{"menorNumero", "menor", "min", "<", "positivos"};

// Returns 5 to 8 numbers between -50 and 100, so a list can mix signs and is never empty.
std::vector<qint64> sortearLista(Aleatorio& a) {
  const qint64 n = a.inteiro(4) + 5;
  std::vector<qint64> lista;
  for (qint64 i = 0; i < n; ++i)
    lista.push_back(a.inteiro(151) - 50);
  return lista;
}

Variacao gerar(Aleatorio& a) {
  const bool ehMaior = a.booleano();
  const Sentido& s = ehMaior ? maior : menor;
  const QString nome = QString::fromUtf8(s.nome);
  std::vector<std::vector<qint64>> listas;
  listas.push_back(sortearLista(a));
  listas.push_back(sortearLista(a));
  // With one element, the solution's loop from index 1 does not run and the first item is the
  // answer.
  listas.push_back({entre(a, -9, 9)});

  std::vector<Caso> casos;
  for (const auto& lista : listas) {
    // Dereferencing the result needs a non-empty list, since for an empty one both algorithms
    // return end().
    const qint64 esperado = ehMaior ? *std::max_element(lista.begin(), lista.end())
                                    : *std::min_element(lista.begin(), lista.end());
    casos.push_back({{json(listaDeInteiros(lista))}, Valor(esperado)});
  }
  const QString palavra = QString::fromUtf8(s.palavra);
  return Variacao{
      nome,
      QStringLiteral(
          "Escreva `%1(lista)`, que retorna o %2 número do array (nunca vazio), percorrendo com um "
          "laço, sem `Math.%3`.")
          .arg(nome, palavra, QString::fromUtf8(s.funcaoMath)),
      codigoInicialCom(nome, QStringLiteral("lista"), casos),
      QStringLiteral(
          "Guarde o primeiro item como \"%1 até agora\" e compare com cada um dos outros. Cuidado: "
          "começar com 0 falha quando todos são %2.")
          .arg(palavra, QString::fromUtf8(s.oposto)),
      QStringLiteral(
          "function %1(lista) {\n  let atual = lista[0];\n  for (let i = 1; i < lista.length; i++) "
          "{\n    if (lista[i] %2 atual) atual = lista[i];\n  }\n  return atual;\n}\n")
          .arg(nome, QString::fromUtf8(s.sinal)),
      testesChamando(nome, casos),
      std::nullopt,
      {RestricaoDoEnunciado{QStringLiteral("Math.") + QString::fromUtf8(s.funcaoMath),
                            QStringLiteral("sem `Math.%1`").arg(QString::fromUtf8(s.funcaoMath))}}};
}

} // namespace

Conceito conceitoMaiorMenor() {
  return conceitoIniciante("maior-menor", "percorrer array com for", "Laços", {}, gerar);
}
