/*
 * Builds the exercise on walking through a string, in one of two forms: count the vowels, or count
 * a given letter. gerar draws three texts and passes them to vogais or letra, which compute the
 * expected counts in C++ with the same case folding the JavaScript solutions use.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/iniciante/iniciante.h"
#include "domain/construtores.h"

namespace {

qint64 contarVogais(const QString& texto) {
  qint64 total = 0;
  // Only the five plain letters match, so an accented vowel would not count; the solution tests
  // the same five. "Rio de Janeiro" gives 7, "xyz" gives 0.
  for (const QChar c : texto.toLower())
    if (QStringLiteral("aeiou").contains(c))
      ++total;
  return total;
}

Variacao vogais(const QStringList& textos) {
  const QString nome = QStringLiteral("contarVogais");
  std::vector<Caso> casos;
  for (const QString& t : textos)
    casos.push_back({{textoJson(t)}, Valor(contarVogais(t))});
  return Variacao{
      nome,
      QStringLiteral("Escreva `contarVogais(texto)`, que conta quantas letras `a`, `e`, `i`, `o`, "
                     "`u` o texto tem, maiúsculas ou minúsculas."),
      codigoInicialCom(nome, QStringLiteral("texto"), casos),
      QStringLiteral("Percorra com `for (const letra of texto.toLowerCase())` e teste "
                     "`\"aeiou\".includes(letra)`."),
      QStringLiteral("function contarVogais(texto) {\n  let total = 0;\n  for (const letra of "
                     "texto.toLowerCase()) {\n    if (\"aeiou\".includes(letra)) total++;\n  }\n  "
                     "return total;\n}\n"),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao letra(Aleatorio& a, const QStringList& textos) {
  const QString nome = QStringLiteral("contarLetra");
  std::vector<Caso> casos;
  for (const QString& t : textos) {
    const QString minusculo = t.toLower();
    // The letter is drawn from the text without spaces, so it is never a space and the expected
    // count is at least 1. The text must hold some other character, or there would be nothing to
    // index. The count itself runs on the full lowercase text: for "Banana Split" and the letter a
    // it is 3.
    const QString semEspacos = QString(minusculo).remove(u' ');
    // The draw is over positions, not distinct letters, so a frequent letter comes up more often.
    const QChar l = semEspacos[a.inteiro(semEspacos.size())];
    casos.push_back({{textoJson(t), textoJson(QString(l))}, Valor(minusculo.count(l))});
  }
  return Variacao{
      nome,
      QStringLiteral("Escreva `contarLetra(texto, letra)`, que conta quantas vezes `letra` aparece "
                     "no texto, sem diferenciar maiúsculas de minúsculas."),
      codigoInicialCom(nome, QStringLiteral("texto, letra"), casos),
      QStringLiteral("Deixe os dois em minúsculas com `toLowerCase()` e percorra o texto com "
                     "`for...of`, contando as iguais."),
      QStringLiteral("function contarLetra(texto, letra) {\n  let total = 0;\n  for (const c of "
                     "texto.toLowerCase()) {\n    if (c === letra.toLowerCase()) total++;\n  }\n  "
                     "return total;\n}\n"),
      testesChamando(nome, casos),
      std::nullopt};
}

Variacao gerar(Aleatorio& a) {
  std::vector<QString> todos{
      QStringLiteral("JavaScript"),   QStringLiteral("Ola Mundo"),   QStringLiteral("Programar e divertido"),
      QStringLiteral("Banana Split"), QStringLiteral("TypeScript"),  QStringLiteral("Rio de Janeiro"),
      QStringLiteral("xyz"),          QStringLiteral("AEIOU aeiou"), QStringLiteral("Laco for de novo")};
  // Taking the first three after a shuffle gives three different texts, which separate draws would
  // not ensure.
  a.embaralhar(todos);
  const QStringList textos{todos[0], todos[1], todos[2]};
  return a.booleano() ? vogais(textos) : letra(a, textos);
}

} // namespace

Conceito conceitoContarLetras() {
  return conceitoIniciante("contar-letras", "percorrer string", "Strings", {}, gerar);
}
