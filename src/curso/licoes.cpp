/*
 * Holds the course's lessons in teaching order and answers questions about them. The list is built
 * on the first call to `licoes` and shared by reference from then on, and a lesson's index is its
 * position in it. Progress is not kept here: callers pass the finished ids, and the count and the
 * next pending lesson are worked out by walking the list. Module names come from the same list, so
 * a lesson added in `montar` reaches every lookup.
 */
#include "curso/licoes.h"

#include "curso/roteiros/roteiros.h"

#include <algorithm>

namespace {

// Gives every lesson the same four blocks in the same order: introduction, animation, key points,
// practice. `gerador` is stored, not called, so building the list generates no animation. The
// plain strings are decoded as UTF-8 because titles and module names contain accented letters.
Licao licao(const char* id, const char* modulo, const char* titulo, const char* resumo,
            const QString& introducao, Roteiro (*gerador)(Aleatorio&), const QString& pontos,
            QStringList idsConceitos) {
  return Licao{QString::fromUtf8(id),
               QString::fromUtf8(modulo),
               QString::fromUtf8(titulo),
               QString::fromUtf8(resumo),
               {BlocoTexto{introducao}, BlocoAnimacao{gerador}, BlocoTexto{pontos},
                BlocoPratica{std::move(idsConceitos)}}};
}

// The order of the calls is the course order, on which both `primeiraPendente` and `modulosCurso`
// depend. Ids must be unique: `indiceLicao` would never reach a second lesson with the same id,
// and `contarConcluidas` would count both. Renaming an id makes the lesson pending again for
// anyone whose finished list holds the old one.
std::vector<Licao> montar() {
  std::vector<Licao> r;
  // Line breaks and leading spaces inside a raw string belong to the text, so its continuation
  // lines must stay at the left margin. Quotes need no escaping, but a closing parenthesis
  // directly followed by a quote would end the literal.
  r.push_back(licao(
      "tipos", "Fundamentos", "Tipos de dados", "string, number, boolean, array, object e undefined",
      QStringLiteral(
          R"(Todo valor em JavaScript tem um tipo, e o tipo decide o que dá para fazer com ele: somar números, juntar textos, perguntar se algo é verdadeiro.

Acompanhe cada linha criando uma variável e veja o tipo aparecer no painel de memória.)"),
      gerarTipos,
      QStringLiteral(R"(- `"7"` (string) e `7` (number) são coisas diferentes: `"7" + 1` dá `"71"`.
- `typeof` responde o tipo como texto; para arrays, use `Array.isArray`.
- `undefined` aparece quando algo existe, mas ainda não recebeu valor.)"),
      {QStringLiteral("ts-tipos-basicos"), QStringLiteral("conversoes")}));
  r.push_back(licao(
      "if-else", "Fundamentos", "if / else", "decidir qual caminho o código segue",
      QStringLiteral(
          R"(Programas tomam decisões. O `if` testa uma condição; se ela for verdadeira, roda um bloco. O `else if` testa outra, e o `else` cobre "todo o resto".

Sorteie notas diferentes com 🎲 e veja o caminho mudar.)"),
      gerarIfElse, QStringLiteral(R"(- Os testes rodam de cima para baixo e **só um ramo** executa.
- Por isso a ordem importa: teste `>= 7` antes de `>= 5`.
- Comparações: `===`, `!==`, `>`, `>=`, `<`, `<=`.
- Atalho para escolher entre dois valores, o **operador ternário**: `condição ? seVerdadeiro : seFalso`. Ex.: `const status = nota >= 7 ? "Aprovado" : "Reprovado";`
- O ternário substitui o `if`, não se junta a ele: `if (x) ? a : b` é erro de sintaxe.)"),
      {QStringLiteral("classificar-imc"), QStringLiteral("media-aprovacao"), QStringLiteral("fizzbuzz")}));
  // `conversoes` is also practised in `tipos`; the same exercise may serve several lessons.
  r.push_back(licao(
      "funcoes", "Fundamentos", "Funções", "parâmetros, return e a pilha de chamadas",
      QStringLiteral(
          R"(Uma função é uma receita com nome: você escreve uma vez e chama quantas vezes quiser, com valores diferentes. Os valores entram pelos parâmetros e saem pelo `return`.

Repare no painel "Pilha": cada chamada empilha um quadro, e o `return` o desempilha.)"),
      gerarFuncoes, QStringLiteral(R"(- Declarar não executa; só a chamada `dobro(4)` executa.
- Parâmetros são variáveis que só existem dentro da função.
- Sem `return`, a função devolve `undefined`.)"),
      {QStringLiteral("imc"), QStringLiteral("conversoes")}));
  // Module names are compared as text, so lessons of one module must spell it identically, accents
  // included; a variant would show up as another module.
  r.push_back(licao(
      "for", "Repetição", "Laço for", "repetir um número conhecido de vezes",
      QStringLiteral(
          R"(O `for` repete um bloco controlando um contador. Ele tem três partes, separadas por `;`: o começo (`let i = 1`), a condição para continuar (`i <= 4`) e o passo (`i++`).

Observe a ordem em que as três partes rodam e como `soma` acumula.)"),
      gerarFor,
      QStringLiteral(
          R"(- O começo roda **uma vez**; a condição, **antes** de cada volta; o passo, **depois** de cada volta.
- Um acumulador (`soma`) começa num valor neutro (0 para somar, 1 para multiplicar).
- `i` declarado com `let` dentro do `for` só existe ali.)"),
      {QStringLiteral("soma-laco"), QStringLiteral("fatorial"), QStringLiteral("tabuada")}));
  r.push_back(licao(
      "while", "Repetição", "Laço while", "repetir enquanto uma condição for verdadeira",
      QStringLiteral(
          R"(Use `while` quando você não sabe quantas voltas serão: ele repete **enquanto** a condição for verdadeira. Algo dentro do laço precisa mudar a condição, senão ele nunca para.)"),
      gerarWhile,
      QStringLiteral(R"(- `for` é ótimo para "repita N vezes"; `while`, para "repita até acontecer X".
- Laço infinito: se nada dentro do laço muda a condição, ele nunca termina. O validador corta em 3 s.)"),
      {QStringLiteral("while-digitos")}));
  r.push_back(licao(
      "arrays", "Arrays", "Arrays", "listas, índices, push, pop e length",
      QStringLiteral(R"(Arrays guardam vários valores em ordem. Cada item tem um índice, começando em 0.)"),
      gerarArrays, QStringLiteral(R"(- Primeiro item: `lista[0]`; último: `lista[lista.length - 1]`.
- `push`/`pop` mexem no fim; `unshift`/`shift`, no começo.)"),
      {QStringLiteral("maior-menor")}));
  r.push_back(licao(
      "foreach", "Arrays", "forEach", "fazer algo com cada item",
      QStringLiteral(
          R"(`forEach` é o jeito de arrays percorrerem a si mesmos: você entrega uma função e ele a chama para cada item, passando o item e a posição.)"),
      gerarForEach,
      QStringLiteral(R"(- Use quando quiser **fazer algo** com cada item (imprimir, somar num acumulador).
- Para **transformar** e obter um array novo, prefira `map`.)"),
      {QStringLiteral("contar-letras"), QStringLiteral("frequencia")}));
  r.push_back(licao(
      "map", "Arrays", "map", "transformar cada item num array novo",
      QStringLiteral(
          R"(`map` cria um array novo do mesmo tamanho, onde cada item é o retorno da função para o item original.)"),
      gerarMap,
      QStringLiteral(R"(- Sempre dê `return` dentro do `map`; sem ele, o array novo fica cheio de `undefined`.
- O array original não muda.)"),
      {QStringLiteral("map-precos")}));
  r.push_back(
      licao("filter", "Arrays", "filter", "ficar só com os itens que passam num teste",
            QStringLiteral(
                R"(`filter` cria um array novo só com os itens para os quais a função devolveu `true`.)"),
            gerarFilter,
            QStringLiteral(R"(- A função do `filter` responde uma pergunta de sim ou não sobre cada item.
- O resultado pode ter menos itens, mas nunca itens alterados.)"),
            {QStringLiteral("filter-divisiveis")}));
  r.push_back(licao(
      "reduce", "Arrays", "reduce", "acumular o array num único valor",
      QStringLiteral(
          R"(`reduce` passa pelo array carregando um **acumulador**. A cada item, a função recebe o acumulador e o item, e o que ela devolve vira o novo acumulador. No fim, sobra um valor só.

Acompanhe o acumulador crescendo a cada chamada.)"),
      gerarReduce, QStringLiteral(R"(- Sempre passe o valor inicial (o `0` depois da função).
- O retorno de uma chamada é o `acumulador` da próxima.
- Serve para somar, contar, agrupar: qualquer "muitos viram um".)"),
      {QStringLiteral("reduce-total"), QStringLiteral("agrupar-por")}));
  return r;
}

} // namespace

