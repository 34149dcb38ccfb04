/*
 * Scripts a tour of the basic JavaScript types, one declaration per step: text, number, boolean,
 * array, object and an undefined variable. The values are drawn first, then formatted into the
 * source and set in memory one at a time, so the memory panel grows as the lines advance. Two
 * printing steps close it by asking for the types of what was declared.
 */
#include "curso/roteiros/comum.h"
#include "curso/roteiros/roteiros.h"

#include "domain/construtores.h"

Roteiro gerarTipos(Aleatorio& a) {
  const QString nome = escolher(a, {"Ana", "Caio", "Bia", "Téo", "Lia"});
  // Ages go from 16 to 60.
  const qint64 idade = a.inteiro(45) + 16;
  const bool ativo = a.booleano();
  Valor notas = Valor::lista();
  // Gives grades from 5 to 10 in halves: a draw of 3 becomes 13 / 2 = 6.5. The cast comes before
  // the division, which would otherwise drop the half.
  for (int i = 0; i < 3; ++i)
    notas.acrescentar(static_cast<double>(a.inteiro(11) + 10) / 2);

  // Each value passes through `mostrar`, so the literals are written the way the scripts format
  // values elsewhere, with text in quotes.
  const QString codigo =
      QStringLiteral("const nome = %1;\n"
                     "const idade = %2;\n"
                     "const ativo = %3;\n"
                     "const notas = %4;\n"
                     "const pessoa = { nome, idade };\n"
                     "let apelido;\n"
                     "\n"
                     "console.log(typeof nome, typeof idade, typeof ativo);\n"
                     "console.log(Array.isArray(notas), typeof pessoa, apelido);")
          .arg(mostrar(Valor(nome)), mostrar(Valor(idade)), mostrar(Valor(ativo)), mostrar(notas));
  Gravador g(codigo);
  g.set(QStringLiteral("nome"), nome);
  g.passo(1, QStringLiteral("`nome` guarda um texto. Texto é do tipo `string` e sempre vem entre aspas."));
  g.set(QStringLiteral("idade"), idade);
  g.passo(2, QStringLiteral("Número, inteiro ou com casas decimais, é sempre `number`. Sem aspas!"));
  g.set(QStringLiteral("ativo"), ativo);
  g.passo(3, QStringLiteral("Verdadeiro ou falso é `boolean`. Só existem dois: `true` e `false`."));
  g.set(QStringLiteral("notas"), notas);
  g.passo(
      4,
      QStringLiteral(
          "Um array é uma lista ordenada de valores, entre colchetes. Os itens podem ser de qualquer tipo."));
  // Built from the same `nome` and `idade` as the variables, matching the shorthand in the source.
  g.set(QStringLiteral("pessoa"),
        Valor::mapa({{QStringLiteral("nome"), nome}, {QStringLiteral("idade"), idade}}));
  g.passo(5,
          QStringLiteral("Um objeto agrupa valores com nome (chave: valor). `{ nome, idade }` é atalho para "
                         "`{ nome: nome, idade: idade }`."));
  // Set explicitly, so that the declared variable is in memory even without a value.
  g.set(QStringLiteral("apelido"), Valor::indefinido());
  g.passo(6, QStringLiteral("Variável declarada sem valor fica `undefined`: \"ainda não definido\"."));
  // The answers can be fixed text because a draw changes the values but not their types.
  g.log({"string", "number", "boolean"});
  g.passo(8, QStringLiteral("`typeof` pergunta o tipo de um valor e responde com um texto."), std::nullopt,
          QStringLiteral("typeof nome, typeof idade, typeof ativo → \"string\" \"number\" \"boolean\""));
  g.log({true, "object", Valor::indefinido()});
  g.passo(9,
          QStringLiteral("Para o JavaScript, array também é `object`; por isso existe `Array.isArray` para "
                         "perguntar se é array."),
          std::nullopt, QStringLiteral("Array.isArray(notas) → true · typeof pessoa → \"object\""));
  return g.roteiro();
}
