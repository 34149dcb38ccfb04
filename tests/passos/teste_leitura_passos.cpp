/*
 * Feeds recorded JSON lines to LeitorPassos and compares the steps of the Gravacao it returns with
 * expected narration, values, frames and console text. Test rows go through ler, which joins the
 * lines with one fixed set of tables, reads them with lerTudo and closes the recording with
 * concluir. In a line, `p` is an index into the positions and source excerpts, and `fn` an index
 * into the functions. QTest runs a slot once per row of the matching _data slot, so column names
 * and types must agree with the QFETCH calls.
 */
#include "passos/leitura_passos.h"
#include "passos/narracao_passos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Tables of a small program, as the instrumentation returns them:
//   1  let total = 3;
//   2  total = total + 4;
//   3  function somar(a, b) {
//   4    return a + b;
//   5  }
//   6  while (total) {
//   7    const o = { x: 1 };
//   8  }
const char* const tabelasDoExemplo = R"({
  "posicoes": [[1,1,1,15], [2,1,2,19], [3,1,3,23], [4,3,4,16], [5,1,5,2], [6,1,8,2], [6,8,6,13], [7,3,7,23],
               [4,10,4,15]],
  "trechos": [{"t":"declaracao","a":["total"],"x":"3"}, {"t":"atribuicao","a":["total"],"x":"total + 4","o":"="},
              {"t":"funcao"}, {"t":"return","x":"a + b"}, {"t":"fim"}, {"t":"instrucao"},
              {"t":"while","x":"total","l":5}, {"t":"declaracao","a":["o"],"x":"{ x: 1 }"}, {"t":"await","x":"a"}],
  "funcoes": [{"nome":"somar","parametros":["a","b"],"tipo":"funcao","cabecalho":2,"fim":4},
              {"nome":"","parametros":["v"],"tipo":"seta","cabecalho":2,"fim":4},
              {"nome":"Conta","parametros":["dono"],"tipo":"construtor","cabecalho":2,"fim":4}],
  "escopos": [{"tipo":"modulo","nomes":["total","somar"]}, {"tipo":"funcao","nomes":["a","b"],"funcao":0},
              {"tipo":"bloco","nomes":["o"]}]
})";

TabelasPassos tabelas() {
  return *TabelasPassos::ler(QJsonDocument::fromJson(tabelasDoExemplo).object());
}

// Reads a whole channel and closes it. The callback stands in for the hint lookup: it answers
// "declare" for a message that starts with ReferenceError and nothing for the rest, so a test can
// tell whether the hint was asked for and kept. When the channel has no closing line, concluir
// still adds a last step, which the step counts below include.
Gravacao ler(const QByteArray& canal, const DesfechoDaExecucao& desfecho = {}, int limite = 2000) {
  LeitorPassos leitor(tabelas(), limite, [](const QString& erro) -> std::optional<QString> {
    return erro.startsWith(QLatin1String("ReferenceError"))
               ? std::optional<QString>(QStringLiteral("declare"))
               : std::nullopt;
  });
  leitor.lerTudo(canal);
  return leitor.concluir(QStringLiteral("codigo"), std::nullopt, desfecho);
}

// A start step with one top-level frame and no globals. It carries its own line end so that a test
// can append the next line directly, and it makes the appended line step 1.
const QByteArray inicio = R"({"k":"inicio","p":0,"q":[{"id":1,"fn":-1,"e":[]}],"g":[]})"
                          "\n";

} // namespace

class TesteLeituraPassos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void narracao_data() {
    QTest::addColumn<QByteArray>("canal");
    QTest::addColumn<QString>("narracao");
    QTest::addColumn<QString>("avalia");

