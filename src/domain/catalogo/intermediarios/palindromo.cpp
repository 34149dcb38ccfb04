/*
 * Generates an exercise on recognising palindromes regardless of spaces and letter case. gerar
 * draws four phrases from a fixed list, and ehPalindromo decides the expected boolean for each.
 * Its rules follow the JavaScript solution step by step: lower case, white space removed,
 * comparison by code point.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

#include <algorithm>

using namespace intermediarios;

namespace {

// What JavaScript's \s matches: tab to carriage return, the byte-order mark, the line and paragraph
// separators and every space separator.
bool espacoJs(uint c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0xFEFF || c == 0x2028 || c == 0x2029 ||
         QChar::category(c) == QChar::Separator_Space;
}

// Lower case, without white space, reads the same backwards, code point by code point.
bool ehPalindromo(const QString& texto) {
  // Code points are used instead of UTF-16 units because the solution's [...t] also keeps
  // surrogate pairs whole.
  QList<uint> pontos = texto.toLower().toUcs4();
  pontos.removeIf(espacoJs);
  // The sequence is compared with its own reverse: "Ame a ema" is by now "ameaema" and matches.
  // Text with nothing left after filtering counts as a palindrome.
  return std::equal(pontos.begin(), pontos.end(), pontos.rbegin());
}

Variacao gerar(Aleatorio& a) {
  // Accents are not stripped by either side, so a phrase with an accent on one half would not
  // match; these have none. Five of the eight are palindromes, so any four drawn include at least
  // one.
  static const std::vector<QString> frases =
      textos({"Ame a ema", "arara", "javascript", "A base do teto desaba", "typescript",
              "Socorram me subi no onibus em Marrocos", "Roma me tem amor", "node"});
  std::vector<Caso> casos;
  for (const QString& frase : primeirosEmbaralhados(a, frases, 4))
    casos.push_back({textoJson(frase), ehPalindromo(frase)});
  return variacaoPadrao(
      QStringLiteral("ehPalindromo"), QStringLiteral("texto"),
      QStringLiteral("Escreva `ehPalindromo(texto)`, que retorna `true` se o texto se lê igual de trás para "
                     "frente, ignorando espaços e maiúsculas."),
      QStringLiteral("Normalize com `toLowerCase()` e `replace(/\\s/g, \"\")`. Para inverter: "
                     "`[...s].reverse().join(\"\")`."),
      QStringLiteral(
          "function ehPalindromo(texto) {\n  const t = texto.toLowerCase().replace(/\\s/g, \"\");\n  "
          "return t === [...t].reverse().join(\"\");\n}\n"),
      casos);
}

} // namespace

Conceito conceitoPalindromo() {
  return Conceito{QStringLiteral("palindromo"),
                  QStringLiteral("manipular strings"),
                  QStringLiteral("Strings"),
                  Nivel::intermediario,
                  Linguagem::js,
                  {},
                  gerar};
}
