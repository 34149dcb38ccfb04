/*
 * Plays short JavaScript programs through real Node.js battles and checks the event log that each
 * one leaves. Nearly all of them come from one table: `casos()` gives the rows, `initTestCase`
 * runs them in a single batch into `_resultados`, and `batalhas` then compares each stored result
 * with its row. The row index is the only link between the two, so the table has to come out in
 * the same order at each call. Three further tests run a battle of their own, because they look at
 * the roster or need a runner with other settings.
 */
#include "lote.h"

#include "arena/enderecos.h"
#include "arena/fases.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A battle and what its account must show: `esperado` holds the beginnings of event lines that
// must appear in this order, the last one being the battle's last event; with `quantos` ≥ 0 the
// battle must have exactly that many events.
struct Caso {
  // Shown by Qt Test as the row's name. The rows use string literals, so the pointer stays valid
  // after the vector that held the row is gone.
  const char* nome;
  // The phase decides what the program may call and whom it meets: `curar()` in f1 ends in a
  // ReferenceError, while f7 accepts `equipar()` and f9 `recrutar()`.
  QString fase;
  // The `linha N` of an expected event counts from 1 at the start of this text, so inserting a
  // line here shifts the numbers in `esperado` too.
  QString codigo;
  // Matters where a phase draws its enemies. In f7, seed 7 brings a golem with 12 hp and seed 1
  // the goblin chief, so changing a seed can change the whole expected log.
  qint64 semente;
  // Being beginnings, these may stop before the ` | heroi …` tail when the state is not the point.
  // One that ends in a number is loose: `valor 1` would also accept `valor 12`, so go on to the
  // next separator where the exact value matters.
  QStringList esperado;
  // Signed, so that -1 can mean "do not count" and the comparison with `linhas.size()` has the
  // same type on both sides.
  qsizetype quantos;
};

const QString post = QStringLiteral(R"(await fetch("%1", { method: "POST", headers: %2, body: %3 });)");
// Goes into the headers gap of `post`; the row about the missing header passes `{}` there instead.
const QString json = QStringLiteral(R"({ "Content-Type": "application/json" })");
// Phase 10, seed 1: golem 4, goblin 5, goblin 2; the hero ends at 25 when it only attacks.
const QString lutaDaFase10 = QStringLiteral("const r = await fetch(\"%1\");\nconst carta = await r.json();\n"
                                            "while (inimigo) atacar();\n")
                                 .arg(urlCarta);
// An expression that the battle itself evaluates, so `carta` must already exist: use it only after
// `lutaDaFase10`. With seed 1 it counts 3 enemies, adds 4 + 5 + 2 = 11 and reads the hero's 25,
// giving `{"derrotados":3,"vidaTotal":11,"vidaRestante":25}`.
const QString relatorioCerto = QStringLiteral("JSON.stringify({ derrotados: carta.inimigos.length, "
                                              "vidaTotal: carta.inimigos.reduce((s, i) => s + i.hp, 0), "
                                              "vidaRestante: heroi.hp })");
// In phase 10 beating the enemies is not enough, and the log still ends in `derrota` when no
// report was sent. The text stops before the state, so a row can add ` | heroi 25` or leave the
// state unchecked.
const QString semPost = QStringLiteral(
    "fim derrota «Você venceu a batalha, mas o castelo não recebeu o relatório (faltou o POST).»");
// Accepted as the last event only if the battle was won and the report was right; it is cut before
// the state in the same way as `semPost`.
const QString relatorioAceito =
    QStringLiteral("fim vitoria «Batalha vencida e relatório entregue. O rei agradece!»");

