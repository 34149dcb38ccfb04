/*
 * Holds the common steps that turn an exercise's texts and cases into a variant. variacaoPadrao
 * writes each argument list as a call and adds standard starter code, then passes on to variacao,
 * which fills the fields and derives the tests.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/catalogo.h"
#include "domain/construtores.h"

#include <cmath>

namespace intermediarios {

QString chamada(const QString& nome, const QString& argumentos) {
  return nome + u'(' + argumentos + u')';
}

Variacao variacao(const QString& funcao, const QString& enunciado, const QString& codigoInicial,
                  const QString& dica, const QString& solucao, const Casos& casos) {
  Variacao r;
  r.funcao = funcao;
  r.enunciado = enunciado;
  r.codigoInicial = codigoInicial;
  r.dica = dica;
  r.solucao = solucao;
  r.testes = testes(casos);
  return r;
}

Variacao variacaoPadrao(const QString& funcao, const QString& parametros, const QString& enunciado,
                        const QString& dica, const QString& solucao, const std::vector<Caso>& casos) {
  Casos pares;
  pares.reserve(casos.size());
  for (const Caso& c : casos)
    pares.emplace_back(chamada(funcao, c.argumentos), c.esperado);
  // casos must hold at least one element, because front() supplies the arguments shown in the
  // starter code.
  return variacao(funcao, enunciado, codigoInicialPadrao(funcao, parametros, casos.front().argumentos), dica,
                  solucao, pares);
}

std::vector<QString> textos(std::initializer_list<const char*> lista) {
  std::vector<QString> r;
  r.reserve(lista.size());
  // Literals are decoded as UTF-8, which keeps accented words such as "não" intact.
  for (const char* t : lista)
    r.push_back(QString::fromUtf8(t));
  return r;
}

double duasCasas(double x) {
  // For example, 12.346 becomes 1234.6, rounds to 1235 and returns 12.35.
  return std::round(x * 100) / 100;
}

} // namespace intermediarios
