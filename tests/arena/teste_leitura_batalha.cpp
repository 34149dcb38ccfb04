/*
 * Tests the C++ side of a battle without starting Node.js: JSON events turned into `EventoArena`,
 * the output of a run turned into a `ResultadoBatalha`, and the configuration and preamble that
 * are handed to the script. Handwritten output stands in for the process, which makes cut, empty
 * or contradictory output easy to produce. Most results are compared through their one-line
 * accounts, so a change in `relatarEvento` shows up here as well.
 */
#include "lote.h"

#include "arena/enderecos.h"
#include "arena/fases.h"
#include "arena/leitura_batalha.h"
#include "arena/relato.h"
#include "arena/simulador.h"

#include <QTest>

namespace {

// A fragment and not a whole object: the rows write their own fields before it, ending in a comma,
// and add the closing brace. It accounts for ` | heroi 9 | inimigos 2`; no allies, no weapon and
// an arrived wave add nothing to the line.
const QString estado = QStringLiteral(
    R"("estado":{"heroi":9,"inimigos":[{"hp":2,"carregando":false}],"aliados":[],"arma":null,"chegou":true})");

// The text must be valid JSON, because the result of `lerJson` is used unchecked. A refused event
// comes back as a blank one.
EventoArena evento(const QString& json) {
  const auto e = EventoArena::deJson(*lerJson(json));
  return e ? *e : EventoArena{};
}

// Builds the outcome of a run by position, so it depends on the order of the struct's members.
// With one argument it is a run that wrote only to standard output and had no fatal message.
ResultadoExecucao execucao(QString saida, QString erros = {}, std::optional<QString> fatal = {}) {
  return ResultadoExecucao{std::move(saida), std::move(erros), std::move(fatal), std::nullopt};
}

} // namespace