std::vector<Caso> casos() {
  // The trailing space is part of the format: the row that uses this adds the opening « and the
  // first part of the JSON directly after it. The comparison stops inside the enemy list, so the
  // rest of the letter is not checked.
  const QString carta = QStringLiteral("api linha 1 GET %1 valor 200 ").arg(urlCarta);
  // The counts can be worked out by hand. Three blows on a goblin with 3 hp give `inicio`, three
  // `acao`, two `inimigo` (the third blow wins before the reply) and `fim`, which makes 7. The
  // turn limit gives 1 + 40 × 2 + 1 = 82, and the event limit gives 600 and the closing `fim`,
  // 601. In the f7 hammer row, four blows of 3 fell the 12 hp golem, and its three replies of 2
  // take the hero from 10 to 4.
  return {
      {"fase 1, código inicial: um golpe e o goblin revida",
       "f1",
       fasePorId("f1")->codigoInicial,
       1,
       {"inicio [Goblin batedor_inimigo hp 3] | heroi 10 | inimigos 3",
        "acao linha 2 atacar alvo 0 valor 1 | heroi 10 | inimigos 2",
        "inimigo atacar quem 0 valor 1 | heroi 9 | inimigos 2",
        "fim derrota «O código terminou com 1 inimigo(s) de pé.» | heroi 9 | inimigos 2"},
       4},
      {"fase 1, três golpes: o último vence antes do revide",
       "f1",
       "// três\natacar();\natacar();\natacar();\n",
       1,
       {"inicio", "acao linha 2 atacar alvo 0 valor 1", "inimigo atacar quem 0 valor 1 | heroi 9",
        "acao linha 3 atacar alvo 0 valor 1", "inimigo atacar quem 0 valor 1 | heroi 8",
        "acao linha 4 atacar alvo 0 valor 1 | heroi 8 | inimigos 0",
        "fim vitoria «Todos os inimigos foram derrotados!»"},
       7},
      {"laço que só age para no limite de turnos",
       "f5",
       "while (true) defender();\n",
       1,
       {"acao linha 1 defender valor 0", "inimigo atacar quem 0 valor 0 defendeu",
        "fim derrota «A batalha passou de 40 turnos. Seu código está progredindo?»"},
       82},
      {"laço que só lê para no limite de eventos",
       "f1",
       "while (true) {\n  heroi.hp;\n  inimigo.hp;\n}\n",
       1,
       {"ler linha 2", "ler linha 3",
        "fim derrota «O código passou de 600 passos. Será um laço que nunca termina?»"},
       601},
      {"exceção lançada",
       "f1",
       "atacar();\nthrow new Error(\"ops\");\n",
       1,
       {"acao linha 1", "erro linha 2 «Error: ops»", "fim erro «O código parou com um erro.»"},
       5},
      {"promessa rejeitada fora do topo",
       "f1",
       "(async () => {\n  await null;\n  null.x;\n})();\n",
       1,
       {"erro linha 3 «TypeError: Cannot read properties of null (reading 'x')»", "fim erro"},
       3},
      {"erro de sintaxe",
       "f1",
       "atacar();\n\nfoo(;\natacar();\n",
       1,
       {"inicio", "erro linha 3 «SyntaxError: Unexpected token ';'»",
        "fim erro «O código parou com um erro.»"},
       3},
      {"erro de sintaxe depois de um await no topo",
       "f10",
       lutaDaFase10 + "if (inimigo {\n}\n",
       1,
       {"inicio", "erro linha 4 «SyntaxError: Unexpected token '{'»", "fim erro"},
       3},
      {"curar sem curandeira",
       "f1",
       "curar();\n",
       1,
       {"erro linha 1 «ReferenceError: curar() não existe nesta fase: você ainda não tem uma curandeira no "
        "grupo.»",
        "fim erro"},
       -1},
      {"atacar um texto",
       "f1",
       "atacar(\"x\");\n",
       1,
       {"erro linha 1 «TypeError: atacar(alvo): o alvo precisa ser um inimigo, como inimigo ou inimigos[0].»",
        "fim erro"},
       -1},
      {"alvo que não existe acerta o primeiro de pé",
       "f6",
       "atacar(inimigos[5]);\n",
       1,
       {"inicio", "acao linha 1 atacar alvo 0 valor 3", "inimigo atacar quem 0 valor 2",
        "inimigo curar quem 1 alvo 0 valor 3 | heroi 22 | inimigos 10,6", "fim derrota"},
       5},
      {"alvo já caído acerta o próximo da fila",
       "f3",
       "const g = inimigo;\natacar(g);\natacar(g);\n",
       1,
       {"ler linha 1", "acao linha 2 atacar alvo 0 valor 2", "inimigo atacar quem 1",
        "acao linha 3 atacar alvo 1 valor 2", "fim derrota «O código terminou com 2 inimigo(s) de pé.»"},
       -1},
      {"leituras: uma por linha, e a da ação some nela",
       "f1",
       "console.log(inimigo.hp);\nconst a = heroi.hp + heroi.hp;\natacar(inimigo.hp > 0 ? inimigo : null);\n",
       1,
       {"inicio", "ler linha 1", "log linha 1 «3»", "ler linha 2", "acao linha 3 atacar alvo 0 valor 1",
        "inimigo", "fim derrota"},
       7},
      {"mostrar um inimigo não registra as leituras de dentro",
       "f1",
       "console.log(inimigo);\n",
       1,
       {"inicio", "ler linha 1",
        R"(log linha 1 «{"id":0,"nome":"Goblin","tipo":"","hpMax":3,"hp":3,"vivo":true,"carregando":false}»)",
        "fim derrota"},
       4},
      {"um log que falha não cala as leituras seguintes",
       "f1",
       "try { console.log(1n); } catch (e) {}\nheroi.hp;\n",
       1,
       {"inicio", "ler linha 2", "fim derrota"},
       3},
      {"golpe carregado, escudo na hora certa",
       "f5",
       "atacar();\natacar();\ndefender();\natacar();\n",
       1,
       {"inimigo atacar quem 0 valor 1 | heroi 11",
        "inimigo atacar quem 0 valor 1 | heroi 10 | inimigos 10 carregando", "acao linha 3 defender valor 0",
        "inimigo golpe forte quem 0 valor 0 defendeu | heroi 10 | inimigos 10", "acao linha 4 atacar",
        "inimigo atacar quem 0 valor 1 | heroi 9", "fim derrota"},
       10},
      {"parar com inimigos de pé",
       "f3",
       "atacar();\nparar();\natacar();\n",
       1,
       {"inicio", "acao linha 1 atacar alvo 0 valor 2", "inimigo atacar quem 1 valor 1", "parar linha 2",
        "fim derrota «parar() foi chamado com 2 inimigo(s) de pé.»"},
       5},
      {"equipar antes da chegada não gasta turno",
       "f7",
       "equipar(\"martelo\");\nwhile (inimigo) atacar();\n",
       7,
       {"inicio [Golem tank_inimigo golem hp 12]",
        "preparo linha 1 equipar «martelo» | heroi 10 | inimigos 12 | "
        "arma martelo | a caminho",
        "ler linha 2 | heroi 10 | inimigos 12 | arma martelo | a caminho",
        "chegada linha 2 | heroi 10 | inimigos 12 | arma martelo", "acao linha 2 atacar alvo 0 valor 3",
        "fim vitoria «Todos os inimigos foram derrotados!» | heroi 4"},
       -1},
      {"equipar com os inimigos em campo gasta dois turnos",
       "f7",
       "inimigo;\nequipar(\"martelo\");\n",
       7,
       {"inicio", "ler linha 1", "chegada linha 1",
        "acao linha 2 equipar valor 0 | heroi 10 | inimigos 12 | arma martelo",
        "inimigo atacar quem 0 valor 2 | heroi 8", "acao linha 2 equipar valor 0",
        "inimigo atacar quem 0 valor 2 | heroi 6", "fim derrota «O código terminou com 1 inimigo(s) de pé.»"},
       8},
      {"arma desconhecida",
       "f7",
       "equipar(\"arco\");\n",
       1,
       {"erro linha 1 «TypeError: equipar(\"arco\"): arma desconhecida. Opções: espada, martelo.»",
        "fim erro"},
       3},
      {"nome herdado não é arma",
       "f7",
       "equipar(\"constructor\");\n",
       1,
       {"erro linha 1 «TypeError: equipar(\"constructor\"): arma desconhecida. Opções: espada, martelo.»",
        "fim erro"},
       3},
      {"recrutar antes da chegada",
       "f9",
       "recrutar(\"tank\");\nrecrutar(\"arqueiro\");\n",
       7,
       {"recruta linha 1 tank | heroi 12 | inimigos 10,10,6 | aliados tank | a caminho",
        "recruta linha 2 arqueiro | heroi 12 | inimigos 10,10,6 | aliados tank,arqueiro | a caminho",
        "fim derrota «O código terminou com 3 inimigo(s) de pé.»"},
       4},
      {"classe desconhecida",
       "f9",
       "recrutar(\"mago\");\n",
       1,
       {"erro linha 1 «TypeError: recrutar(\"mago\"): classe desconhecida. Opções: tank, batedor, arqueiro.»",
        "fim erro"},
       3},
      {"nome herdado não é classe",
       "f9",
       "recrutar(\"toString\");\n",
       1,
       {"erro linha 1 «TypeError: recrutar(\"toString\"): classe desconhecida. Opções: tank, batedor, "
        "arqueiro.»",
        "fim erro"},
       3},
      {"recrutar depois da chegada",
       "f9",
       "inimigos;\nrecrutar(\"tank\");\n",
       1,
       {"chegada linha 1",
        "erro linha 2 «Error: Tarde demais para recrutar: os inimigos já chegaram. Recrute antes de olhar o "
        "campo "
        "(antes de ler inimigo ou inimigos).»",
        "fim erro"},
       -1},
      {"acampamento cheio",
       "f9",
       "recrutar(\"tank\");\nrecrutar(\"tank\");\nrecrutar(\"batedor\");\nrecrutar(\"arqueiro\");\n",
       1,
       {"recruta linha 3 batedor", "erro linha 4 «Error: Só há 3 vaga(s) no acampamento.»", "fim erro"},
       6},
      {"o tank segura o golem e o curandeiro cura",
       "f9",
       "recrutar(\"tank\");\nrecrutar(\"tank\");\nwhile (inimigos.length > 0) atacar();\n",
       7,
       {"acao linha 3 atacar alvo 0 valor 1", "inimigo atacar quem 0 valor 0 protegido | heroi 12",
        "inimigo atacar quem 1 valor 0 protegido",
        "inimigo curar quem 2 alvo 0 valor 1 | heroi 12 | inimigos 10,10,6",
        "fim derrota «A batalha passou de 40 turnos. Seu código está progredindo?» | heroi 12"},
       -1},
      {"a carta por GET, sem trazer os inimigos",
       "f8",
       QStringLiteral("const r = await fetch(\"%1\");\nconsole.log(r.status, await r.json());\n")
           .arg(urlCarta),
       1,
       {"inicio",
        carta + R"(«{"remetente":"Lira, a mensageira","mensagem":"Contei cinco. Vêm em fila pela estrada do )"
                R"(vale.","inimigos":[{"tipo":)",
        R"(log linha 2 «200 {"remetente":"Lira, a mensageira",)",
        "fim derrota «O código terminou com 5 inimigo(s) de pé.» | heroi 9 | inimigos 3,3,3,3,3 | a caminho"},
       4},
      {"a carta não aceita POST",
       "f7",
       QStringLiteral("const r = await fetch(\"%1\", { method: \"post\" });\nconsole.log(r.ok, r.status);\n")
           .arg(urlCarta),
       1,
       {QStringLiteral("api linha 1 POST %1 valor 405").arg(urlCarta), "log linha 2 «false 405»",
        "fim derrota"},
       4},
      {"endereço desconhecido",
       "f7",
       "const r = await fetch(\"https://x.example/\");\nconsole.log(await r.json());\n",
       1,
       {"api linha 1 GET https://x.example/ valor 404",
        R"(log linha 2 «{"erro":"Ninguém responde nesse endereço."}»)", "fim derrota"},
       -1},
      {"o relatório não aceita GET",
       "f10",
       QStringLiteral("await fetch(\"%1\");\n").arg(urlRelatorio),
       1,
       {QStringLiteral("api linha 1 GET %1 valor 405").arg(urlRelatorio), "fim derrota"},
       3},
      {"relatório: código inicial não envia",
       "f10",
       fasePorId("f10")->codigoInicial,
       1,
       {"vitoriaBatalha", semPost + " | heroi 25"},
       -1},
      {"relatório: corpo em texto que não é JSON",
       "f10",
       lutaDaFase10 + post.arg(urlRelatorio, json, "\"oi\""),
       1,
       {QStringLiteral("api linha 4 POST %1 valor 201 «oi»").arg(urlRelatorio),
        "fim derrota «O relatório chegou, mas o corpo não é JSON: use JSON.stringify.»"},
       -1},
      {"relatório: objeto sem JSON.stringify",
       "f10",
       lutaDaFase10 + post.arg(urlRelatorio, json, "{ derrotados: 3 }"),
       1,
       {"api linha 4 POST", "fim derrota «O relatório chegou, mas o corpo não é JSON: use JSON.stringify.»"},
       -1},
      {"relatório: sem o cabeçalho",
       "f10",
       lutaDaFase10 + post.arg(urlRelatorio, "{}", relatorioCerto),
       1,
       {"api linha 4 POST",
        "fim derrota «O relatório chegou sem o cabeçalho \"Content-Type\": \"application/json\".»"},
       -1},
      {"relatório: cabeçalho em Headers e minúsculas",
       "f10",
       lutaDaFase10 +
           post.arg(urlRelatorio, "new Headers({ \"content-type\": \"text/JSON\" })", relatorioCerto),
       1,
       {relatorioAceito},
       -1},
      {"relatório: números errados",
       "f10",
       lutaDaFase10 + post.arg(urlRelatorio, json,
                               "JSON.stringify({ derrotados: 3, vidaTotal: 0, vidaRestante: \"25\" })"),
       1,
       {"fim derrota «Números errados no relatório: vidaTotal devia ser 11 (veio 0); vidaRestante devia ser "
        "25 "
        "(veio \"25\").»"},
       -1},
      {"relatório certo vence",
       "f10",
       lutaDaFase10 + post.arg(urlRelatorio, json, relatorioCerto),
       1,
       {"inicio", "api linha 1 GET", "chegada linha 3", "vitoriaBatalha | heroi 25",
        QStringLiteral(
            "api linha 4 POST %1 valor 201 «{\"derrotados\":3,\"vidaTotal\":11,\"vidaRestante\":25}»")
            .arg(urlRelatorio),
        relatorioAceito + " | heroi 25"},
       -1},
      {"relatório: parar() sem relatório não vence",
       "f10",
       "while (inimigo) atacar();\nparar();\n",
       1,
       {"vitoriaBatalha", "parar linha 2", semPost},
       -1},
      {"relatório: parar() depois do relatório certo vence",
       "f10",
       lutaDaFase10 + post.arg(urlRelatorio, json, relatorioCerto) + "\nparar();\natacar();\n",
       1,
       {"api linha 4 POST", "parar linha 5", relatorioAceito},
       -1},
      {"relatório: parar() com inimigos de pé",
       "f10",
       "atacar();\nparar();\n",
       1,
       {"parar linha 2", "fim derrota «parar() foi chamado com 3 inimigo(s) de pé.»"},
       -1},
      {"depois do resultado, um erro não entra no registro",
       "f1",
       "try {\n  while (true) atacar();\n} catch (e) {}\nnull.x;\n",
       1,
       {"acao linha 2 atacar alvo 0 valor 1 | heroi 8 | inimigos 0", "fim vitoria"},
       7},
      {"um marcador escrito pelo programa antes do fim é ignorado",
       "f1",
       "process.stdout.write(\"\\n@@ARENA@@[]\\n\");\natacar();\n",
       1,
       {"inicio", "acao linha 2", "fim derrota «O código terminou com 1 inimigo(s) de pé.»"},
       4},
      {"um marcador escrito depois do fim estraga a leitura",
       "f1",
       "process.on(\"exit\", () => process.stdout.write(\"\\n@@ARENA@@[{\"));\n",
       1,
       {"fim «Não foi possível ler o resultado da batalha.» | heroi 10 | inimigos 3"},
       1},
      {"processo morto antes do fim",
       "f1",
       "atacar();\nprocess.kill(process.pid, \"SIGKILL\");\n",
       1,
       {"fim | heroi 10 | inimigos 3"},
       1},
  };
}

} // namespace

