/*
 * Generates an exercise on counting how often each word occurs. gerar shuffles two word lists that
 * contain repeats and adds an empty one, and contar computes the expected object for each. The
 * words go into the test as JSON, while the counts come from the same list in C++.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// Each word, in order of first appearance, to how many times it occurs.
Valor contar(const std::vector<QString>& palavras) {
  Valor contagem = Valor::mapa(std::vector<Valor::Par>{});
  for (const QString& p : palavras) {
    // A word not seen yet gives null and counts from 0. Thus "react", "node", "react" ends as
    // {react: 2, node: 1}.
    const Valor* atual = contagem.em(p);
    contagem.definir(p, (atual ? atual->inteiro() : 0) + 1);
  }
  return contagem;
}

Variacao gerar(Aleatorio& a) {
  std::vector<QString> w1 = textos({"react", "node", "next", "docker", "postgres", "react", "node", "react"});
  a.embaralhar(w1);
  // Shuffling comes before the cut to 5 to 8 words, so the repeats that remain vary. At five words
  // they may all be distinct.
  w1.resize(static_cast<size_t>(a.inteiro(4) + 5));
  // This list is not cut, so "sim" counts 3 in each variant and just the key order changes.
  std::vector<QString> w2 = textos({"sim", "não", "sim", "talvez", "sim"});
  a.embaralhar(w2);
  std::vector<Caso> casos;
  for (const auto& palavras : {w1, w2, std::vector<QString>{}})
    casos.push_back({json(listaDe(palavras)), contar(palavras)});
  return variacaoPadrao(
      QStringLiteral("frequencia"), QStringLiteral("palavras"),
      QStringLiteral(
          "Escreva `frequencia(palavras)`, que retorna um objeto com quantas vezes cada palavra aparece."),
      QStringLiteral("Para cada palavra: `contagem[p] = (contagem[p] || 0) + 1`."),
      QStringLiteral("function frequencia(palavras) {\n  const contagem = {};\n  for (const p of palavras) "
                     "contagem[p] = (contagem[p] || 0) + 1;\n  return contagem;\n}\n"),
      casos);
}

} // namespace

Conceito conceitoFrequencia() {
  return Conceito{QStringLiteral("frequencia"),
                  QStringLiteral("contar ocorrências"),
                  QStringLiteral("Objetos"),
                  Nivel::intermediario,
                  Linguagem::js,
                  {},
                  gerar};
}
