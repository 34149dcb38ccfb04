/*
 * Generates an exercise on grouping an array of objects by one property. One data set is drawn and
 * turned into three inputs: the whole set shuffled, a three-item sample and an empty list. For
 * each, agrupar computes the expected object in C++, and the result is paired with the text of the
 * JavaScript call that must produce it. The concept at the end passes gerar on as a function, so
 * nothing is drawn until it is called.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// A data set: items are maps {outra: …, chave: …}, grouped by chave.
struct Conjunto {
  QString chave;
  std::vector<Valor> itens;
};

Conjunto conjunto(const char* chave, const char* outra,
                  std::initializer_list<std::pair<const char*, const char*>> pares) {
  // The key is stored first because the loop reads c.chave for each item.
  Conjunto c{QString::fromUtf8(chave), {}};
  // A pair holds the label, then the group: {"Thor", "cão"} with "nome" and "especie" becomes
  // {nome: "Thor", especie: "cão"}.
  for (const auto& [valorOutra, valorChave] : pares)
    c.itens.push_back(Valor::mapa({{QString::fromUtf8(outra), QString::fromUtf8(valorOutra)},
                                   {c.chave, QString::fromUtf8(valorChave)}}));
  return c;
}

const std::vector<Conjunto>& conjuntos() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. A set needs at least three items, because gerar shows three in the starter code.
  static const std::vector<Conjunto> todos = {
      conjunto("especie", "nome",
               {{"Thor", "cão"},
                {"Mia", "gato"},
                {"Bob", "cão"},
                {"Luna", "gato"},
                {"Kiwi", "ave"},
                {"Rex", "cão"}}),
      conjunto("genero", "titulo",
               {{"Duna", "ficção"},
                {"Sapiens", "história"},
                {"Neuromancer", "ficção"},
                {"1808", "história"},
                {"Coraline", "terror"}}),
      conjunto("time", "dev",
               {{"Ana", "front"}, {"Caio", "back"}, {"Bia", "front"}, {"Davi", "dados"}, {"Eva", "back"}}),
  };
  return todos;
}

// Each distinct value of the key, in order of first appearance, to its items in their order.
Valor agrupar(const std::vector<Valor>& itens, const QString& chave) {
  Valor grupos = Valor::mapa(std::vector<Valor::Par>{});
  for (const Valor& item : itens) {
    // Each item must carry the key as text, since the pointer from em is used unchecked; conjunto
    // puts it in each one.
    const QString valor = item.em(chave)->texto();
    const Valor* existente = grupos.em(valor);
    // em gives read access, so the group is copied, extended and written back. When Rex follows
    // Thor and Bob, "cão" goes from [Thor, Bob] to [Thor, Bob, Rex].
    Valor grupo = existente ? *existente : Valor::lista();
    grupo.acrescentar(item);
    grupos.definir(valor, std::move(grupo));
  }
  return grupos;
}

Variacao gerar(Aleatorio& a) {
  const Conjunto& c = escolher(a, conjuntos());
  // Asking for c.itens.size() elements keeps the whole set and changes just the order, which also
  // changes the order of the groups.
  const std::vector<Valor> r = primeirosEmbaralhados(a, c.itens, c.itens.size());
  const std::vector<Valor> s = primeirosEmbaralhados(a, c.itens, 3);
  const QString chave = textoJson(c.chave);
  Casos casos;
  for (const auto& itens : {r, s, std::vector<Valor>{}})
    casos.emplace_back(
        chamada(QStringLiteral("agruparPor"), json(listaDe(itens)) + QStringLiteral(", ") + chave),
        agrupar(itens, c.chave));
  const QString inicio = json(listaDe(std::vector<Valor>(r.begin(), r.begin() + 3)));
  // In the hint and solution, the backslash in ?\?= keeps those three characters from being read
  // as the trigraph for #.
  return variacao(
      QStringLiteral("agruparPor"),
      QStringLiteral(
          "Escreva `agruparPor(lista, chave)`, que retorna um objeto onde cada valor de `chave` aponta "
          "para o array de itens com aquele valor."),
      QStringLiteral(
          "function agruparPor(lista, chave) {\n  // seu código\n}\n\nconsole.log(agruparPor(%1, %2));\n")
          .arg(inicio, chave),
      QStringLiteral(
          "Comece com `{}` e, para cada item, crie o array se ele não existir: `grupos[valor] ?\?= []`."),
      QStringLiteral(
          "function agruparPor(lista, chave) {\n  const grupos = {};\n  for (const item of lista) {\n    "
          "(grupos[item[chave]] ?\?= []).push(item);\n  }\n  return grupos;\n}\n"),
      casos);
}

} // namespace

Conceito conceitoAgruparPor() {
  return Conceito{QStringLiteral("agrupar-por"),
                  QStringLiteral("agrupar por chave"),
                  QStringLiteral("Objetos"),
                  Nivel::avancado,
                  Linguagem::js,
                  {},
                  gerar};
}
