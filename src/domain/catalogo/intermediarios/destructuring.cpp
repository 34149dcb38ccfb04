/*
 * Generates an exercise on destructuring a nested object in a parameter. Three people are drawn
 * from a fixed table; comoValor turns each into the argument object, and apresentacao writes the
 * sentence the answer must return. Both read the same Pessoa, so input and expected text agree.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// The text members point to string literals, which outlive any copy made while shuffling.
struct Pessoa {
  const char* nome;
  qint64 idade;
  const char* cidade;
};

// pais is an extra field that the task text does not mention, and the result does not depend on
// it.
Valor comoValor(const Pessoa& p) {
  return Valor::mapa({{"nome", p.nome},
                      {"idade", p.idade},
                      {"endereco", Valor::mapa({{"cidade", p.cidade}, {"pais", "—"}})}});
}

QString apresentacao(const Pessoa& p) {
  // Passing all three texts in one arg call fills the places in a single pass, so a percent sign
  // inside a value is not taken for a marker. That overload takes strings, hence the conversion of
  // idade. Lia gives "Lia tem 31 anos e mora em Belo Horizonte".
  return QStringLiteral("%1 tem %2 anos e mora em %3")
      .arg(QString::fromUtf8(p.nome), QString::number(p.idade), QString::fromUtf8(p.cidade));
}

Variacao gerar(Aleatorio& a) {
  // primeirosEmbaralhados takes its list by value, so shuffling leaves this shared table in its
  // order. With five rows and three drawn, nobody appears twice in a variant.
  static const std::vector<Pessoa> pessoas = {{"Lia", 31, "Belo Horizonte"},
                                              {"Rui", 45, "Santiago"},
                                              {"Nina", 22, "Recife"},
                                              {"Téo", 38, "Valparaíso"},
                                              {"Ana", 27, "Contagem"}};
  const QString nome = escolher(a, {"apresentar", "descrever"});
  std::vector<Caso> casos;
  for (const Pessoa& p : primeirosEmbaralhados(a, pessoas, 3))
    casos.push_back({json(comoValor(p)), apresentacao(p)});
  return variacaoPadrao(
      nome, QStringLiteral("pessoa"),
      QStringLiteral("Escreva `") + nome +
          QStringLiteral(
              "(pessoa)`, que recebe `{ nome, idade, endereco: { cidade } }` e retorna `\"Nome tem N "
              "anos e mora em Cidade\"`. Use desestruturação no parâmetro."),
      QStringLiteral("Dá para desestruturar direto na assinatura: `function ") + nome +
          QStringLiteral("({ nome, idade, endereco: { cidade } })`."),
      QStringLiteral(
          "function %1({ nome, idade, endereco: { cidade } }) {\n  return `${nome} tem ${idade} anos e "
          "mora em ${cidade}`;\n}\n")
          .arg(nome),
      casos);
}

} // namespace

Conceito conceitoDestructuring() {
  return Conceito{QStringLiteral("destructuring"),
                  QStringLiteral("desestruturação aninhada"),
                  QStringLiteral("Objetos"),
                  Nivel::intermediario,
                  Linguagem::js,
                  {},
                  gerar};
}