// Qt Test calls `initTestCase` before the other slots and `batalhas_data` before `batalhas`, so
// the results are there when the rows read them. The last three slots do not touch `_resultados`
// and can be changed on their own.
class TesteBatalha : public QObject {
  Q_OBJECT

  std::vector<ResultadoBatalha> _resultados;

private Q_SLOTS:
  // Every battle of the table runs here, two at a time; the rows only read the results.
  void initTestCase() {
    // Filled in table order and without skipping a row; `batalhas` finds its result by position,
    // so a row left out here would shift all the results after it.
    std::vector<Pedido> pedidos;
    // Only what the battle needs is copied. The expectations stay in the table and are read again
    // from a fresh `casos()` when the row is checked.
    for (const Caso& c : casos())
      pedidos.push_back(Pedido{c.fase, c.codigo, c.semente});
    // The results come back in request order whichever battle ends first, so `_resultados[i]`
    // belongs to row i. Asking Qt Test for a single row still runs the whole batch, since this
    // happens before any row is chosen.
    _resultados = batalharEmPares(runnerSemPressa(), pedidos);
  }

  void batalhas_data() {
    // The column type has to be the same one that `QFETCH` names in `batalhas`, and `i` below must
    // be a `size_t` too, because Qt Test checks the types at run time.
    QTest::addColumn<size_t>("indice");
    // Held in a variable so that the table is built once for the loop and not once per row.
    const auto todos = casos();
    for (size_t i = 0; i < todos.size(); ++i)
      QTest::newRow(todos[i].nome) << i;
  }
  void batalhas() {
    QFETCH(size_t, indice);
    // A copy and not a reference: `casos()` returns a temporary vector, which is destroyed at the
    // end of this statement.
    const Caso caso = casos()[indice];
    const QStringList linhas = relatos(_resultados[indice]);
    // The full log goes into each failure message. The leading line break puts its first event on
    // a line of its own, below the message.
    const QString todas = u'\n' + linhas.join(u'\n');
    // Checked before the order, so that a battle with one event too many reports the number and
    // the log. A negative `quantos` skips this check.
    if (caso.quantos >= 0)
      QVERIFY2(linhas.size() == caso.quantos,
               qPrintable(QStringLiteral("%1 eventos:").arg(linhas.size()) + todas));
    // Index of the first event not yet used. It only moves forward, which is what makes the order
    // of `esperado` binding.
    qsizetype onde = 0;
    // Takes the first event that fits and lets the ones in between pass. For "exceção lançada",
    // with 5 events, `acao linha 1` is found at 1, the enemy's reply at 2 is passed over, `erro
    // linha 2` is found at 3 and `fim erro` at 4, leaving `onde` at 5.
    for (const QString& esperado : caso.esperado) {
      while (onde < linhas.size() && !linhas[onde].startsWith(esperado))
        ++onde;
      // Reaching the end means that the text is missing or comes earlier than it should; both show
      // up as this failure.
      QVERIFY2(onde < linhas.size(),
               qPrintable(QStringLiteral("falta «%1» na ordem:").arg(esperado) + todas));
      // Without this step one event could satisfy two expectations in a row, and the final check
      // below would be off by one.
      ++onde;
    }
    // `onde` is now one past the last match, so it equals the size only if that match was the
    // final event. The last entry of a row must therefore not fit an earlier event after the
    // previous match, since the search stops at the first one.
    QVERIFY2(onde == linhas.size(), qPrintable(QStringLiteral("o último evento não é o esperado:") + todas));
  }

