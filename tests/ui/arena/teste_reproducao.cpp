/*
 * Checks the logic between the battle's events and the screen without building the stage widget.
 * aplicarEvento changes a Cena (log, counters, popups, letter, shield) and returns the sound and
 * the ending; duracaoEvento tells how long an event stays on screen; montarPalco combines phase,
 * event, roster, Cena and mode into the stage's content. Most tests are tables whose expected
 * values are short text descriptions, so a failed comparison prints something readable. The event
 * tests start from a fresh Cena, and counters and popup serials build up in it from call to call.
 */
#include "arena/enderecos.h"
#include "arena/fases.h"
#include "arena/inimigos.h"
#include "descricao_arena.h"
#include "ui/arena/cartas_palco.h"
#include "ui/arena/conteudo_palco.h"
#include "ui/arena/reproducao.h"

#include <QTest>

// Needed for events and cards to be columns of a test table.
Q_DECLARE_METATYPE(EventoArena)
Q_DECLARE_METATYPE(ConteudoCarta)

namespace {

// For ids known to exist: the lookup's result is dereferenced without a check.
const Fase& fase(const char* id) {
  return *fasePorId(QString::fromLatin1(id));
}

// The roster of phase 9's "MGC" line-up.
std::vector<Unidade> rosterDeTeste() {
  // The order is part of the expectations, as events name an enemy by its index: 0 is Golem, 1 is
  // Goblin and 2 is Curandeiro. The last one is made from a goblin and renamed, so the log can
  // tell the two apart.
  Unidade curandeiro = goblin(2, 6);
  curandeiro.nome = QStringLiteral("Curandeiro");
  return {golem(10, 4), goblin(1, 6, 3), curandeiro};
}

// Two lines, each with its line break, so splitting gives an empty third one. The second line
// mixes if with the ternary operator on purpose: it is the mistake the hint for a syntax error
// talks about.
const QString codigoDeTeste =
    QStringLiteral("equipar(\"espada\");\nif (heroi.hp <= 5) ? curar() : atacar();\n");

// Takes the event by value, lets the callable change the copy and returns it, so a table row can
// build its event in one expression.
EventoArena com(EventoArena e, auto&& ajustar) {
  ajustar(e);
  return e;
}

// The state a stage is built from, for montarPalco.
struct Cenario {
  // A reference, so the phase must outlive the scenario. The tests set the first two fields by
  // position, as in Cenario c{fase("f3"), 2}, which makes their order matter.
  const Fase& f;
  qsizetype posicao = 0;
  // Empty means that no battle event has happened yet.
  std::optional<EventoArena> atual;
  std::vector<Unidade> roster;
  Cena cena;
  Modo modo = Modo::editando;

  ConteudoPalco montar() const {
    // The number of phases comes from the real list, so the last phase is recognised by its true
    // position. The event is passed as a pointer into this object, or null if there is none.
    return montarPalco(EntradaPalco{f, posicao, static_cast<qsizetype>(fases().size()),
                                    atual ? &*atual : nullptr, roster, cena, modo});
  }
};

// "chave nome tamanho opacidade hp/max" per fighter.
QStringList descreverLutadores(const std::vector<DadosLutador>& lista) {
  QStringList linhas;
  // A fighter hit twice out of 20 may read "-1 Guerreiro 170 1 18/20". One without hit points,
  // such as a recruit, ends in "-", and a missing maximum counts as 1.
  for (const DadosLutador& d : lista)
    linhas << QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(d.chave)
                  .arg(d.nome)
                  .arg(d.tamanho)
                  .arg(d.opacidade)
                  .arg(d.hp ? QStringLiteral("%1/%2").arg(*d.hp).arg(d.hpMax.value_or(1))
                            : QStringLiteral("-"));
  return linhas;
}

} // namespace