// The local static is initialised once, even if first calls coincide, and is never changed
// afterwards, so references and indices stay valid for the rest of the run.
const std::vector<Licao>& licoes() {
  static const std::vector<Licao> lista = montar();
  return lista;
}

// Matches the exact id, case included: "for" gives 3. An unknown id gives no value rather than 0,
// which is the first lesson.
std::optional<int> indiceLicao(const QString& id) {
  const auto& l = licoes();
  const auto it = std::find_if(l.begin(), l.end(), [&](const Licao& x) { return x.id == id; });
  if (it == l.end())
    return std::nullopt;
  return static_cast<int>(it - l.begin());
}

// Walks the lessons, not the finished ids, so repeated or unknown ids add nothing: {"for", "for",
// "x"} counts 1, and the result cannot exceed the number of lessons.
int contarConcluidas(const QStringList& concluidas) {
  const auto& l = licoes();
  return static_cast<int>(
      std::count_if(l.begin(), l.end(), [&](const Licao& x) { return concluidas.contains(x.id); }));
}

// Finds the earliest gap, not the lesson after the last finished one: with `tipos` and `funcoes`
// done it gives 1, for `if-else`. An empty list gives 0, and no value means the course is
// complete.
std::optional<int> primeiraPendente(const QStringList& concluidas) {
  const auto& l = licoes();
  const auto it =
      std::find_if(l.begin(), l.end(), [&](const Licao& x) { return !concluidas.contains(x.id); });
  if (it == l.end())
    return std::nullopt;
  return static_cast<int>(it - l.begin());
}

const QStringList& modulosCurso() {
  static const QStringList modulos = [] {
    QStringList r;
    // Keeps each name at its first appearance, so the ten lessons yield Fundamentos, Repetição,
    // Arrays. A module whose lessons were not adjacent would still be listed once, at its earliest
    // lesson's place.
    for (const Licao& l : licoes())
      if (!r.contains(l.modulo))
        r << l.modulo;
    return r;
  }();
  return modulos;
}