  // The program is a lone `;`, which does nothing: the roster comes from the start of the battle
  // and not from an action.
  void rosterDaOnda() {
    // The roster is the drawn wave (phase 7, seed 1: the goblin chief), not the phase's empty list.
    const auto r = batalharEmPares(runnerSemPressa(), {Pedido{"f7", ";", 1}});
    // The size comes first because a failed `QCOMPARE` leaves the function, so the two lines below
    // never index an empty roster.
    QCOMPARE(r[0].inimigos.size(), size_t(1));
    QCOMPARE(r[0].inimigos[0].nome, QStringLiteral("Goblin chefe"));
    QCOMPARE(r[0].inimigos[0].sprite, QStringLiteral("guerreiro_inimigo"));
  }

  // A path with no Node.js behind it means that the program never starts. The battle must still
  // come back as a result, with one `fim` that carries the reason and the phase's starting state.
  void semNode() {
    const auto r =
        batalharEmPares(NodeRunner(3s, QStringLiteral("/caminho/sem/node")), {Pedido{"f1", "atacar();", 1}});
    // Compares the whole list, so a second event would fail the test as well.
    QCOMPARE(relatos(r[0]), QStringList{"fim «" + NodeRunner::mensagemSemNode + "» | heroi 10 | inimigos 3"});
  }

  // An empty loop calls nothing of the arena, so neither the turn limit nor the event limit can
  // end it, unlike the two loop rows of the table. Only the runner's time-out does.
  void lacoSemComandosEMorto() {
    // Uses its own runner of 1 s in place of `runnerSemPressa()`; the same figure must appear in
    // the message as `(1 s)`.
    const auto r = batalharEmPares(NodeRunner(1s), {Pedido{"f2", "while (true) {}\n", 1}});
    QCOMPARE(relatos(r[0]),
             QStringList{
                 "fim «Tempo esgotado (1 s). Verifique se há um loop infinito.» | heroi 20 | inimigos 12"});
    // A battle cut short is neither won nor lost: the field stays empty and does not say
    // `derrota`.
    QVERIFY(!r[0].eventos[0].resultado);
  }
};

// Starts a core application without a GUI, so the test runs on machines with no display.
QTEST_GUILESS_MAIN(TesteBatalha)
#include "teste_batalha.moc"