// How events turn into the arena screen's state, how long each one lasts on screen, and what the
// stage is built from.
class TesteReproducao : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Log lines read "colour: text" and the scene lists what differs from an empty one. Fighters
  // appear by key: -1 is the hero, -2 the healer, -10 minus the index a recruit, and 0 upwards the
  // enemies. So "golpes -11=1 | popup 1 -3 falha" says that the second recruit struck once and
  // that "-3" floats over enemy 1.
  void aplicar_data() {
    QTest::addColumn<EventoArena>("evento");
    QTest::addColumn<QStringList>("registro");
    QTest::addColumn<QString>("cena");
    QTest::addColumn<QString>("som");

    // The lambda inside captures by reference, which is fine because com calls it before
    // returning.
    const auto acao = [](QString a, qint64 linha) {
      return com(evento(QStringLiteral("acao"), linha), [&](EventoArena& e) { e.acao = a; });
    };
    const auto inimigo = [](QString a, qint64 quem, qint64 valor) {
      return com(evento(QStringLiteral("inimigo")), [&](EventoArena& e) {
        e.acao = a;
        e.quem = quem;
        e.valor = valor;
      });
    };

    QTest::newRow("a read only ticks")
        << evento(QStringLiteral("ler"), 2) << QStringList() << QString() << QStringLiteral("tecla");
    // Without a target the hero still plays the blow, but nobody shakes and the popup floats over
    // the hero.
    QTest::newRow("a blow at nobody")
        << acao(QStringLiteral("atacar"), 3)
        << QStringList{"textoSuave: linha 3: atacar() → ninguém para acertar"}
        << QStringLiteral("golpes -1=1 | popup -1 no ar! textoSuave") << QStringLiteral("golpe");
    // The target is an index into the roster, where 1 is the Goblin. The attacker's blow and the
    // target's shake are counted separately.
    QTest::newRow("a blow at an enemy")
        << com(acao(QStringLiteral("atacar"), 3),
               [](EventoArena& e) {
                 e.alvo = 1;
                 e.valor = 2;
               })
        << QStringList{"terminal: linha 3: atacar() → Goblin -2"}
        << QStringLiteral("golpes -1=1 | tremores 1=1 | popup 1 -2 falha") << QStringLiteral("golpe");
    // The healer, key -2, makes the gesture while the popup appears over the hero, key -1.
    QTest::newRow("the healer heals the hero")
        << com(acao(QStringLiteral("curar"), 4), [](EventoArena& e) { e.valor = 6; })
        << QStringList{"ok: linha 4: curar() → Guerreiro +6"}
        << QStringLiteral("golpes -2=1 | popup -1 +6 ok") << QStringLiteral("cura");
    // Besides the popup, the scene keeps a shield flag that outlasts this event.
    QTest::newRow("defending raises the shield")
        << acao(QStringLiteral("defender"), 5) << QStringList{"destaque: linha 5: defender()"}
        << QStringLiteral("popup -1 🛡 destaque | escudo") << QStringLiteral("escudo");
    // Changing weapons during the fight plays no blow and costs the turn, unlike the "preparo"
    // event further down.
    QTest::newRow("changing weapons in the fight")
        << com(acao(QStringLiteral("equipar"), 1), [](EventoArena& e) { e.arma = QStringLiteral("martelo"); })
        << QStringList{"aviso: linha 1: trocando para martelo no meio da luta… (turno perdido)"}
        << QStringLiteral("popup -1 ⚔ martelo aviso") << QStringLiteral("escudo");
    QTest::newRow("waiting is a lost turn")
        << acao(QStringLiteral("esperar"), 6) << QStringList{"textoSuave: linha 6: esperar()"}
        << QStringLiteral("popup -1 … textoSuave") << QStringLiteral("nenhum");
    // The recruit's index points into the event's own list of allies: index 0 is "tank", shown as
    // "Tank", and its key is -10 - 0 = -10.
    QTest::newRow("a recruit heals") << com(evento(QStringLiteral("aliado")),
                                            [](EventoArena& e) {
                                              e.acao = QStringLiteral("curar");
                                              e.quem = 0;
                                              e.valor = 2;
                                              e.aliados = QStringList{QStringLiteral("tank")};
                                            })
                                     << QStringList{"ok: Tank curou o Guerreiro +2"}
                                     << QStringLiteral("golpes -10=1 | popup -1 +2 ok")
                                     << QStringLiteral("cura");
    // Here quem and alvo are both 1 but index different lists: the recruit is the second ally,
    // Batedor, with key -11, and the target is the second enemy, Goblin.
    QTest::newRow("a recruit strikes")
        << com(evento(QStringLiteral("aliado")),
               [](EventoArena& e) {
                 e.acao = QStringLiteral("atacar");
                 e.quem = 1;
                 e.alvo = 1;
                 e.valor = 3;
                 e.aliados = QStringList{QStringLiteral("tank"), QStringLiteral("batedor")};
               })
        << QStringList{"destaque: Batedor atacou Goblin: -3"}
        << QStringLiteral("golpes -11=1 | tremores 1=1 | popup 1 -3 falha") << QStringLiteral("golpe");
    // Index 5 has no entry in the empty list of allies. The log falls back to "Aliado" and the
    // blow is still counted, under key -15.
    QTest::newRow("a recruit the phase does not know")
        << com(evento(QStringLiteral("aliado")),
               [](EventoArena& e) {
                 e.acao = QStringLiteral("atacar");
                 e.quem = 5;
                 e.alvo = 0;
                 e.valor = 1;
               })
        << QStringList{"destaque: Aliado atacou Golem: -1"}
        << QStringLiteral("golpes -15=1 | tremores 0=1 | popup 0 -1 falha") << QStringLiteral("golpe");
    // A successful GET of the letter's address logs the body on a second line and also keeps it in
    // the scene, from where the stage can show it.
    QTest::newRow("the letter is read")
        << com(evento(QStringLiteral("api"), 1),
               [](EventoArena& e) {
                 e.acao = QStringLiteral("GET ") + urlCarta;
                 e.valor = 200;
                 e.texto = QStringLiteral("{\"remetente\":\"Lira\"}");
               })
        << QStringList{"aviso: 📜 linha 1: GET " + urlCarta + " → 200", "apagada:    {\"remetente\":\"Lira\"}"}
        << QStringLiteral("carta {\"remetente\":\"Lira\"}") << QStringLiteral("dica");
    // The report's body is logged too, marked as "corpo", but the scene does not change.
    QTest::newRow("the report is sent") << com(evento(QStringLiteral("api"), 9),
                                               [](EventoArena& e) {
                                                 e.acao = QStringLiteral("POST ") + urlRelatorio;
                                                 e.valor = 201;
                                                 e.texto = QStringLiteral("{\"derrotados\":3}");
                                               })
                                        << QStringList{"aviso: 📜 linha 9: POST " + urlRelatorio + " → 201",
                                                       "apagada:    corpo: {\"derrotados\":3}"}
                                        << QString() << QStringLiteral("dica");
    // A failed request turns the log line to "falha" and changes the sound. There is no second
    // line, as the event has no text.
    QTest::newRow("nobody answers") << com(evento(QStringLiteral("api"), 2),
                                           [](EventoArena& e) {
                                             e.acao = QStringLiteral("GET https://x.example/");
                                             e.valor = 404;
                                           })
                                    << QStringList{"falha: 📜 linha 2: GET https://x.example/ → 404"}
                                    << QString() << QStringLiteral("erro");
    QTest::newRow("a weapon before the arrival")
        << com(evento(QStringLiteral("preparo"), 2),
               [](EventoArena& e) { e.texto = QStringLiteral("espada"); })
        << QStringList{"aviso: linha 2: equipou espada (antes da chegada, sem gastar turno)"}
        << QStringLiteral("popup -1 ⚔ espada aviso") << QStringLiteral("escudo");
    // The allies already include the newcomer, so its popup goes to the last index: 1, which is
    // key -11.
    QTest::newRow("a recruit joins")
        << com(evento(QStringLiteral("recruta"), 4),
               [](EventoArena& e) {
                 e.acao = QStringLiteral("batedor");
                 e.aliados = QStringList{QStringLiteral("tank"), QStringLiteral("batedor")};
               })
        << QStringList{"ok: linha 4: recrutou Batedor"} << QStringLiteral("popup -11 +1 ok")
        << QStringLiteral("cartucho");
    QTest::newRow("the enemies arrive")
        << evento(QStringLiteral("chegada"), 5)
        << QStringList{"falha: ⚠ linha 5: você olhou o campo, e os inimigos chegaram!"} << QString()
        << QStringLiteral("iniciar");
    QTest::newRow("the battle of a report phase is won")
        << evento(QStringLiteral("vitoriaBatalha"))
        << QStringList{"ok: Batalha vencida! Agora falta o relatório."} << QString()
        << QStringLiteral("acerto");
    // Enemies can target each other: Curandeiro, index 2, makes the gesture and the popup floats
    // over Golem, index 0.
    QTest::newRow("an enemy heals another")
        << com(inimigo(QStringLiteral("curar"), 2, 4), [](EventoArena& e) { e.alvo = 0; })
        << QStringList{"aviso: Curandeiro curou Golem +4"} << QStringLiteral("golpes 2=1 | popup 0 +4 ok")
        << QStringLiteral("cura");
    // A blow that does damage shakes the hero, key -1, and floats the loss over it.
    QTest::newRow("an enemy strikes")
        << inimigo(QStringLiteral("atacar"), 0, 4) << QStringList{"falha: Golem atacou: -4"}
        << QStringLiteral("golpes 0=1 | tremores -1=1 | popup -1 -4 falha") << QStringLiteral("golpe");
    // The same blow as above with a louder look: "!!" after the number and a sound of its own.
    QTest::newRow("a charged blow") << inimigo(QStringLiteral("golpe forte"), 0, 9)
                                    << QStringList{"falha: Golem deu um GOLPE FORTE: -9"}
                                    << QStringLiteral("golpes 0=1 | tremores -1=1 | popup -1 -9!! falha")
                                    << QStringLiteral("golpeForte");
    // With no damage left the hero does not shake, and the popup changes to a shield in another
    // colour. The log still gives the number, -0, with the reason.
    QTest::newRow("the tank takes the whole blow")
        << com(inimigo(QStringLiteral("atacar"), 0, 0), [](EventoArena& e) { e.protegido = true; })
        << QStringList{"falha: Golem atacou: -0 (o tank segurou parte)"}
        << QStringLiteral("golpes 0=1 | popup -1 -0 🛡 destaque") << QStringLiteral("golpe");
    // A blocked blow also leaves the hero still, but it says so in words and sounds like the
    // shield, not like a blow.
    QTest::newRow("the shield blocks")
        << com(inimigo(QStringLiteral("atacar"), 1, 0), [](EventoArena& e) { e.defendeu = true; })
        << QStringList{"destaque: Goblin atacou: bloqueado pelo escudo"}
        << QStringLiteral("golpes 1=1 | popup -1 bloqueou! destaque") << QStringLiteral("escudo");
    QTest::newRow("console.log") << com(evento(QStringLiteral("log"), 3),
                                        [](EventoArena& e) { e.texto = QStringLiteral("oi"); })
                                 << QStringList{"sintaxeTexto: linha 3: console.log → oi"} << QString()
                                 << QStringLiteral("nenhum");
    QTest::newRow("an error with a hint")
        << com(evento(QStringLiteral("erro"), 2),
               [](EventoArena& e) { e.texto = QStringLiteral("SyntaxError: Unexpected token '?'"); })
        << QStringList{"falha: linha 2: SyntaxError: Unexpected token '?'",
                       "aviso:   dica: Você misturou if com o operador ternário. Use um dos dois: heroi.hp "
                       "<= 5 ? "
                       "curar() : atacar(); ou if (heroi.hp <= 5) curar(); else atacar();"}
        << QString() << QStringLiteral("erro");
    // An error that matches no hint gives a single line.
    QTest::newRow("an error without a hint")
        << com(evento(QStringLiteral("erro"), 1),
               [](EventoArena& e) { e.texto = QStringLiteral("RangeError: x"); })
        << QStringList{"falha: linha 1: RangeError: x"} << QString() << QStringLiteral("erro");
    QTest::newRow("parar()") << evento(QStringLiteral("parar"), 7)
                             << QStringList{"textoSuave: linha 7: parar()"} << QString()
                             << QStringLiteral("nenhum");
    QTest::newRow("a victory") << com(evento(QStringLiteral("fim")),
                                      [](EventoArena& e) {
                                        e.resultado = QStringLiteral("vitoria");
                                        e.texto = QStringLiteral("Todos os inimigos foram derrotados!");
                                      })
                               << QStringList{"ok: Todos os inimigos foram derrotados!"} << QString()
                               << QStringLiteral("perfeito");
    // An empty reason still produces a log line, with nothing after the colour.
    QTest::newRow("a defeat without a reason")
        << com(evento(QStringLiteral("fim")), [](EventoArena& e) { e.resultado = QStringLiteral("derrota"); })
        << QStringList{"falha: "} << QString() << QStringLiteral("solucao");
    // An event of an unknown kind is ignored: no log line, no change to the scene and no sound.
    QTest::newRow("an unknown kind") << evento(QStringLiteral("novidade"), 1) << QStringList() << QString()
                                     << QStringLiteral("nenhum");
  }

  void aplicar() {
    // This variable hides the helper evento() for the rest of the function, which therefore cannot
    // build further events with it.
    QFETCH(EventoArena, evento);
    QFETCH(QStringList, registro);
    QFETCH(QString, cena);
    QFETCH(QString, som);
    Cena c;
    const std::vector<Unidade> roster = rosterDeTeste();
    // Each row is applied to a fresh Cena, so a counter of 1 in the expectation means this event
    // raised it. Phase 9 is the context throughout, whatever the event.
    const EfeitoEvento efeito = aplicarEvento(c, evento, ContextoEvento{fase("f9"), roster, codigoDeTeste});
    QCOMPARE(descreverRegistro(c), registro);
    QCOMPARE(descreverCena(c), cena);
    // An absent sound is compared as "nenhum", the word the table uses.
    QCOMPARE(efeito.som ? nome(*efeito.som) : QStringLiteral("nenhum"), som);
    // Only the result of a battle sounds while the playback skips to its end.
    QCOMPARE(efeito.somSempre, evento.t == u"fim");
    // The result is reported by the "fim" event alone, in the rows above.
    QCOMPARE(efeito.fim.has_value(), evento.t == u"fim");
  }

  // A popup with the same text would look unchanged to the stage, so each one gets a higher
  // serial; the shake is a counter for the same reason.
  void popupsIguaisTemSeriaisNovos() {
    Cena c;
    const std::vector<Unidade> roster = rosterDeTeste();
    const ContextoEvento ctx{fase("f9"), roster, codigoDeTeste};
    EventoArena golpe = evento(QStringLiteral("inimigo"));
    golpe.acao = QStringLiteral("atacar");
    golpe.quem = 0;
    golpe.valor = 4;
    aplicarEvento(c, golpe, ctx);
    // Copied before the second blow, which replaces the hero's popup in the map.
    const qint64 primeiro = c.popups.at(chave::heroi).serial;
    aplicarEvento(c, golpe, ctx);
    QCOMPARE(c.popups.at(chave::heroi).texto, QStringLiteral("-4"));
    QVERIFY(c.popups.at(chave::heroi).serial > primeiro);
    QCOMPARE(c.tremores.at(chave::heroi), 2);

    // A cleared state keeps counting serials, so an old popup is never mistaken for a new one.
    c.limpar();
    aplicarEvento(c, golpe, ctx);
    // If the first serial is 1, the second blow took at least 2, so the one after limpar must be 3
    // or more. Starting over at 1 would fail here.
    QVERIFY(c.popups.at(chave::heroi).serial > primeiro + 1);
  }

  // The shield flag is raised by "defender" and cleared by the next enemy blow, even when that
  // blow was blocked.
  void oEscudoCaiNoGolpeSeguinte() {
    Cena c;
    const std::vector<Unidade> roster = rosterDeTeste();
    const ContextoEvento ctx{fase("f5"), roster, codigoDeTeste};
    EventoArena defender = evento(QStringLiteral("acao"), 1);
    defender.acao = QStringLiteral("defender");
    aplicarEvento(c, defender, ctx);
    QVERIFY(c.defendendo);
    EventoArena golpe = evento(QStringLiteral("inimigo"));
    golpe.acao = QStringLiteral("golpe forte");
    golpe.quem = 0;
    golpe.defendeu = true;
    aplicarEvento(c, golpe, ctx);
    QVERIFY(!c.defendendo);
  }

  // Times are in milliseconds, and the fast mode takes 0.4 of the normal time: 950 becomes 380 and
  // 1800 becomes 720.
  void duracao_data() {
    QTest::addColumn<EventoArena>("evento");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("rapido");
    const auto api = [](QString acao, qint64 valor) {
      return com(evento(QStringLiteral("api")), [&](EventoArena& e) {
        e.acao = acao;
        e.valor = valor;
      });
    };
    // The starting event takes no time in either mode, so playback moves straight on to the next
    // one.
    QTest::newRow("inicio") << evento(QStringLiteral("inicio")) << 0 << 0;
    QTest::newRow("ler") << evento(QStringLiteral("ler")) << 420 << 168;
    QTest::newRow("acao") << evento(QStringLiteral("acao")) << 950 << 380;
    QTest::newRow("inimigo") << evento(QStringLiteral("inimigo")) << 850 << 340;
    QTest::newRow("aliado") << evento(QStringLiteral("aliado")) << 750 << 300;
    // The long time needs both the letter's address and status 200. The same GET with 404, or the
    // report, lasts 1000.
    QTest::newRow("the letter read") << api(QStringLiteral("GET ") + urlCarta, 200) << 1800 << 720;
    QTest::newRow("a GET that failed") << api(QStringLiteral("GET ") + urlCarta, 404) << 1000 << 400;
    QTest::newRow("a report sent") << api(QStringLiteral("POST ") + urlRelatorio, 201) << 1000 << 400;
    QTest::newRow("preparo") << evento(QStringLiteral("preparo")) << 750 << 300;
    QTest::newRow("recruta") << evento(QStringLiteral("recruta")) << 750 << 300;
    QTest::newRow("chegada") << evento(QStringLiteral("chegada")) << 1000 << 400;
    QTest::newRow("log") << evento(QStringLiteral("log")) << 450 << 180;
    QTest::newRow("erro") << evento(QStringLiteral("erro")) << 500 << 200;
    QTest::newRow("fim") << evento(QStringLiteral("fim")) << 500 << 200;
  }

  void duracao() {
    QFETCH(EventoArena, evento);
    QFETCH(int, normal);
    QFETCH(int, rapido);
    // The second argument selects the fast mode.
    QCOMPARE(duracaoEvento(evento, false), normal);
    QCOMPARE(duracaoEvento(evento, true), rapido);
  }

  void textoDaLinha_data() {
    QTest::addColumn<qint64>("linha");
    QTest::addColumn<QString>("texto");
    QTest::newRow("before the first") << qint64(0) << QString();
    QTest::newRow("the first") << qint64(1) << QStringLiteral("equipar(\"espada\");");
    QTest::newRow("the empty last") << qint64(3) << QString();
    QTest::newRow("beyond the last") << qint64(4) << QString();
  }

  void textoDaLinha() {
    QFETCH(qint64, linha);
    QFETCH(QString, texto);
    // The leading :: is needed: inside the class the plain name finds this test method, which
    // hides the function under test.
    QCOMPARE(::textoDaLinha(codigoDeTeste, linha), texto);
  }

  // With no event yet the stage shows the phase as it starts: hero and enemy at full hit points
  // and no banner.
  void palcoAntesDaBatalha() {
    Cenario c{fase("f1")};
    c.roster = c.f.inimigos;
    const ConteudoPalco p = c.montar();
    QCOMPARE(p.legenda, QStringLiteral("FASE 1 · PRIMEIRO GOLPE"));
    QCOMPARE(descreverLutadores(p.grupo), QStringList{"-1 Guerreiro 170 1 10/10"});
    QCOMPARE(descreverLutadores(p.inimigos), QStringList{"0 Goblin 165 1 3/3"});
    QCOMPARE(p.inimigos.front().direcao, -1);
    QVERIFY(p.inimigosVisiveis);
    QVERIFY(!p.faixa);
  }

  // The first enemy with hit points left is in front, at size 165 and opacity 1. Those behind it
  // wait at 120 and 0.45. The fallen are also 120 but keep opacity 1 here, because the fade after
  // a fall is done by the fighter on the stage.
  void palcoEmOndas_data() {
    QTest::addColumn<QList<qint64>>("hp");
    QTest::addColumn<QStringList>("inimigos");
    QTest::newRow("the first in front, the others waiting")
        << QList<qint64>{2, 4, 4}
        << QStringList{"0 Goblin 165 1 2/2", "1 Goblin guerreiro 120 0.45 4/4",
                       "2 Goblin arqueiro 120 0.45 4/4"};
    QTest::newRow("the next one takes the place of the fallen")
        << QList<qint64>{0, 4, 4}
        << QStringList{"0 Goblin 120 1 0/2", "1 Goblin guerreiro 165 1 4/4",
                       "2 Goblin arqueiro 120 0.45 4/4"};
    // With nobody standing there is no front, so no enemy gets the larger size.
    QTest::newRow("all fallen") << QList<qint64>{0, 0, 0}
                                << QStringList{"0 Goblin 120 1 0/2", "1 Goblin guerreiro 120 1 0/4",
                                               "2 Goblin arqueiro 120 1 0/4"};
    // The phase has three enemies but the event gives two values; the third enemy is left out, not
    // drawn with invented hit points.
    QTest::newRow("fewer hit points than enemies")
        << QList<qint64>{2, 4} << QStringList{"0 Goblin 165 1 2/2", "1 Goblin guerreiro 120 0.45 4/4"};
  }

  void palcoEmOndas() {
    QFETCH(QList<qint64>, hp);
    QFETCH(QStringList, inimigos);
    Cenario c{fase("f3"), 2};
    c.roster = c.f.inimigos;
    EventoArena e = evento(QStringLiteral("acao"), 1);
    // Below the hero's maximum of 20, to show that the current value comes from the event and the
    // maximum does not.
    e.heroi = 18;
    e.hpInimigos.assign(hp.begin(), hp.end());
    c.atual = e;
    QCOMPARE(descreverLutadores(c.montar().inimigos), inimigos);
    // The wave's state does not touch the hero's group: this expectation is the same for each row.
    QCOMPARE(descreverLutadores(c.montar().grupo), QStringList{"-1 Guerreiro 170 1 18/20"});
  }

  // Three moments of a phase whose enemies come later: before any event, with the letter read, and
  // after the arrival. The same Cenario goes through them in this order.
  void chegadaELetra() {
    Cenario c{fase("f7"), 6};
    c.roster = {golem(12, 2)};
    ConteudoPalco p = c.montar();
    QVERIFY(!p.inimigosVisiveis);
    QVERIFY(!p.carta);
    QVERIFY(p.inimigos.empty());

    EventoArena a = evento(QStringLiteral("api"), 1);
    a.chegou = false;
    a.heroi = 10;
    a.hpInimigos = {12};
    c.atual = a;
    // The letter is passed on as raw text; montarPalco does not need it to be complete.
    c.cena.cartaLida = QStringLiteral("{}");
    p = c.montar();
    QVERIFY(!p.inimigosVisiveis);
    QCOMPARE(p.carta, std::optional<QString>(QStringLiteral("{}")));

    // The scenario holds a copy of the event, so the changed one has to be assigned again. The
    // letter is still in the scene, and yet the card goes away once the enemies have arrived.
    a.chegou = true;
    a.arma = QStringLiteral("martelo");
    c.atual = a;
    p = c.montar();
    QVERIFY(p.inimigosVisiveis);
    QVERIFY(!p.carta);
    QCOMPARE(descreverLutadores(p.inimigos), QStringList{"0 Golem 165 1 12/12"});
    // The hero is last in its group, hence back(). The weapon in use is added to the name.
    QCOMPARE(p.grupo.back().nome, QStringLiteral("Guerreiro ⚔ martelo"));
  }

  void grupoComAliados() {
    Cenario c{fase("f9"), 8};
    c.roster = rosterDeTeste();
    EventoArena e = evento(QStringLiteral("recruta"), 3);
    e.heroi = 12;
    // "mago" is not a recruit the stage knows. It is skipped, but its index stays taken:
    // "arqueiro" keeps index 2 and so key -12, not -11. Renumbering would send its blows to the
    // wrong fighter.
    e.aliados = QStringList{QStringLiteral("tank"), QStringLiteral("mago"), QStringLiteral("arqueiro")};
    e.hpInimigos = {10, 6, 6};
    c.atual = e;
    // Counters go in by key and are read below by position in the group: key -12 is at position 1,
    // since the unknown recruit left no gap in the list.
    c.cena.golpes[chave::recruta(2)] = 3;
    c.cena.golpes[chave::heroi] = 1;
    c.cena.tremores[chave::recruta(2)] = 4;
    const ConteudoPalco p = c.montar();
    QCOMPARE(descreverLutadores(p.grupo),
             (QStringList{"-10 Tank 125 1 -", "-12 Arqueiro 125 1 -", "-1 Guerreiro 170 1 12/12"}));
    QCOMPARE(p.grupo[1].golpes, 3);
    // Recruits have no hit animation.
    QCOMPARE(p.grupo[1].tremores, 0);
    QCOMPARE(p.grupo[2].golpes, 1);

    // A phase with a healer puts her before the hero, at size 130 and without hit points.
    Cenario curandeira{fase("f4"), 3};
    curandeira.roster = curandeira.f.inimigos;
    QCOMPARE(descreverLutadores(curandeira.montar().grupo),
             (QStringList{"-2 Curandeira 130 1 -", "-1 Guerreiro 170 1 10/10"}));
  }

  // The next phase is offered after a victory only, and only if there is one: position 9 is the
  // last of ten.
  void faixa_data() {
    QTest::addColumn<qsizetype>("posicao");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<bool>("proxima");
    QTest::newRow("a victory below the last phase") << qsizetype(0) << QStringLiteral("vitoria") << true;
    QTest::newRow("a victory in the last phase") << qsizetype(9) << QStringLiteral("vitoria") << false;
    QTest::newRow("a defeat") << qsizetype(0) << QStringLiteral("derrota") << false;
    QTest::newRow("an error") << qsizetype(3) << QStringLiteral("erro") << false;
  }

  void faixa() {
    QFETCH(qsizetype, posicao);
    QFETCH(QString, resultado);
    QFETCH(bool, proxima);
    Cenario c{fases()[static_cast<size_t>(posicao)], posicao};
    EventoArena fim = evento(QStringLiteral("fim"));
    fim.resultado = resultado;
    fim.texto = QStringLiteral("motivo");
    c.atual = fim;
    c.modo = Modo::rodando;
    // The final event alone brings no banner. While the mode is still "rodando" the playback has
    // not finished showing it, so the banner waits for "terminado".
    QVERIFY(!c.montar().faixa);
    c.modo = Modo::terminado;
    const auto f = c.montar().faixa;
    // Checked before the lines below dereference it.
    QVERIFY(f);
    QCOMPARE(f->resultado, resultado);
    QCOMPARE(f->texto, QStringLiteral("motivo"));
    QCOMPARE(f->proxima, proxima);
  }

  // lerCarta has to return a card for any text. What cannot be read falls back to the sender
  // "Carta" with no message and no enemies.
  void carta_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<ConteudoCarta>("carta");
    QTest::newRow("not JSON") << QStringLiteral("nada disso")
                              << ConteudoCarta{QStringLiteral("Carta"), {}, {}};
    // Valid JSON, but not an object, so it is treated like text that is not JSON.
    QTest::newRow("an array") << QStringLiteral("[1, 2]") << ConteudoCarta{QStringLiteral("Carta"), {}, {}};
    // Each enemy becomes one line made of its type and hit points, in the letter's order.
    QTest::newRow("the phase's letter")
        << QStringLiteral(R"({"remetente":"Lira, a mensageira","mensagem":"Contei cinco.",)"
                          R"("inimigos":[{"tipo":"golem","hp":3},{"tipo":"goblin","hp":12}]})")
        << ConteudoCarta{QStringLiteral("Lira, a mensageira"), QStringLiteral("Contei cinco."),
                         QStringList{QStringLiteral("golem · hp 3"), QStringLiteral("goblin · hp 12")}};
    // A sender that is a number falls back to "Carta". The enemies still give one line per entry:
    // a missing type leaves its place empty, 2.5 is not rounded, and "x", which is not an object,
    // yields a line with both places empty.
    QTest::newRow("odd fields") << QStringLiteral(R"({"remetente":7,"inimigos":[{"hp":2.5},"x"]})")
                                << ConteudoCarta{
                                       QStringLiteral("Carta"),
                                       {},
                                       QStringList{QStringLiteral(" · hp 2.5"), QStringLiteral(" · hp ")}};
  }

  void carta() {
    QFETCH(QString, json);
    QFETCH(ConteudoCarta, carta);
    // Compares the whole card at once: sender, message and lines.
    QCOMPARE(lerCarta(json), carta);
  }
};

// Defines a main function, as the stage's tests do, so the two sources have to be built as
// separate programs.
QTEST_MAIN(TesteReproducao)
#include "teste_reproducao.moc"