class TesteLeituraBatalha : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void unidadeIdaEVolta() {
    const Unidade tank = fasePorId(QStringLiteral("f9"))->recrutas[0].second;
    // Compares the exact text, so the order of the keys counts too, and all ten fields are written
    // even when empty or zero.
    QCOMPARE(json(tank.json()),
             QStringLiteral(R"({"nome":"Tank","sprite":"tank","tipo":"","hp":10,"dano":1,)"
                            R"("forte":0,"cura":0,"padrao":"normal","contra":"golem","reducao":4})"));
    // Only the four fields the screen needs come back; the rest takes the defaults.
    Unidade volta = Unidade::deJson(tank.json());
    QCOMPARE(volta.nome, tank.nome);
    QCOMPARE(volta.hp, 10);
    QCOMPARE(volta.contra, QString());
    QCOMPARE(volta.reducao, 0);
    // A null type becomes an empty string, and 3.9 is cut to 3, not rounded to 4.
    volta = Unidade::deJson(*lerJson(QStringLiteral(R"({"nome":"G","sprite":"s","tipo":null,"hp":3.9})")));
    QCOMPARE(volta.tipo, QString());
    QCOMPARE(volta.hp, 3);
    QCOMPARE(volta.padrao, QStringLiteral("normal"));
  }

  void eventos_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("relato");
    // Of the two flags only the true one leaves a word in the account.
    QTest::newRow("golpe do inimigo")
        << R"({"t":"inimigo","quem":0,"acao":"golpe forte","valor":9,"defendeu":false,"protegido":true,)" +
               estado + u'}'
        << "inimigo golpe forte quem 0 valor 9 protegido | heroi 9 | inimigos 2";
    QTest::newRow("números reais são truncados")
        << R"({"t":"acao","linha":2.7,"acao":"atacar","valor":1.5,"alvo":0.2,)" + estado + u'}'
        << "acao linha 2 atacar alvo 0 valor 1 | heroi 9 | inimigos 2";
    QTest::newRow("fim: motivo vira texto")
        << R"({"t":"fim","resultado":"derrota","motivo":"O código terminou com 1 inimigo(s) de pé.",)" +
               estado + u'}'
        << "fim derrota «O código terminou com 1 inimigo(s) de pé.» | heroi 9 | inimigos 2";
    QTest::newRow("erro: mensagem vira texto")
        << R"({"t":"erro","linha":3,"mensagem":"Error: ops",)" + estado + u'}'
        << "erro linha 3 «Error: ops» | heroi 9 | inimigos 2";
    // Both keys feed the same text, and `texto` wins when an event has the two.
    QTest::newRow("texto vem antes de mensagem")
        << R"({"t":"log","linha":1,"texto":"a","mensagem":"b",)" + estado + u'}'
        << "log linha 1 «a» | heroi 9 | inimigos 2";
    // A fallen enemy stays in the list as 0, so positions keep their meaning, and `carregando` is
    // attached to its own enemy.
    QTest::newRow("estado completo")
        << QStringLiteral(
               R"({"t":"recruta","linha":4,"acao":"tank","estado":{"heroi":12,"inimigos":[{"hp":10,)"
               R"("carregando":true},{"hp":0,"carregando":false}],"aliados":["tank","batedor"],)"
               R"("arma":"espada","chegou":false}})")
        << "recruta linha 4 tank | heroi 12 | inimigos 10 carregando,0 | aliados tank,batedor | arma espada "
           "| "
           "a caminho";
    QTest::newRow("início traz a onda")
        << QStringLiteral(
               R"({"t":"inicio","inimigos":[{"nome":"Golem","sprite":"tank_inimigo","tipo":"golem",)"
               R"("hp":12}],"estado":{"heroi":10,"inimigos":[{"hp":12,"carregando":false}]}})")
        << "inicio [Golem tank_inimigo golem hp 12] | heroi 10 | inimigos 12";
  }
  void eventos() {
    QFETCH(QString, json);
    QFETCH(QString, relato);
    const auto e = EventoArena::deJson(*lerJson(json));
    QVERIFY(e);
    QCOMPARE(relatarEvento(*e), relato);
  }

  // The least that an event needs is a textual `t` and an `estado` with the hero. Each row breaks
  // one of these: "sem t", for example, has a complete state, so the refusal can only come from
  // the missing key.
  void eventoIncompleto_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("sem t") << R"({"linha":1,)" + estado + u'}';
    QTest::newRow("sem estado") << QStringLiteral(R"({"t":"ler","linha":1})");
    QTest::newRow("estado sem herói") << QStringLiteral(R"({"t":"ler","estado":{"inimigos":[]}})");
    QTest::newRow("t que não é texto") << R"({"t":3,)" + estado + u'}';
  }
  void eventoIncompleto() {
    QFETCH(QString, json);
    QVERIFY(!EventoArena::deJson(*lerJson(json)));
  }

  // A state that does not mention the arrival counts as arrived; only an explicit `false` puts the
  // enemies on the road.
  void chegadaPorOmissao() {
    QVERIFY(evento(QStringLiteral(R"({"t":"ler","estado":{"heroi":1}})")).chegou);
    QVERIFY(!evento(QStringLiteral(R"({"t":"ler","estado":{"heroi":1,"chegou":false}})")).chegou);
  }

  // The rows fix which source wins: a fatal message first, then the last marker in the output,
  // then the first line of the error output, and otherwise no reason at all.
  void leitura_data() {
    const QString inicio =
        QStringLiteral(R"({"t":"inicio","inimigos":[{"nome":"X","sprite":"s","tipo":"golem",)"
                       R"("hp":4}],"estado":{"heroi":10,"inimigos":[{"hp":4}]}})");
    const QString fim =
        QStringLiteral(R"({"t":"fim","resultado":"vitoria","motivo":"ok","estado":{"heroi":10}})");
    QTest::addColumn<ResultadoExecucao>("execucao");
    QTest::addColumn<QStringList>("relatos");
    QTest::addColumn<QString>("roster");
    // The first marker is followed by text that is not JSON, so reading from it would fail; the
    // roster X proves that the second one was used.
    QTest::newRow("o último marcador vale")
        << execucao(QStringLiteral("\n@@ARENA@@[lixo]\noi\n@@ARENA@@[") + inicio + u',' + fim + u']')
        << QStringList{"inicio [X s golem hp 4] | heroi 10 | inimigos 4", "fim vitoria «ok» | heroi 10"}
        << "X";
    QTest::newRow("sem início, o roster é o da fase")
        << execucao(QStringLiteral("@@ARENA@@[") + fim + u']') << QStringList{"fim vitoria «ok» | heroi 10"}
        << "Goblin";
    QTest::newRow("sem marcador, a mensagem fatal")
        << execucao(QString(), QString(),
                    QStringLiteral("Tempo esgotado (3 s). Verifique se há um loop infinito."))
        << QStringList{"fim «Tempo esgotado (3 s). Verifique se há um loop infinito.» | heroi 10 | inimigos "
                       "3"}
        << "Goblin";
    // The marker here announces a complete victory, yet it is ignored, and the state goes back to
    // the phase's start.
    QTest::newRow("fatal vale mais que um marcador do próprio programa")
        << execucao(QStringLiteral("@@ARENA@@[") + fim + u']', QString(),
                    QStringLiteral("Tempo esgotado (3 s)."))
        << QStringList{"fim «Tempo esgotado (3 s).» | heroi 10 | inimigos 3"} << "Goblin";
    QTest::newRow("sem marcador, a primeira linha do erro")
        << execucao(QStringLiteral("oi"), QStringLiteral("Error: morreu\noutra linha"))
        << QStringList{"fim «Error: morreu» | heroi 10 | inimigos 3"} << "Goblin";
    QTest::newRow("sem marcador nem erro, sem motivo")
        << execucao(QStringLiteral("oi")) << QStringList{"fim | heroi 10 | inimigos 3"} << "Goblin";
    // The first event is whole, but nothing of a cut list is kept: the roster is Goblin again and
    // not X.
    QTest::newRow("lista cortada")
        << execucao(QStringLiteral("@@ARENA@@[") + inicio + u',')
        << QStringList{"fim «Não foi possível ler o resultado da batalha.» | heroi 10 | inimigos 3"}
        << "Goblin";
    QTest::newRow("evento sem estado")
        << execucao(QStringLiteral(R"(@@ARENA@@[{"t":"fim"}])"))
        << QStringList{"fim «Não foi possível ler o resultado da batalha.» | heroi 10 | inimigos 3"}
        << "Goblin";
    // Valid JSON, but with no event to show. It still yields one `fim`, so code that takes the
    // last event, as the phase test does, finds one.
    QTest::newRow("lista vazia")
        << execucao(QStringLiteral("@@ARENA@@[]"))
        << QStringList{"fim «Não foi possível ler o resultado da batalha.» | heroi 10 | "
                       "inimigos 3"}
        << "Goblin";
  }
  void leitura() {
    QFETCH(ResultadoExecucao, execucao);
    QFETCH(QStringList, relatos);
    QFETCH(QString, roster);
    // Always phase f1, which is where `heroi 10 | inimigos 3` and the Goblin come from whenever
    // the output gives nothing better.
    const ResultadoBatalha r = lerBatalha(*fasePorId(QStringLiteral("f1")), execucao);
    // The `::` is needed because the fetched column `relatos` hides the function of the same name.
    QCOMPARE(::relatos(r), relatos);
    QCOMPARE(r.inimigos.size(), size_t(1));
    QCOMPARE(r.inimigos[0].nome, roster);
  }

  void configuracao() {
    // What a phase lacks is still written, as null, false, 0 or an empty list or object, so the
    // script finds the same keys in each phase.
    QCOMPARE(
        json(configuracaoBatalha(*fasePorId(QStringLiteral("f4")), 77)),
        QStringLiteral(
            R"({"heroi":{"nome":"Guerreiro","sprite":"guerreiro","tipo":"","hp":10,"dano":2,"forte":0,"cura":0,)"
            R"("padrao":"normal","contra":"","reducao":0},"aliada":{"nome":"Curandeira","sprite":"healer",)"
            R"("tipo":"","hp":10,"dano":1,"forte":0,"cura":6,"padrao":"normal","contra":"","reducao":0},)"
            R"("inimigos":[{"nome":"Golem","sprite":"tank_inimigo","tipo":"","hp":16,"dano":3,"forte":0,)"
            R"("cura":0,"padrao":"normal","contra":"","reducao":0}],"variantes":[],"ondas":false,)"
            R"("chegada":false,"carta":null,"armas":null,"recrutas":{},"vagas":0,"relatorio":false,)"
            R"("semente":77,"limiteTurnos":40,"limiteEventos":600})"));
    const Valor f7 = configuracaoBatalha(*fasePorId(QStringLiteral("f7")), 1);
    // Damage by weapon and enemy type: the hammer's 3 against a golem is the `valor 3` seen in the
    // f7 battle of the other test.
    QCOMPARE(json(*f7.em(QStringLiteral("armas"))),
             QStringLiteral(R"({"espada":{"goblin":3,"golem":1,"curandeiro":2},)"
                            R"("martelo":{"golem":3,"goblin":1,"curandeiro":1}})"));
    QCOMPARE(
        json(*f7.em(QStringLiteral("carta"))),
        QStringLiteral(R"({"remetente":"Lira, a mensageira","mensagem":"Algo grande vem pela ponte norte. )"
                       R"(Prepare-se antes que chegue."})"));
    // Two line-ups to draw from, which is why the seed matters in this phase.
    QCOMPARE(f7.em(QStringLiteral("variantes"))->itens().size(), size_t(2));
  }

  void preambulo() {
    const QString texto = preambuloArena(*fasePorId(QStringLiteral("f10")), 1073741824);
    // A placeholder left in the text would reach Node.js as it stands.
    for (const char* marca : {"__CONFIG__", "__ARQUIVO__", "__URL_CARTA__", "__URL_RELATORIO__"})
      QVERIFY2(!texto.contains(QLatin1String(marca)), marca);
    // The seed must appear in plain digits; a form such as 1.07374e+09 would not match.
    QVERIFY(texto.contains(QStringLiteral(R"("relatorio":true,"semente":1073741824,"limiteTurnos":40,)")));
    // In the script each backslash is single. The pattern takes the line out of a stack entry:
    // `arena.mjs:3:5` gives 3.
    QVERIFY(texto.contains(QStringLiteral("const ARQ = /arena\\.m[jt]s:(\\d+):\\d+/;\n")));
    QVERIFY(texto.contains(QStringLiteral("if (u === \"%1\" && carta) {\n").arg(urlCarta)));
    QVERIFY(texto.contains(QStringLiteral("if (u === \"%1\" && C.relatorio) {\n").arg(urlRelatorio)));
    // Ending in a line break lets whatever follows start on a line of its own.
    QVERIFY(texto.endsWith(QStringLiteral("});\n")));
  }
};

QTEST_GUILESS_MAIN(TesteLeituraBatalha)
#include "teste_leitura_batalha.moc"
