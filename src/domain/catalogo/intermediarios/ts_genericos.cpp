/*
 * Generates a TypeScript exercise on a generic function that returns one end of a list. The drawn
 * name decides which end, and that choice runs through the expected values, the task text, the
 * hint and the solution. The tests use a list of numbers, a list of texts and an empty list, so
 * one function must serve two element types and the undefined result.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"primeiro", "ultimo"});
  // Derived from the name, so a new name in the draw above would be treated as the last-item
  // variant unless this test changes too.
  const bool primeiro = nome == QStringLiteral("primeiro");
  // Three to six numbers from 1 to 99, which may repeat.
  const qint64 quantos = a.inteiro(4) + 3;
  std::vector<qint64> numeros;
  for (qint64 i = 0; i < quantos; ++i)
    numeros.push_back(a.inteiro(99) + 1);
  const std::vector<QString> nomes =
      primeirosEmbaralhados(a, textos({"ts", "node", "deno", "bun", "vite"}), 3);

  // The chosen end of the list, or undefined when it is empty.
  const auto ponta = [primeiro](const Valor& lista) {
    // Checked first because front() and back() are undefined on an empty vector.
    if (lista.itens().empty())
      return Valor::indefinido();
    return primeiro ? lista.itens().front() : lista.itens().back();
  };
  Casos casos;
  for (const Valor& lista : {listaDe(numeros), listaDe(nomes), Valor::lista()})
    casos.emplace_back(chamada(nome, json(lista)), ponta(lista));

  // Shared by the starter code and the solution, so both declare the same signature; it ends with
  // the opening brace, and each user adds the body.
  const QString assinatura =
      QStringLiteral("function ") + nome + QStringLiteral("<T>(lista: T[]): T | undefined {\n");
  // Built with variacao because the starter code needs this typed signature and a typed constant
  // for the result.
  return variacao(
      nome,
      QStringLiteral("Escreva `") + nome + QStringLiteral("<T>(lista: T[]): T | undefined`, que retorna o ") +
          (primeiro ? QStringLiteral("primeiro") : QStringLiteral("último")) +
          QStringLiteral(
              " item da lista, ou `undefined` se ela estiver vazia. Use um genérico para o tipo de retorno "
              "acompanhar o da lista."),
      assinatura + QStringLiteral("  // seu código\n}\n\nconst n: number | undefined = ") +
          chamada(nome, json(listaDe(numeros))) + QStringLiteral(";\nconsole.log(n);\n"),
      primeiro ? QStringLiteral("O primeiro item é `lista[0]`; numa lista vazia ele já é `undefined`.")
               : QStringLiteral("O último item é `lista[lista.length - 1]`, ou `lista.at(-1)`."),
      assinatura + (primeiro ? QStringLiteral("  return lista[0];\n}\n")
                             : QStringLiteral("  return lista.at(-1);\n}\n")),
      casos);
}

} // namespace

// The id in braces is the one conceitoFilterDivisiveis gives itself; change both together.
Conceito conceitoTsGenericos() {
  return Conceito{QStringLiteral("ts-genericos"),
                  QStringLiteral("funções genéricas"),
                  QStringLiteral("Tipos"),
                  Nivel::intermediario,
                  Linguagem::ts,
                  {QStringLiteral("filter-divisiveis")},
                  gerar};
}
