/*
 * Data-driven Qt tests that pin a catalogue of programming exercises in two stages: the fixed
 * fields of each concept, then the texts generated for it from a seed. Functions ending in `_data`
 * fill a table, and the test function of the same base name runs once per row, fetching the
 * columns by name. Concepts are looked up by id and variants come from `gerarVariacao` with an id
 * and a seed, so the tests share no state and can run in any order. Exact strings are compared, so
 * a change of wording, spacing or random draw in the generator shows up as a failing row.
 */
#include "auxiliares.h"

#include <QSet>
#include <QTest>

// The records of the intermediate and advanced concepts and one variant of each, text by text.
class TesteIntermediariosTextos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Qt Test pairs this slot with `registros` through the `_data` suffix, so the two must be
  // renamed together. The column names and types declared here must match the `QFETCH` lines
  // there, and each row must stream its values in this column order.
  void registros_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<Nivel>("nivel");
    QTest::addColumn<Linguagem>("linguagem");
    QTest::addColumn<QStringList>("prerequisitos");
    // Building rows through one lambda keeps the streaming order in a single place. The id serves
    // twice, as the row tag shown on failure and as the lookup key. The texts go through
    // `fromUtf8` because they arrive as plain `const char*` and several contain accents.
    const auto linha = [](const char* id, const char* titulo, const char* categoria, Nivel nivel,
                          Linguagem linguagem, QStringList prerequisitos) {
      QTest::newRow(id) << QString::fromUtf8(id) << QString::fromUtf8(titulo) << QString::fromUtf8(categoria)
                        << nivel << linguagem << prerequisitos;
    };
    linha("reduce-total", "reduce sobre objetos", "Arrays", Nivel::intermediario, Linguagem::js, {});
    linha("filter-divisiveis", "filter com parâmetro", "Arrays", Nivel::intermediario, Linguagem::js, {});
    linha("agrupar-por", "agrupar por chave", "Objetos", Nivel::avancado, Linguagem::js, {});
    linha("closure-contador", "closures", "Funções", Nivel::avancado, Linguagem::js, {});
    linha("palindromo", "manipular strings", "Strings", Nivel::intermediario, Linguagem::js, {});
    linha("destructuring", "desestruturação aninhada", "Objetos", Nivel::intermediario, Linguagem::js, {});
    linha("map-precos", "map e formatação", "Arrays", Nivel::intermediario, Linguagem::js, {});
    linha("frequencia", "contar ocorrências", "Objetos", Nivel::intermediario, Linguagem::js, {});
    // A prerequisite is given by concept id, not by title. In this table the three TypeScript rows
    // that have one each point to a JavaScript row above: `filter-divisiveis`, `frequencia` and
    // `destructuring`.
    linha("ts-genericos", "funções genéricas", "Tipos", Nivel::intermediario, Linguagem::ts,
          {"filter-divisiveis"});
    linha("ts-unioes", "uniões discriminadas", "Tipos", Nivel::avancado, Linguagem::ts, {});
    linha("ts-record", "Record e tipos literais", "Tipos", Nivel::avancado, Linguagem::ts, {"frequencia"});
    linha("ts-opcionais", "opcionais e ??", "Tipos", Nivel::intermediario, Linguagem::ts, {"destructuring"});
  }

  // Looks each concept up by id, so the order of the rows does not matter here; order is checked
  // in `ordemNoCatalogo`.
  void registros() {
    QFETCH(QString, id);
    QFETCH(QString, titulo);
    QFETCH(QString, categoria);
    QFETCH(Nivel, nivel);
    QFETCH(Linguagem, linguagem);
    QFETCH(QStringList, prerequisitos);
    const Conceito* c = conceitoPorId(id);
    // `QVERIFY` returns from the function on failure, so an unknown id fails its own row here
    // instead of dereferencing a null pointer below.
    QVERIFY(c);
    QCOMPARE(c->titulo, titulo);
    QCOMPARE(c->categoria, categoria);
    QCOMPARE(c->nivel, nivel);
    QCOMPARE(c->linguagem, linguagem);
    QCOMPARE(c->prerequisitos, prerequisitos);
  }

  // The twelve follow the beginner concepts, in their own order, before the API concepts.
  void ordemNoCatalogo() {
    QStringList ids;
    for (const Conceito& c : conceitosIntermediarios())
      ids << c.id;
    // Comparing the whole lists catches a missing, extra, repeated or moved id at once. It also
    // ties the length of `idsIntermediarios` to the real number of intermediate concepts before
    // that list drives the loop below.
    QCOMPARE(ids, idsIntermediarios);
    // The size of the beginner list is the offset of the first intermediate concept in the full
    // catalogue, so adding a beginner concept shifts the expected positions without an edit here.
    // With 10 beginners, for example, `idsIntermediarios[0]` would be expected at index 10. The
    // casts bridge Qt's signed `qsizetype` and the unsigned index.
    const auto inicio = static_cast<qsizetype>(conceitosIniciante().size());
    for (qsizetype i = 0; i < idsIntermediarios.size(); ++i)
      QCOMPARE(conceitos()[static_cast<size_t>(inicio + i)].id, idsIntermediarios[i]);
  }

  // Each row freezes one complete variant: statement, starter code, hint, solution, first test
  // call, its expected value as text, and the number of tests. The values belong to the given
  // seed, so changing how the generator draws its random values, even just their order, can
  // require new rows. All the strings must match character for character, including `\n` and
  // indentation.
  void variacaoFixada_data() {
    QTest::addColumn<QString>("id");
    // Qt Test checks the streamed type against the column type, which is why the rows write
    // `qint64(1)`: a bare `1` is an `int` and would not match this column.
    QTest::addColumn<qint64>("semente");
    QTest::addColumn<QString>("enunciado");
    QTest::addColumn<QString>("codigoInicial");
    QTest::addColumn<QString>("dica");
    QTest::addColumn<QString>("solucao");
    QTest::addColumn<QString>("chamada");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("quantos");
    // The expected text follows from the call: 2 × 21 + 2 × 5 = 52. The starter code prints the
    // same call that the first test makes.
    QTest::newRow("reduce-total")
        << QStringLiteral("reduce-total") << qint64(1)
        << QStringLiteral("Escreva `totalPedido(itens)`, que recebe um array de `{ nome, qtd, preco }` e "
                          "retorna o total (`qtd × preco` somados). Array vazio retorna `0`.")
        << QStringLiteral("function totalPedido(itens) {\n  // seu "
                          "código\n}\n\nconsole.log(totalPedido([{\"nome\":\"mouse\",\"qtd\":2,\"preco\":21},"
                          "{\"nome\":\"café\",\"qtd\":2,\"preco\":5}]));\n")
        << QStringLiteral("Use `itens.reduce((acc, item) => acc + ..., 0)`. O segundo argumento do reduce é "
                          "o valor inicial.")
        << QStringLiteral("function totalPedido(itens) {\n  return itens.reduce((acc, { qtd, preco }) => acc "
                          "+ qtd * preco, 0);\n}\n")
        << QStringLiteral("totalPedido([{\"nome\":\"mouse\",\"qtd\":2,\"preco\":21},{\"nome\":\"café\","
                          "\"qtd\":2,\"preco\":5}])")
        << QStringLiteral("52") << 3;
    // With k = 3 the list 23, 21, 24, 12, 23, 27, 10, 2 keeps 21, 24, 12 and 27, in their original
    // order as the statement asks.
    QTest::newRow("filter-divisiveis")
        << QStringLiteral("filter-divisiveis") << qint64(1)
        << QStringLiteral("Escreva `filtrarDivisiveis(numeros, k)`, que retorna só os números divisíveis por "
                          "`k`, na ordem original.")
        << QStringLiteral("function filtrarDivisiveis(numeros, k) {\n  // seu "
                          "código\n}\n\nconsole.log(filtrarDivisiveis([23,21,24,12,23,27,10,2], 3));\n")
        << QStringLiteral(
               "`filter` recebe uma função que retorna `true` para manter o item. Resto da divisão: `n % k`.")
        << QStringLiteral(
               "function filtrarDivisiveis(numeros, k) {\n  return numeros.filter((n) => n % k === 0);\n}\n")
        << QStringLiteral("filtrarDivisiveis([23,21,24,12,23,27,10,2], 3)") << QStringLiteral("[21,24,12,27]")
        << 3;
    QTest::newRow("agrupar-por")
        << QStringLiteral("agrupar-por") << qint64(1)
        << QStringLiteral("Escreva `agruparPor(lista, chave)`, que retorna um objeto onde cada valor de "
                          "`chave` aponta para o array de itens com aquele valor.")
        << QStringLiteral("function agruparPor(lista, chave) {\n  // seu "
                          "código\n}\n\nconsole.log(agruparPor([{\"titulo\":\"1808\",\"genero\":\"história\"}"
                          ",{\"titulo\":\"Sapiens\",\"genero\":\"história\"},{\"titulo\":\"Coraline\","
                          "\"genero\":\"terror\"}], \"genero\"));\n")
        << QStringLiteral(
               "Comece com `{}` e, para cada item, crie o array se ele não existir: `grupos[valor] ?\?= []`.")
        << QStringLiteral(
               "function agruparPor(lista, chave) {\n  const grupos = {};\n  for (const item of lista) {\n   "
               " (grupos[item[chave]] ?\?= []).push(item);\n  }\n  return grupos;\n}\n")
        << QStringLiteral(
               "agruparPor([{\"titulo\":\"1808\",\"genero\":\"história\"},{\"titulo\":\"Sapiens\",\"genero\":"
               "\"história\"},{\"titulo\":\"Coraline\",\"genero\":\"terror\"},{\"titulo\":\"Duna\","
               "\"genero\":\"ficção\"},{\"titulo\":\"Neuromancer\",\"genero\":\"ficção\"}], \"genero\")")
        << QStringLiteral("{\"história\":[{\"titulo\":\"1808\",\"genero\":\"história\"},{\"titulo\":"
                          "\"Sapiens\",\"genero\":\"história\"}],\"terror\":[{\"titulo\":\"Coraline\","
                          "\"genero\":\"terror\"}],\"ficção\":[{\"titulo\":\"Duna\",\"genero\":\"ficção\"},{"
                          "\"titulo\":\"Neuromancer\",\"genero\":\"ficção\"}]}")
        << 3;
    // The call is wrapped in an immediately invoked function because one expression has to create
    // the counter, call it three times and return the results. Starting at 7 with step 2 it gives
    // 7, 9, 11: the solution saves the current value before adding the step, so the first call
    // returns the start itself.
    QTest::newRow("closure-contador")
        << QStringLiteral("closure-contador") << qint64(1)
        << QStringLiteral("Escreva `fazerContador(inicio, passo)`, que retorna uma função. A primeira "
                          "chamada dela retorna `inicio`; cada chamada seguinte soma `passo`. Contadores "
                          "diferentes não compartilham estado.")
        << QStringLiteral("function fazerContador(inicio, passo) {\n  // seu código\n}\n\nconst c = "
                          "fazerContador(7, 2);\nconsole.log(c(), c(), c());\n")
        << QStringLiteral("Guarde o valor atual numa variável `let` dentro de `fazerContador`. A função "
                          "interna retorna o valor e depois incrementa.")
        << QStringLiteral("function fazerContador(inicio, passo) {\n  let atual = inicio;\n  return () => "
                          "{\n    const valor = atual;\n    atual += passo;\n    return valor;\n  };\n}\n")
        << QStringLiteral("(() => { const c = fazerContador(7, 2); return [c(), c(), c()]; })()")
        << QStringLiteral("[7,9,11]") << 3;
    // Reversed, `node` reads `edon`, so the first expected value is `false`. This row expects four
    // tests where most others expect three. The doubled backslash in `\\s` leaves a single one in
    // the JavaScript regular expression.
    QTest::newRow("palindromo")
        << QStringLiteral("palindromo") << qint64(1)
        << QStringLiteral("Escreva `ehPalindromo(texto)`, que retorna `true` se o texto se lê igual de trás "
                          "para frente, ignorando espaços e maiúsculas.")
        << QStringLiteral(
               "function ehPalindromo(texto) {\n  // seu código\n}\n\nconsole.log(ehPalindromo(\"node\"));\n")
        << QStringLiteral("Normalize com `toLowerCase()` e `replace(/\\s/g, \"\")`. Para inverter: "
                          "`[...s].reverse().join(\"\")`.")
        << QStringLiteral("function ehPalindromo(texto) {\n  const t = texto.toLowerCase().replace(/\\s/g, "
                          "\"\");\n  return t === [...t].reverse().join(\"\");\n}\n")
        << QStringLiteral("ehPalindromo(\"node\")") << QStringLiteral("false") << 4;
    // The argument carries an extra `pais` field that the solution does not destructure, so it has
    // no effect on the sentence. The expected value includes its own quotation marks because
    // `exibir` shows a string result quoted.
    QTest::newRow("destructuring")
        << QStringLiteral("destructuring") << qint64(1)
        << QStringLiteral("Escreva `descrever(pessoa)`, que recebe `{ nome, idade, endereco: { cidade } }` e "
                          "retorna `\"Nome tem N anos e mora em Cidade\"`. Use desestruturação no parâmetro.")
        << QStringLiteral("function descrever(pessoa) {\n  // seu "
                          "código\n}\n\nconsole.log(descrever({\"nome\":\"Téo\",\"idade\":38,\"endereco\":{"
                          "\"cidade\":\"Valparaíso\",\"pais\":\"—\"}}));\n")
        << QStringLiteral("Dá para desestruturar direto na assinatura: `function descrever({ nome, idade, "
                          "endereco: { cidade } })`.")
        << QStringLiteral("function descrever({ nome, idade, endereco: { cidade } }) {\n  return `${nome} "
                          "tem ${idade} anos e mora em ${cidade}`;\n}\n")
        << QStringLiteral("descrever({\"nome\":\"Téo\",\"idade\":38,\"endereco\":{\"cidade\":\"Valparaíso\","
                          "\"pais\":\"—\"}})")
        << QStringLiteral("\"Téo tem 38 anos e mora em Valparaíso\"") << 3;
    // The whole number appears as `141.0` in the generated call, and that spelling is part of the
    // compared text. `toFixed(2)` turns it into `141.00` and the replacement gives `R$ 141,00`.
    // Replacing only the first point is enough, since `toFixed` writes just one here.
    QTest::newRow("map-precos")
        << QStringLiteral("map-precos") << qint64(1)
        << QStringLiteral("Escreva `formatarPrecos(valores)`, que transforma cada número em texto no formato "
                          "`\"R$ 12,50\"` (sempre 2 casas, vírgula decimal, sem separador de milhar).")
        << QStringLiteral("function formatarPrecos(valores) {\n  // seu "
                          "código\n}\n\nconsole.log(formatarPrecos([448.22,141.0,700.83]));\n")
        << QStringLiteral(
               "`toFixed(2)` garante as duas casas; depois troque o ponto com `replace(\".\", \",\")`.")
        << QStringLiteral("function formatarPrecos(valores) {\n  return valores.map((v) => `R$ "
                          "${v.toFixed(2).replace(\".\", \",\")}`);\n}\n")
        << QStringLiteral("formatarPrecos([448.22,141.0,700.83])")
        << QStringLiteral("[\"R$ 448,22\",\"R$ 141,00\",\"R$ 700,83\"]") << 3;
    // `react` occurs twice and the other four words once. The result is compared as text, so the
    // keys must also come in order of first appearance.
    QTest::newRow("frequencia")
        << QStringLiteral("frequencia") << qint64(1)
        << QStringLiteral("Escreva `frequencia(palavras)`, que retorna um objeto com quantas vezes cada "
                          "palavra aparece.")
        << QStringLiteral("function frequencia(palavras) {\n  // seu "
                          "código\n}\n\nconsole.log(frequencia([\"react\",\"react\",\"node\",\"postgres\","
                          "\"docker\",\"next\"]));\n")
        << QStringLiteral("Para cada palavra: `contagem[p] = (contagem[p] || 0) + 1`.")
        << QStringLiteral("function frequencia(palavras) {\n  const contagem = {};\n  for (const p of "
                          "palavras) contagem[p] = (contagem[p] || 0) + 1;\n  return contagem;\n}\n")
        << QStringLiteral("frequencia([\"react\",\"react\",\"node\",\"postgres\",\"docker\",\"next\"])")
        << QStringLiteral("{\"react\":2,\"node\":1,\"postgres\":1,\"docker\":1,\"next\":1}") << 3;
    // The starter code stores the result in a variable annotated `number | undefined`, while the
    // test call is the bare expression. The last of the five items, 33, is what `lista.at(-1)`
    // returns.
    QTest::newRow("ts-genericos")
        << QStringLiteral("ts-genericos") << qint64(1)
        << QStringLiteral("Escreva `ultimo<T>(lista: T[]): T | undefined`, que retorna o último item da "
                          "lista, ou `undefined` se ela estiver vazia. Use um genérico para o tipo de "
                          "retorno acompanhar o da lista.")
        << QStringLiteral("function ultimo<T>(lista: T[]): T | undefined {\n  // seu código\n}\n\nconst n: "
                          "number | undefined = ultimo([42,99,39,44,33]);\nconsole.log(n);\n")
        << QStringLiteral("O último item é `lista[lista.length - 1]`, ou `lista.at(-1)`.")
        << QStringLiteral("function ultimo<T>(lista: T[]): T | undefined {\n  return lista.at(-1);\n}\n")
        << QStringLiteral("ultimo([42,99,39,44,33])") << QStringLiteral("33") << 3;
    // Two rows use the concept `ts-unioes`, so their tags are descriptive and the real id sits in
    // the first column. With seed 1 the union includes the triangle, which adds a member to the
    // type, a `case` to the solution and a fourth test. For radius 2 the area is π × 4 ≈ 12.566,
    // rounded to 12.57.
    QTest::newRow("ts-unioes com triângulo")
        << QStringLiteral("ts-unioes") << qint64(1)
        << QStringLiteral("Implemente `area(forma: Forma): number` usando o campo `tipo` para estreitar a "
                          "união. Arredonde para 2 casas: `Math.round(x * 100) / 100`.")
        << QStringLiteral("type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"retangulo\"; "
                          "largura: number; altura: number }\n  | { tipo: \"triangulo\"; base: number; "
                          "altura: number };\n\nfunction area(forma: Forma): number {\n  // seu "
                          "código\n}\n\nconsole.log(area({\"tipo\":\"circulo\",\"raio\":2}));\n")
        << QStringLiteral(
               "Use `switch (forma.tipo)`. Dentro de cada `case`, o TypeScript já sabe quais campos existem.")
        << QStringLiteral("type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"retangulo\"; "
                          "largura: number; altura: number }\n  | { tipo: \"triangulo\"; base: number; "
                          "altura: number };\n\nfunction area(forma: Forma): number {\n  switch (forma.tipo) "
                          "{\n    case \"circulo\":\n      return Math.round(Math.PI * forma.raio * "
                          "forma.raio * 100) / 100;\n    case \"retangulo\":\n      return "
                          "Math.round(forma.largura * forma.altura * 100) / 100;\n    case \"triangulo\":\n  "
                          "    return Math.round((forma.base * forma.altura) / 2 * 100) / 100;\n  }\n}\n")
        << QStringLiteral("area({\"tipo\":\"circulo\",\"raio\":2})") << QStringLiteral("12.57") << 4;
    // Seed 2 gives the form without the triangle: type, solution and test count (three) must all
    // drop it together, while the statement and hint stay the same as for seed 1. Radius 5 gives π
    // × 25 ≈ 78.5398, rounded to 78.54.
    QTest::newRow("ts-unioes sem triângulo")
        << QStringLiteral("ts-unioes") << qint64(2)
        << QStringLiteral("Implemente `area(forma: Forma): number` usando o campo `tipo` para estreitar a "
                          "união. Arredonde para 2 casas: `Math.round(x * 100) / 100`.")
        << QStringLiteral("type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"retangulo\"; "
                          "largura: number; altura: number };\n\nfunction area(forma: Forma): number {\n  // "
                          "seu código\n}\n\nconsole.log(area({\"tipo\":\"circulo\",\"raio\":5}));\n")
        << QStringLiteral(
               "Use `switch (forma.tipo)`. Dentro de cada `case`, o TypeScript já sabe quais campos existem.")
        << QStringLiteral("type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"retangulo\"; "
                          "largura: number; altura: number };\n\nfunction area(forma: Forma): number {\n  "
                          "switch (forma.tipo) {\n    case \"circulo\":\n      return Math.round(Math.PI * "
                          "forma.raio * forma.raio * 100) / 100;\n    case \"retangulo\":\n      return "
                          "Math.round(forma.largura * forma.altura * 100) / 100;\n  }\n}\n")
        << QStringLiteral("area({\"tipo\":\"circulo\",\"raio\":5})") << QStringLiteral("78.54") << 3;
    // One task is `aberta` and four are `andamento`. No task is `feita`, so this draw also
    // exercises the rule that a status without tasks still appears with 0, which the solution
    // meets by starting from an object with all three keys.
    QTest::newRow("ts-record")
        << QStringLiteral("ts-record") << qint64(1)
        << QStringLiteral("Implemente `contarPorStatus(tarefas: Tarefa[]): Record<Status, number>`. Todos os "
                          "status aparecem no resultado, mesmo com zero.")
        << QStringLiteral("type Status = \"aberta\" | \"andamento\" | \"feita\";\n\ninterface Tarefa {\n  "
                          "titulo: string;\n  status: Status;\n}\n\nfunction contarPorStatus(tarefas: "
                          "Tarefa[]): Record<Status, number> {\n  // seu "
                          "código\n}\n\nconsole.log(contarPorStatus([{\"titulo\":\"migração\",\"status\":"
                          "\"aberta\"},{\"titulo\":\"login\",\"status\":\"andamento\"},{\"titulo\":"
                          "\"deploy\",\"status\":\"andamento\"},{\"titulo\":\"review\",\"status\":"
                          "\"andamento\"},{\"titulo\":\"docs\",\"status\":\"andamento\"}]));\n")
        << QStringLiteral("Comece com `{ aberta: 0, andamento: 0, feita: 0 }` tipado como `Record<Status, "
                          "number>` e incremente.")
        << QStringLiteral(
               "type Status = \"aberta\" | \"andamento\" | \"feita\";\n\ninterface Tarefa {\n  titulo: "
               "string;\n  status: Status;\n}\n\nfunction contarPorStatus(tarefas: Tarefa[]): Record<Status, "
               "number> {\n  const total: Record<Status, number> = { aberta: 0, andamento: 0, feita: 0 };\n  "
               "for (const t of tarefas) total[t.status]++;\n  return total;\n}\n")
        << QStringLiteral(
               "contarPorStatus([{\"titulo\":\"migração\",\"status\":\"aberta\"},{\"titulo\":\"login\","
               "\"status\":\"andamento\"},{\"titulo\":\"deploy\",\"status\":\"andamento\"},{\"titulo\":"
               "\"review\",\"status\":\"andamento\"},{\"titulo\":\"docs\",\"status\":\"andamento\"}])")
        << QStringLiteral("{\"aberta\":1,\"andamento\":4,\"feita\":0}") << 3;
    QTest::newRow("ts-opcionais")
        << QStringLiteral("ts-opcionais") << qint64(1)
        << QStringLiteral("Implemente `obterCidade(usuario: Usuario): string`, que retorna a cidade do "
                          "usuário ou `\"não informada\"` quando o endereço ou a cidade não existirem.")
        << QStringLiteral("interface Usuario {\n  nome: string;\n  endereco?: { cidade?: string "
                          "};\n}\n\nfunction obterCidade(usuario: Usuario): string {\n  // seu "
                          "código\n}\n\nconsole.log(obterCidade({ nome: \"Rui\" }));\n")
        << QStringLiteral("Encadeamento opcional `?.` para acessar e `??` para o valor padrão.")
        << QStringLiteral("interface Usuario {\n  nome: string;\n  endereco?: { cidade?: string "
                          "};\n}\n\nfunction obterCidade(usuario: Usuario): string {\n  return "
                          "usuario.endereco?.cidade ?? \"não informada\";\n}\n")
        << QStringLiteral("obterCidade({\"nome\":\"Lia\",\"endereco\":{\"cidade\":\"Belo Horizonte\"}})")
        << QStringLiteral("\"Belo Horizonte\"") << 3;
  }

  void variacaoFixada() {
    QFETCH(QString, id);
    QFETCH(qint64, semente);
    QFETCH(QString, enunciado);
    QFETCH(QString, codigoInicial);
    QFETCH(QString, dica);
    QFETCH(QString, solucao);
    QFETCH(QString, chamada);
    QFETCH(QString, esperado);
    QFETCH(int, quantos);
    // One call produces everything compared below. The comparisons stop at the first mismatch, so
    // a failing row reports only the first field that differs.
    const Variacao v = gerarVariacao(id, semente);
    QCOMPARE(v.enunciado, enunciado);
    QCOMPARE(v.codigoInicial, codigoInicial);
    QCOMPARE(v.dica, dica);
    QCOMPARE(v.solucao, solucao);
    // The size is checked before `testes[0]` is read: every row expects at least three tests, so
    // once this passes the index is valid. The cast is needed because `QCOMPARE` wants both sides
    // to have the same type.
    QCOMPARE(v.testes.size(), size_t(quantos));
    QCOMPARE(v.testes[0].chamada, chamada);
    // The expected result is turned into text by `exibir`, which lets one `QString` column hold
    // numbers, booleans, strings, arrays and objects alike.
    QCOMPARE(exibir(v.testes[0].esperado), esperado);
    // None of the pinned variants may carry a `preambulo`.
    QVERIFY(!v.preambulo);
  }

  // The rows come from a shared helper, which has to supply the `id` column that the test fetches.
  void mesmaSementeMesmaVariacao_data() { umaLinhaPorConceito(); }

  // Equal seeds give equal variants; the variants do depend on the seed.
  void mesmaSementeMesmaVariacao() {
    QFETCH(QString, id);
    QSet<QString> enunciadosEChamadas;
    // The seeds include zero and 2147483647, the largest 32-bit signed value, besides two ordinary
    // ones. The `LL` suffixes give every element the same 64-bit type, so the braced list has a
    // single deducible type.
    for (const qint64 s : {0LL, 1LL, 77LL, 2147483647LL}) {
      const Variacao v = gerarVariacao(id, s);
      // Generating a second time within the same run and comparing whole variants reveals any
      // dependence on state left by the previous call.
      QVERIFY(v == gerarVariacao(id, s));
      // The statement alone would not be enough to tell variants apart: seeds 1 and 2 of
      // `ts-unioes` share the same statement and differ in the call, with radius 2 against radius
      // 5. Joining both texts makes such a difference count.
      enunciadosEChamadas.insert(v.enunciado + v.testes[0].chamada);
    }
    // Two distinct results among the four seeds are enough. Requiring four would fail whenever two
    // seeds happened to draw the same values, which is legitimate for concepts with few
    // possibilities.
    QVERIFY(enunciadosEChamadas.size() > 1);
  }
};

// Generates a `main` that creates no application object, so code tested here must not depend on
// `QCoreApplication` or an event loop. The `.moc` include that follows is needed because a class
// with `Q_OBJECT` is defined in a source file, and its name must match this file's.
QTEST_APPLESS_MAIN(TesteIntermediariosTextos)
#include "teste_intermediarios_textos.moc"
