#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// Placed before both the starter code and the solution, whose signatures refer to Usuario.
const char* const interfaceUsuario =
    "interface Usuario {\n  nome: string;\n  endereco?: { cidade?: string };\n}\n\n";

// The user's city, or the default when the address or the city is missing.
QString cidadeDe(const Valor& usuario, const QString& padrao) {
  // em gives null for a missing key, so the second lookup runs only when there is an address.
  // {nome: "Rui"} stops here and yields padrao.
  const Valor* endereco = usuario.em(QStringLiteral("endereco"));
  const Valor* cidade = endereco ? endereco->em(QStringLiteral("cidade")) : nullptr;
  return cidade ? cidade->texto() : padrao;
}

Variacao gerar(Aleatorio& a) {
  const QString nome = escolher(a, {"cidadeDe", "obterCidade"});
  // One draw feeds the task text, the solution and the expected values, which must name the same
  // default.
  const QString padrao = escolher(a, {"desconhecida", "não informada", "sem cidade"});
  const QString cidade = escolher(a, {"Belo Horizonte", "Santiago", "Lisboa", "Recife"});

  Casos casos;
  // The users cover a full path, no address at all, and an address without a city; the last two
  // both give the default.
  for (const Valor& usuario :
       {Valor::mapa({{"nome", "Lia"}, {"endereco", Valor::mapa({{"cidade", cidade}})}}),
        Valor::mapa({{"nome", "Rui"}}),
        Valor::mapa({{"nome", "Bia"}, {"endereco", Valor::mapa(std::vector<Valor::Par>{})}})})
    casos.emplace_back(chamada(nome, json(usuario)), cidadeDe(usuario, padrao));

  const QString i = QString::fromUtf8(interfaceUsuario);
  const QString assinatura =
      QStringLiteral("function ") + nome + QStringLiteral("(usuario: Usuario): string {\n");
  // The starter code calls the function with Rui, who has no address, so a correct answer prints
  // the default. textoJson writes padrao as a quoted literal for the task text and the solution.
  return variacao(nome,
                  QStringLiteral("Implemente `") + nome +
                      QStringLiteral("(usuario: Usuario): string`, que retorna a cidade do usuário ou `") +
                      textoJson(padrao) + QStringLiteral("` quando o endereço ou a cidade não existirem."),
                  i + assinatura + QStringLiteral("  // seu código\n}\n\nconsole.log(") + nome +
                      QStringLiteral("({ nome: \"Rui\" }));\n"),
                  QStringLiteral("Encadeamento opcional `?.` para acessar e `??` para o valor padrão."),
                  i + assinatura + QStringLiteral("  return usuario.endereco?.cidade ?? ") +
                      textoJson(padrao) + QStringLiteral(";\n}\n"),
                  casos);
}

} // namespace

// The id in braces is the one conceitoDestructuring gives itself; change both together.
Conceito conceitoTsOpcionais() {
  return Conceito{QStringLiteral("ts-opcionais"),
                  QStringLiteral("opcionais e ??"),
                  QStringLiteral("Tipos"),
                  Nivel::intermediario,
                  Linguagem::ts,
                  {QStringLiteral("destructuring")},
                  gerar};
}