    // This row writes its own start because it needs globals. `x` holds `undefined` and must stay
    // out of the sentence, which names functions alone.
    QTest::newRow("the start names the functions that already exist")
        << QByteArray(
               R"j({"k":"inicio","p":0,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["somar",["f","somar(a, b)"]],["x",["u"]]]})j")
        << "O programa começa; as funções declaradas já existem desde o início: `somar`."
        << "";
    // `total` is absent from the start step, so it counts as new and "recebe" is used. The source
    // expression and the value both read `3`, so there is no evaluation text; the backtick row
    // uses the same position with another value and does get one.
    QTest::newRow("a new name gets its value")
        << inicio + R"({"k":"instrucao","p":0,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["total",["n","3"]]]})"
        << "`total` recebe `3`."
        << "";
    // Two lines are needed here, since the old value `3` comes from the step before. Position 1
    // supplies the expression `total + 4`, and the new value of the assigned name completes "total
    // + 4 → 7".
    QTest::newRow("a changed name goes from the old value to the new")
        << inicio + R"({"k":"instrucao","p":0,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["total",["n","3"]]]})"
                    "\n"
                    R"({"k":"instrucao","p":1,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["total",["n","7"]]]})"
        << "`total` passa de `3` para `7`."
        << "total + 4 → 7";
    // A call has no position of its own, hence `p` is -1. The name comes from function 0 of the
    // top frame and the arguments from `a`, with strings shown in quotes.
    QTest::newRow("a call shows its arguments")
        << inicio +
               R"({"k":"chamada","p":-1,"q":[{"id":1,"fn":-1,"e":[]},{"id":2,"fn":0,"e":[[1,2,[["a",["n","2"]],["b",["s","x"]]]]]}],"a":[["n","2"],["s","x"]]})"
        << "Chama `somar(2, \"x\")`."
        << "";
    // There is no `a` list here, so the argument is found through the parameter `v` in the frame's
    // scope. Function 1 has an empty name and is told as "uma função anônima".
    QTest::newRow("an arrow function's parameters stand for its arguments")
        << inicio +
               R"({"k":"chamada","p":-1,"q":[{"id":2,"fn":1,"e":[[1,2,[["v",["n","6"]]]]]}],"o":"then","v":["n","6"]})"
        << "A promessa se cumpre com `6`: o `then` chama uma função anônima com `6`."
        << "";
    // The type "construtor" in the function table, not the line itself, turns the call into `new
    // Conta(...)`.
    QTest::newRow("a constructor creates an object")
        << inicio + R"({"k":"chamada","p":-1,"q":[{"id":2,"fn":2,"e":[]}],"a":[["s","Ana"]]})"
        << "Cria um objeto com `new Conta(\"Ana\")`."
        << "";
    QTest::newRow("a return gives its value back")
        << inicio + R"({"k":"retorno","p":3,"q":[{"id":2,"fn":0,"e":[]}],"v":["n","5"]})"
        << "`somar` devolve `5`."
        << "a + b → 5";
    // The `fim` flag separates running off the end from an explicit return; the line is otherwise
    // an ordinary return of `undefined`.
    QTest::newRow("a function that ends without return")
        << inicio + R"({"k":"retorno","p":4,"q":[{"id":2,"fn":0,"e":[]}],"v":["u"],"fim":true})"
        << "`somar` chega ao fim sem `return` e devolve `undefined`."
        << "";
    // The value is the number 3, so the sentence also says how it counts. For a real boolean the
    // shorter form checked in voltas is used.
    QTest::newRow("a condition that is not a boolean")
        << inicio + R"({"k":"condicao","p":6,"q":[{"id":1,"fn":-1,"e":[]}],"v":["n","3"]})"
        << "A condição `total` vale `3`, que conta como verdadeiro: entra no laço."
        << "total → 3";
    // The line end in `co` is not part of the quoted text.
    QTest::newRow("what a statement printed")
        << inicio + R"({"k":"instrucao","p":5,"q":[{"id":1,"fn":-1,"e":[]}],"co":"oi\n"})"
        << "Imprime `oi`."
        << "";
    QTest::newRow("a statement with no visible effect")
        << inicio + R"({"k":"instrucao","p":5,"q":[{"id":1,"fn":-1,"e":[]}]})"
        << "Executa a instrução."
        << "";
    // Function -1 is the top level, so the subject is "O programa" and not a function name. The
    // awaited value is a reference, and its text comes from box 1 in `cx`.
    QTest::newRow("an await at the top level")
        << inicio +
               R"({"k":"espera","p":8,"q":[{"id":1,"fn":-1,"e":[]}],"v":["r",1],"cx":{"1":{"t":"x","x":"Promise { <pending> }"}}})"
        << "O programa espera a promessa…"
        << "await a → Promise { <pending> }";
    // The narration is put between backticks, so a backtick inside the value is swapped for a
    // look-alike character. The evaluation text has no such delimiters and keeps the real one.
    QTest::newRow("a backtick in a value does not end the code span")
        << inicio + R"({"k":"instrucao","p":0,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["total",["s","a`b"]]]})"
        << QStringLiteral("`total` recebe `\"aˋb\"`.") << "3 → \"a`b\"";
  }

  void narracao() {
    QFETCH(QByteArray, canal);
    QFETCH(QString, narracao);
    QFETCH(QString, avalia);
    const Gravacao g = ler(canal);
    QVERIFY(g.passos.size() >= 2);
    // The last step is the one concluir added, so the line under test gave the step before it.
    // With only a start line, as in the first row, that is step 0.
    const PassoGravado& p = g.passos[g.passos.size() - 2];
    QCOMPARE(p.narracao, narracao);
    // An absent evaluation and an empty one compare equal here.
    QCOMPARE(p.avalia.value_or(QString()), avalia);
  }

  // One object reached by two names is one box, shown once; its change is told once, by the first
  // name that reaches it, and both names keep pointing at it.
  void caixaCompartilhada() {
    const Gravacao g = ler(
        inicio +
        R"({"k":"instrucao","p":5,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["a",["r",1]],["b",["r",1]]],"cx":{"1":{"t":"o","e":[["x",["n","1"]]]}}})"
        "\n"
        R"({"k":"instrucao","p":5,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["a",["r",1]],["b",["r",1]]],"cx":{"1":{"t":"o","e":[["x",["n","2"]]]}}})"
        "\n"
        R"({"k":"instrucao","p":5,"q":[{"id":1,"fn":-1,"e":[]}],"g":[["a",["r",1]],["b",["r",1]]]})");
    // Step 0 is the start, so step 1 creates the box, step 2 changes `x` from 1 to 2 and step 3
    // repeats the globals without sending any box.
    const PassoGravado& mudou = g.passos[2];
    QCOMPARE(mudou.caixas.size(), size_t(1));
    QCOMPARE(mudou.caixasMudadas, std::vector<int>{1});
    QCOMPARE(mudou.narracao, QStringLiteral("`a.x` passa de `1` para `2`."));
    // `a` still refers to box 1, so the binding itself has not changed; the change is recorded on
    // the box, in caixasMudadas.
    QVERIFY(!mudou.globais[0].mudou);
    QCOMPARE(mostrarValor(mudou.vinculo(QStringLiteral("b"))->valor, mudou.tabelaCaixas()),
             QStringLiteral("{ x: 2 }"));
    // The step before keeps the box as it was then; the step after shares the new one unchanged.
    QCOMPARE(mostrarValor(g.passos[1].globais[1].valor, g.passos[1].tabelaCaixas()),
             QStringLiteral("{ x: 1 }"));
    // The third line has no `cx`, so the reader must carry the box over from the step before, and
    // must not report it as changed again.
    QCOMPARE(g.passos[3].caixas.front(), mudou.caixas.front());
    QVERIFY(g.passos[3].caixasMudadas.empty());
  }

  // Rows give the box as the channel sends it, the text expected from mostrarValor and the type
  // name expected from tipoDoValor.
  void caixas_data() {
    QTest::addColumn<QByteArray>("caixa");
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("array") << QByteArray(R"({"t":"a","i":[["n","1"],["s","a"]]})") << "[1, \"a\"]"
                           << "array";
    // The class name in `c` serves twice, as the prefix of the shown text and as the type.
    QTest::newRow("class instance") << QByteArray(R"({"t":"o","c":"Pessoa","e":[["nome",["s","Ana"]]]})")
                                    << "Pessoa { nome: \"Ana\" }"
                                    << "Pessoa";
    QTest::newRow("Map") << QByteArray(R"({"t":"m","e":[[["s","k"],["n","1"]]]})") << "Map(1) { \"k\" => 1 }"
                         << "Map";
    QTest::newRow("empty Set") << QByteArray(R"({"t":"s","i":[]})") << "Set(0) {}"
                               << "Set";
    // `mais` counts the items left out of the recording: one item is sent and 99 are announced,
    // giving "[1, … mais 99]".
    QTest::newRow("cut array") << QByteArray(R"({"t":"a","i":[["n","1"]],"mais":99})") << "[1, … mais 99]"
                               << "array";
    QTest::newRow("a key that is no identifier")
        << QByteArray(R"({"t":"o","e":[["a-b",["b",true]]]})") << "{ \"a-b\": true }"
        << "object";
    // A box of this form carries ready text, which is shown unchanged, and its type falls back to
    // "object".
    QTest::newRow("Node's own form") << QByteArray(R"({"t":"x","x":"Promise { 5 }"})") << "Promise { 5 }"
                                     << "object";
  }

  void caixas() {
    QFETCH(QByteArray, caixa);
    QFETCH(QString, mostrada);
    QFETCH(QString, tipo);
    // The row's box is spliced in under id 4. The reference holds the id as a number while the key
    // in `cx` is a string, so the reader has to match the two. An empty frame list is accepted
    // too.
    const Gravacao g =
        ler(inicio + R"({"k":"instrucao","p":5,"q":[],"g":[["v",["r",4]]],"cx":{"4":)" + caixa + "}}");
    const PassoGravado& p = g.passos[1];
    QCOMPARE(mostrarValor(p.globais[0].valor, p.tabelaCaixas()), mostrada);
    QCOMPARE(tipoDoValor(p.globais[0].valor, p.tabelaCaixas()), tipo);
  }

  // A loop's turns are counted in its frame; leaving it (a false test, a step outside it) ends the
  // count, and entering it again starts anew.
  void voltas() {
    const QByteArray condicao = R"({"k":"condicao","p":6,"q":[{"id":1,"fn":-1,"e":[]}],"v":["b",true]})"
                                "\n";
    const QByteArray corpo = R"({"k":"instrucao","p":7,"q":[{"id":1,"fn":-1,"e":[]}]})"
                             "\n";
    const QByteArray sai = R"({"k":"condicao","p":6,"q":[{"id":1,"fn":-1,"e":[]}],"v":["b",false]})"
                           "\n";
    const QByteArray fora = R"({"k":"instrucao","p":0,"q":[{"id":1,"fn":-1,"e":[]}]})"
                            "\n";
    const Gravacao g = ler(inicio + condicao + corpo + condicao + corpo + sai + fora + condicao);
    QStringList voltas;
    for (const PassoGravado& p : g.passos)
      voltas << p.volta.value_or(QStringLiteral("-"));
    // Eight lines give nine steps, the last being the closing one. A true test already belongs to
    // the turn it opens, so steps 1 and 2 are both "volta 1" and steps 3 and 4 "volta 2". The
    // false test at step 5 clears the count, and the true test at step 7 starts again from 1.
    QCOMPARE(voltas,
             (QStringList{"-", "volta 1", "volta 1", "volta 2", "volta 2", "-", "-", "volta 1", "-"}));
    // The second true test says "mais uma volta", unlike the first test of a loop, which says that
    // it is entered.
    QCOMPARE(g.passos[3].narracao, QStringLiteral("A condição `total` é verdadeira: mais uma volta."));
    QCOMPARE(g.passos[5].narracao, QStringLiteral("A condição `total` é falsa: o laço termina."));
  }

  // `tempo` and `erro` are what the run itself reports, apart from the channel. `passos` is the
  // total with the closing step, and `linha` is a source line counted from 1, with 0 where the
  // ending has no place in the code.
  void desfecho_data() {
    QTest::addColumn<QByteArray>("canal");
    QTest::addColumn<std::optional<QString>>("tempo");
    QTest::addColumn<std::optional<QString>>("erro");
    QTest::addColumn<int>("passos");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("narracao");
    QTest::addColumn<QString>("dica");

    const QByteArray excecao =
        R"({"k":"excecao","p":3,"q":[{"id":2,"fn":0,"e":[]}],"v":["r",1],"m":"ReferenceError: x is not defined"})"
        "\n";
    QTest::newRow("the end of the program")
        << inicio + R"({"fim":true,"codigo":0,"p":0,"passos":1})" << std::optional<QString>()
        << std::optional<QString>() << 2 << "fim" << 0 << "O programa termina."
        << "";
    // The exit code is told because of the `exit` flag; the plain ending above does not mention
    // its code.
    QTest::newRow("process.exit") << inicio + R"({"fim":true,"codigo":3,"p":0,"passos":1,"exit":true})"
                                  << std::optional<QString>() << std::optional<QString>() << 2 << "fim" << 0
                                  << "O programa chama `process.exit(3)` e termina."
                                  << "";
    // The closing line repeats the error of the exception step, so the two become one step: start
    // plus exception makes 2, not 3. The message starts with ReferenceError, so the callback in
    // ler gives its hint.
    QTest::newRow("an uncaught error becomes the step where it left, with its hint")
        << inicio + excecao +
               R"({"fim":true,"codigo":1,"p":3,"passos":2,"erro":"ReferenceError: x is not defined"})"
        << std::optional<QString>() << std::optional<QString>() << 2 << "excecao" << 4
        << "O erro não foi capturado e o programa para aqui: `ReferenceError: x is not defined`."
        << "declare";
    QTest::newRow("an uncaught error at the top level is a step of its own")
        << inicio + R"({"fim":true,"codigo":1,"p":1,"passos":1,"erro":"TypeError: a"})"
        << std::optional<QString>() << std::optional<QString>() << 2 << "excecao" << 2
        << "O erro não foi capturado e o programa para aqui: `TypeError: a`."
        << "";
    QTest::newRow("an error before any step, where the run says")
        << QByteArray() << std::optional<QString>()
        << std::optional<QString>(QStringLiteral("SyntaxError: b")) << 1 << "excecao" << 3
        << "O erro não foi capturado e o programa para aqui: `SyntaxError: b`."
        << "";
    QTest::newRow("the time limit, where the program was")
        << inicio + R"({"k":"instrucao","p":1,"q":[{"id":1,"fn":-1,"e":[]}]})"
        << std::optional<QString>(QStringLiteral("Tempo esgotado (3 s).")) << std::optional<QString>() << 3
        << "tempo" << 2 << "Tempo esgotado (3 s)."
        << "";
  }

  void desfecho() {
    QFETCH(QByteArray, canal);
    QFETCH(std::optional<QString>, tempo);
    QFETCH(std::optional<QString>, erro);
    QFETCH(int, passos);
    QFETCH(QString, tipo);
    QFETCH(int, linha);
    QFETCH(QString, narracao);
    QFETCH(QString, dica);
    DesfechoDaExecucao d;
    d.tempoEsgotado = tempo;
    d.erro = erro;
    d.posicaoDoErro = Posicao{3, 1, 3, 2};
    const Gravacao g = ler(canal, d);
    QCOMPARE(g.passos.size(), static_cast<size_t>(passos));
    const PassoGravado& ultimo = g.passos.back();
    QCOMPARE(nomeDoTipo(ultimo.tipo), tipo);
    QCOMPARE(ultimo.posicao.linha, linha);
    QCOMPARE(ultimo.narracao, narracao);
    QCOMPARE(ultimo.dica.value_or(QString()), dica);
  }

  void limite_data() {
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("texto");
    QTest::newRow("2 000") << 2000 << "Limite de 2 000 passos: o programa continua além daqui";
    QTest::newRow("10 000") << 10000 << "Limite de 10 000 passos: o programa continua além daqui";
    QTest::newRow("small") << 50 << "Limite de 50 passos: o programa continua além daqui";
  }

  // The limit step is the last one: nothing is added after it.
  void limite() {
    QFETCH(int, limite);
    QFETCH(QString, texto);
    // The closing line after the limit must be swallowed, and concluir must not add its own step:
    // start and limit make 2. The limit number reaches the narration from the reader's argument,
    // not from the channel.
    const Gravacao g = ler(inicio + R"({"k":"limite","p":1,"q":[{"id":1,"fn":-1,"e":[]}]})"
                                    "\n"
                                    R"({"fim":true,"codigo":0,"p":1,"passos":2,"limite":true})",
                           {}, limite);
    QCOMPARE(g.passos.size(), size_t(2));
    QCOMPARE(g.passos.back().tipo, TipoPasso::limite);
    QCOMPARE(g.passos.back().narracao, texto);
  }

  // Each step holds the console printed by then; a last line without its line end counts.
  void console() {
    // The text `c` has no line end, so it shows as a line of its own at step 2, and the `d`
    // printed before the closing step joins it as "cd". Splitting the output per step would lose
    // that join.
    const Gravacao g = ler(inicio + R"({"k":"instrucao","p":5,"q":[],"co":"a\nb\n"})"
                                    "\n"
                                    R"({"k":"instrucao","p":5,"q":[],"co":"c"})"
                                    "\n"
                                    R"({"fim":true,"codigo":0,"p":5,"passos":3,"co":"d\n"})");
    QCOMPARE(g.consoleAte(0), QStringList());
    QCOMPARE(g.consoleAte(1), (QStringList{"a", "b"}));
    QCOMPARE(g.consoleAte(2), (QStringList{"a", "b", "c"}));
    QCOMPARE(g.consoleAte(3), (QStringList{"a", "b", "cd"}));
  }

  // A frame's scopes come with its closure, each scope of the closure named by the function that
  // made it; the stack labels keep the call's arguments while the frame lives.
  void quadros() {
    // A scope is sent as its index in the scope table, a number of its own and its bindings. The
    // second line adds the block scope that holds `o` and changes `b` from 2 to 3, while the
    // closure stays the same.
    const Gravacao g = ler(
        inicio +
        R"({"k":"chamada","p":-1,"q":[{"id":1,"fn":-1,"e":[]},{"id":2,"fn":0,"e":[[1,9,[["a",["n","1"]],["b",["n","2"]]]]],"c":[[2,4,[["n",["n","0"]]]],[1,3,[]]]}],"a":[["n","1"],["n","2"]]})"
        "\n"
        R"({"k":"instrucao","p":7,"q":[{"id":1,"fn":-1,"e":[]},{"id":2,"fn":0,"e":[[2,10,[["o",["r",1]]]],[1,9,[["a",["n","1"]],["b",["n","3"]]]]],"c":[[2,4,[["n",["n","0"]]]],[1,3,[]]]}],"cx":{"1":{"t":"o","e":[]}}})");
    const PassoGravado& p = g.passos[2];
    const Quadro& q = *p.quadroAtual();
    // The second line sends no arguments and `b` is already 3, so the label has to be remembered
    // from the call.
    QCOMPARE(q.rotulo, QStringLiteral("somar(1, 2)"));
    QCOMPARE(q.escopos.size(), size_t(2));
    QCOMPARE(q.escopos[0].vinculos[0].nome, QStringLiteral("o"));
    QCOMPARE(q.closure.size(), size_t(2));
    // This closure scope is table entry 2, a block with no function of its own, and is still
    // expected to carry a function's name.
    QCOMPARE(q.closure[0].dono, QStringLiteral("somar"));
    // `n` exists in the closure alone, so this shows that the lookup goes on past the frame's own
    // scopes.
    QCOMPARE(p.vinculo(QStringLiteral("n"))->valor.texto, QStringLiteral("0"));
    QVERIFY(!p.vinculo(QStringLiteral("a"))->mudou);
    QVERIFY(p.vinculo(QStringLiteral("b"))->mudou);
    QCOMPARE(p.narracao, QStringLiteral("`o` recebe `{}`; `b` passa de `2` para `3`."));
  }

  // Lines that are not steps leave the recording alone.
  void linhasEstranhas() {
    // Covers text that is not JSON, JSON that is not an object, and an object of unknown kind. One
    // of them comes before the start, which must still become step 0; the second step is the
    // closing one.
    const Gravacao g = ler("não é json\n" + inicio + "[1,2]\n{\"k\":\"desconhecido\"}\n");
    QCOMPARE(g.passos.size(), size_t(2));
    QCOMPARE(g.passos[0].tipo, TipoPasso::inicio);
  }

  // Covers no group, one group and two groups, with leading groups of one and two digits.
  void milhares_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("texto");
    QTest::newRow("under a thousand") << 999 << "999";
    QTest::newRow("thousands") << 2000 << "2 000";
    QTest::newRow("tens of thousands") << 10000 << "10 000";
    QTest::newRow("millions") << 1234567 << "1 234 567";
  }

  void milhares() {
    QFETCH(int, n);
    QFETCH(QString, texto);
    QCOMPARE(comMilhares(n), texto);
  }
};

// Runs the slots under a QCoreApplication, without a GUI. The include that follows is needed
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TesteLeituraPassos)
#include "teste_leitura_passos.moc"
