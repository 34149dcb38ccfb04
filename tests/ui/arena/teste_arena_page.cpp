/*
 * Plays the arena as a learner would, clicking its widgets, then checks the screen, the battle
 * state and what the controller stored. Most tests build a TelaArena, mount it with a list of won
 * phases, write a program, fight, and either follow the playback or skip to its end. The wins
 * given at mounting decide which phase opens, so the later positions and texts depend on them.
 * Results that arrive through the event loop are awaited with QTRY macros, while plain comparisons
 * check what must already hold when a call returns. Sounds are read from the environment's
 * recorded output, usually cleared just before the action under test.
 */
#include "atualizacao/estado_atualizacao.h"
#include "data/banco.h"
#include "descricao_arena.h"
#include "tela_arena.h"
#include "ui/arena/codigo_ao_vivo.h"
#include "ui/arena/faixa_final.h"
#include "ui/arena/painel_missao.h"
#include "ui/arena/palco.h"
#include "ui/arena/registro_batalha.h"
#include "ui/boot/sons_ouvidos.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/inicio_page.h"
#include "ui/treino/treino_page.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>

namespace {

const QString vitoriaF1 = QStringLiteral("while (inimigo) {\n  atacar();\n}\n");

// Phase 7's letter read first, then the field: the GET is the second event.
const QString leituraDaCarta =
    QStringLiteral("const resposta = await fetch(\"https://correio.reino-de-lumora.example/carta\");\n"
                   "const carta = await resposta.json();\n"
                   "equipar(carta.inimigos[0].tipo === \"golem\" ? \"martelo\" : \"espada\");\n"
                   "while (inimigo) {\n  atacar();\n}\n");

// Index of the first event of type `t`, or -1 when the battle has none. A battle must already
// exist, since it is dereferenced at once.
qsizetype indiceDo(const EstadoArena& e, const QString& t) {
  const auto& eventos = e.batalha()->eventos;
  for (size_t i = 0; i < eventos.size(); ++i)
    if (eventos[i].t == t)
      return static_cast<qsizetype>(i);
  return -1;
}

} // namespace

// The arena screen driven through its widgets: the phase list and its unlock rule, the code kept
// per phase, the checks before a fight, the playback's pause, speed and skip, the result band,
// and leaving the screen while something is still under way.
class TesteArenaPage : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // In these rows the open phases number the wins plus one, held to ten: 0 wins give 1, 2 give 3,
  // 10 give 10.
  void abreNaPrimeiraNaoVencida_data() {
    QTest::addColumn<QStringList>("vencidas");
    QTest::addColumn<qsizetype>("aberta");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<qsizetype>("liberadas");
    QTest::newRow("none won") << QStringList() << qsizetype(0) << QStringLiteral("0/10") << qsizetype(1);
    QTest::newRow("two won") << primeirasFases(2) << qsizetype(2) << QStringLiteral("2/10") << qsizetype(3);
    // With nothing left to win, the arena opens on the last phase, position 9.
    QTest::newRow("all won") << primeirasFases(10) << qsizetype(9) << QStringLiteral("10/10")
                             << qsizetype(10);
    // The first phase not won decides where the arena opens, not the number of wins: two wins, yet
    // position 1.
    QTest::newRow("a gap: f3 without f2") << QStringList{QStringLiteral("f1"), QStringLiteral("f3")}
                                          << qsizetype(1) << QStringLiteral("2/10") << qsizetype(3);
    // Only f1 is in the catalogue, so three stored ids count as one win and open two phases.
    QTest::newRow("ids outside the catalogue do not count")
        << QStringList{QStringLiteral("f1"), QStringLiteral("f99"), QStringLiteral("treino")} << qsizetype(1)
        << QStringLiteral("1/10") << qsizetype(2);
  }

  void abreNaPrimeiraNaoVencida() {
    QFETCH(QStringList, vencidas);
    QFETCH(qsizetype, aberta);
    QFETCH(QString, contador);
    QFETCH(qsizetype, liberadas);
    TelaArena t;
    t.montar(vencidas);
    QCOMPARE(t.estado().posicao(), aberta);
    QCOMPARE(t.estado().codigo().texto(), fases()[static_cast<size_t>(aberta)].codigoInicial);
    QCOMPARE(t.pagina->lista()->contador()->text(), contador);
    QCOMPARE(t.pagina->painelMissao()->nome()->text(), fases()[static_cast<size_t>(aberta)].nome);
    qsizetype abertas = 0;
    for (qsizetype i = 0; i < 10; ++i) {
      LinhaFase* l = t.pagina->lista()->linha(i);
      // The bool adds 1 for an unlocked row and 0 for a locked one.
      abertas += l->liberada();
      QCOMPARE(l->aberta(), i == aberta);
      QCOMPARE(l->vencida(), vencidas.contains(fases()[static_cast<size_t>(i)].id));
      // The star comes first: a won phase shows it whether or not it is also unlocked.
      QCOMPARE(l->icone(), l->vencida()    ? QStringLiteral("star")
                           : l->liberada() ? QStringLiteral("sports_martial_arts")
                                           : QStringLiteral("lock_outline"));
    }
    QCOMPARE(abertas, liberadas);
  }

  // With only f1 won the arena opens on phase 2, so row 3, the fourth phase, is still locked.
  // Clicking it must change neither the phase nor the typed code, and must make no sound.
  void faseBloqueadaNaoResponde() {
    TelaArena t;
    t.montar({QStringLiteral("f1")});
    t.escrever(QStringLiteral("atacar();\n"));
    t.amb.limparSom();
    t.clicarFase(3);
    // Gives a late reaction time to show up before its absence is checked.
    QTest::qWait(100);
    QCOMPARE(t.estado().posicao(), 1);
    QCOMPARE(t.estado().codigo().texto(), QStringLiteral("atacar();\n"));
    QCOMPARE(t.amb.somTocado(), QStringLiteral("nenhum"));

    // The same click on an open row does answer, which proves that the silence above came from the
    // lock and not from a click that missed.
    t.clicarFase(0);
    QCOMPARE(t.estado().posicao(), 0);
    QCOMPARE(t.amb.somTocado(), QStringLiteral("clique"));
  }

  // Phases 1 to 3 are open here, so the test can leave phase 2 for phase 3 and find its edited
  // code again on return.
  void codigoGuardadoPorFase() {
    TelaArena t;
    t.montar(primeirasFases(2));
    t.clicarFase(1);
    t.escrever(QStringLiteral("while (inimigo.hp > 0) {\n  atacar();\n}\n"));
    t.clicarFase(2);
    QCOMPARE(t.estado().codigo().texto(), fases()[2].codigoInicial);
    t.clicarFase(1);
    QCOMPARE(t.estado().codigo().texto(), QStringLiteral("while (inimigo.hp > 0) {\n  atacar();\n}\n"));

    // Leaving the screen forgets it: a new visit starts from the starter code.
    t.janela->voltar();
    // The depth falls from 2 to 1 once the arena has left the stack; only then is the second visit
    // opened, on the same controller.
    QTRY_VERIFY(t.janela->profundidade() == 1);
    auto* outra = abrirArena(t.janela.get(), t.c());
    outra->estado().abrirFase(1);
    QCOMPARE(outra->estado().codigo().texto(), fases()[1].codigoInicial);
  }

  // The text need not be a valid program: restoring replaces whatever the editor holds with the
  // phase's starter code.
  void restaurarCodigo() {
    TelaArena t;
    t.montar();
    t.escrever(QStringLiteral("qualquer coisa"));
    QTest::mouseClick(t.codigo().restaurar(), Qt::LeftButton);
    QCOMPARE(t.estado().codigo().texto(), fases()[0].codigoInicial);
  }

  // The hint and its button take turns: showing one hides the other. Changing phase puts the
  // button back, so a hint opened in one phase is not already showing in the next.
  void dica() {
    TelaArena t;
    t.montar({QStringLiteral("f1")});
    PainelMissao& missao = *t.pagina->painelMissao();
    QVERIFY(missao.verDica()->isVisible());
    QVERIFY(!missao.dica()->isVisible());
    t.amb.limparSom();
    QTest::mouseClick(missao.verDica(), Qt::LeftButton);
    QVERIFY(missao.dica()->isVisible());
    QVERIFY(!missao.verDica()->isVisible());
    QCOMPARE(missao.dica()->texto(), QStringLiteral("💡 ") + fases()[1].dica);
    QCOMPARE(t.amb.somTocado(), QStringLiteral("dica"));
    t.clicarFase(0);
    QVERIFY(missao.verDica()->isVisible());
    QCOMPARE(missao.comandos().size(), qsizetype(fases()[0].comandos.size()));
  }

  // Runs with the real diagnostics, because errors found in the code are what must stop the fight
  // here. No battle may exist afterwards and the mode must stay on editing.
  void errosBloqueiamALuta() {
    TelaArena t;
    t.montar({}, AmbienteTreino::Diagnosticos::reais);
    // Four bad lines, one more than the log reports: three errors with a hint each, plus the
    // closing message, make 3 × 2 + 1 = 7 lines.
    const QString linha = QStringLiteral("if (heroi.hp <= 5) ? curar() : atacar();\n");
    t.escrever(linha + linha + linha + linha);
    t.amb.limparSom();
    t.lutar();
    const QString dica =
        QStringLiteral("aviso:   dica: Você misturou if com o operador ternário. Use um dos dois: "
                       "heroi.hp <= 5 ? curar() : atacar(); ou if (heroi.hp <= 5) curar(); else "
                       "atacar();");
    const QStringList linhas = descreverRegistro(t.estado().cena());
    QCOMPARE(linhas.size(), 7);
    // Each of the first three errors (several may share a line) with the hint for its line.
    const QRegularExpression erro(QStringLiteral("^falha: ✖ linha [1-4]: \\S"));
    for (int i = 0; i < 3; ++i) {
      QVERIFY2(erro.match(linhas[2 * i]).hasMatch(), qPrintable(linhas[2 * i]));
      QCOMPARE(linhas[2 * i + 1], dica);
    }
    QCOMPARE(
        linhas[6],
        QStringLiteral("falha: O código tem erro: a batalha nem começou. Corrija o que está sublinhado."));
    QCOMPARE(t.pagina->painelMissao()->registro()->linhas().size(), 7);
    QCOMPARE(t.estado().modo(), Modo::editando);
    QVERIFY(!t.estado().batalha());
    // The error sound is awaited first, so the start sound that must not be heard has had its
    // chance to arrive before it is counted.
    QTRY_COMPARE(vezesOuvido(*t.amb.saida, Som::erro), 1);
    QCOMPARE(vezesOuvido(*t.amb.saida, Som::iniciar), 0);
  }

  // The game's commands and objects are not declared in the learner's code, so the real
  // diagnostics have to know them already.
  void comandosDoJogoNaoSaoErros() {
    TelaArena t;
    t.montar({}, AmbienteTreino::Diagnosticos::reais);
    const QString codigo = QStringLiteral("atacar();\nif (inimigo && heroi.hp > 0) atacr();\n");
    t.escrever(codigo);
    // Diagnostics reach the state some time after the text changes, so the test polls for them,
    // with a long limit for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!t.estado().codigo().diagnosticos().isEmpty(), 60000);
    // Only the misspelt command is unknown; the game's own names are not.
    const QList<Diagnostico> d = t.estado().codigo().diagnosticos();
    QCOMPARE(d.size(), 1);
    // The range is half open, from inicio up to but not including fim, so the difference is its
    // length: five characters for "atacr".
    QCOMPARE(codigo.mid(d[0].inicio, d[0].fim - d[0].inicio), QStringLiteral("atacr"));

    // The starter code replaces the misspelt one and the fight must now begin, which shows that
    // the old diagnostics do not hold it back.
    t.escrever(fases()[0].codigoInicial);
    t.lutar();
    QVERIFY(t.estado().batalha());
  }

  // Phase 2 allows atacar() once in the code. Two real calls break that rule whether or not the
  // commented one is counted, and the single warning takes the place of a battle.
  void restricaoBloqueiaALuta() {
    TelaArena t;
    t.montar({QStringLiteral("f1")});
    t.escrever(QStringLiteral("// atacar();\natacar();\natacar();\n"));
    t.lutar();
    QCOMPARE(descreverRegistro(t.estado().cena()),
             QStringList{"aviso: ⚠ Use um laço: atacar() só pode aparecer uma vez no código."});
    QVERIFY(!t.estado().batalha());
  }

  // Records the playback through the state's change signal, then compares the waits with the
  // durations expected at normal and at fast speed. The listener is connected before the fight, or
  // the opening step would be missed.
  void reproducao() {
    TelaArena t;
    t.montar();
    t.escrever(vitoriaF1);
    PainelCodigo& codigo = t.codigo();
    // Every step of the playback as it happens: the event shown and the wait scheduled after it.
    // The first blow pauses the playback at once, however busy the machine is.
    struct Passo {
      // Empty while the battle has started but no event has been played yet.
      QString t;
      // Has no value when no step is scheduled, as during a pause.
      std::optional<int> espera;
      bool rapido;
    };
    std::vector<Passo> passos;
    bool pausou = false;
    connect(&t.estado(), &EstadoArena::mudou, this, [&] {
      const EventoArena* e = t.estado().eventoAtual();
      // The signal also fires while there is no battle, and those changes are not playback steps.
      if (!t.estado().batalha())
        return;
      // Stored before the pause below, so the blow's entry keeps the wait it was given, 950, and
      // not the empty one that a pause leaves.
      passos.push_back({e ? e->t : QString(), t.estado().passoPendente(), t.estado().rapido()});
      if (e && e->t == u"acao" && !pausou) {
        // Set before pausing: if the pause fires this signal again, the nested call must not
        // toggle it back.
        pausou = true;
        t.estado().alternarPausa();
      }
    });
    t.lutar();
    QCOMPARE(passos.front().t, QString());
    QCOMPARE(passos.front().espera, std::optional<int>(esperaInicial));
    QCOMPARE(descreverRegistro(t.estado().cena()).front(), QStringLiteral("terminal: ▶ A batalha começou!"));
    QCOMPARE(codigo.titulo()->text(), QStringLiteral("EXECUTANDO"));
    QVERIFY(codigo.aoVivo()->isVisible());
    QVERIFY(!codigo.editor()->isVisible());

    // The first blow: the header names its line and the live view lights it.
    QTRY_VERIFY_WITH_TIMEOUT(t.estado().pausado(), 10000);
    QCOMPARE(t.estado().eventoAtual()->t, QStringLiteral("acao"));
    QCOMPARE(codigo.linha()->text(), QStringLiteral("linha 2"));
    QVERIFY(codigo.linha()->isVisible());
    QCOMPARE(codigo.aoVivo()->linhaAcesa(), 2);
    QVERIFY(!codigo.aoVivo()->erro());
    // Takes the first entry for a blow, the one recorded before the pause cleared its wait.
    const auto golpe =
        std::find_if(passos.begin(), passos.end(), [](const Passo& p) { return p.t == u"acao"; });
    QCOMPARE(golpe->espera, std::optional<int>(950));
    QVERIFY(!t.estado().passoPendente());

    // The speed is read when each step is scheduled: after a flip while paused, the resumed wait
    // of the blow and every later one are at "2,5x".
    QTest::mouseClick(codigo.velocidade(), Qt::LeftButton);
    QCOMPARE(codigo.velocidade()->text(), QStringLiteral("2,5x"));
    // Entries from this index on were recorded after the speed change; the earlier ones ran at
    // normal speed and must not be judged by the fast durations.
    const size_t antes = passos.size();
    QTest::mouseClick(codigo.continuar(), Qt::LeftButton);
    QCOMPARE(t.estado().passoPendente(), std::optional<int>(duracaoEvento(*t.estado().eventoAtual(), true)));
    QTRY_COMPARE_WITH_TIMEOUT(t.estado().modo(), Modo::terminado, 20000);
    // Stops one short of the end, because the last step finishes the playback and has no wait to
    // compare.
    for (size_t i = antes; i + 1 < passos.size(); ++i) {
      const auto& eventos = t.estado().batalha()->eventos;
      // A step keeps only its event's type, so it is compared with the first event of that type.
      // This holds as long as events of one type last equally long in this battle.
      const auto evento = std::find_if(eventos.begin(), eventos.end(),
                                       [&](const EventoArena& e) { return e.t == passos[i].t; });
      QVERIFY(passos[i].rapido);
      QCOMPARE(passos[i].espera, std::optional<int>(duracaoEvento(*evento, true)));
    }
    QVERIFY(!codigo.pausar()->isVisible());
    QVERIFY(!codigo.pular()->isVisible());
    QVERIFY(codigo.editar()->isVisible());
    FaixaFinal* faixa = t.pagina->palco()->faixa();
    QVERIFY(faixa->isVisible());
    QCOMPARE(faixa->titulo(), QStringLiteral("VITÓRIA!"));

    // Going back to edit clears the battle log but keeps the learner's program.
    QTest::mouseClick(faixa->editar(), Qt::LeftButton);
    QCOMPARE(t.estado().modo(), Modo::editando);
    QVERIFY(!faixa->isVisible());
    QVERIFY(codigo.editor()->isVisible());
    QCOMPARE(codigo.titulo()->text(), QStringLiteral("SEU CÓDIGO"));
    QVERIFY(t.estado().cena().registro.empty());
    QCOMPARE(t.estado().codigo().texto(), vitoriaF1);
  }

  // Skipping must leave the same state as watching to the end: last event reached, nothing
  // scheduled, victory stored. The seven log lines are the opening line plus the six listed below.
  void pularParaOFim() {
    TelaArena t;
    t.montar();
    t.escrever(vitoriaF1);
    t.amb.limparSom();
    t.lutar();
    QTest::mouseClick(t.codigo().pular(), Qt::LeftButton);
    const EstadoArena& e = t.estado();
    QCOMPARE(e.indiceEvento(), qsizetype(e.batalha()->eventos.size()) - 1);
    QCOMPARE(e.modo(), Modo::terminado);
    QVERIFY(!e.passoPendente());
    // Every event left its line: three blows, two answers, the result.
    QCOMPARE(descreverRegistro(e.cena()).size(), 7);
    QCOMPARE(t.c().fasesVencidas(), QStringList{QStringLiteral("f1")});
    // A second connection reads the database file itself, so the victory is proved to be stored
    // and not merely held by the controller.
    Banco banco;
    banco.abrir(t.amb.arquivo());
    QCOMPARE(banco.lerConfig(QStringLiteral("arena_vencidas")), std::optional<QString>(QStringLiteral("f1")));
    // The victory sound is awaited first; the blows and typing that were skipped over must have
    // stayed silent.
    QTRY_COMPARE(vezesOuvido(*t.amb.saida, Som::perfeito), 1);
    QCOMPARE(vezesOuvido(*t.amb.saida, Som::golpe), 0);
    QCOMPARE(vezesOuvido(*t.amb.saida, Som::tecla), 0);
    QVERIFY(t.pagina->lista()->linha(1)->liberada());
    QCOMPARE(t.pagina->lista()->contador()->text(), QStringLiteral("1/10"));
  }

  // A resumed event gets its whole wait again, not what was left of it. The letter waits 1800 ms
  // and is paused after about 600; continuing with the remainder would move on after about 1200,
  // well under the 1750 required at the end.
  void pausaRecomecaAEspera() {
    TelaArena t;
    t.montar(primeirasFases(6));
    QCOMPARE(t.estado().posicao(), 6);
    t.escrever(leituraDaCarta);
    t.lutar();
    const qsizetype carta = indiceDo(t.estado(), QStringLiteral("api"));
    QCOMPARE(carta, 1);
    QTRY_COMPARE_WITH_TIMEOUT(t.estado().indiceEvento(), carta, 5000);
    QCOMPARE(t.estado().passoPendente(), std::optional<int>(1800));
    QVERIFY(t.pagina->palco()->carta());

    QTest::qWait(600);
    QTest::mouseClick(t.codigo().pausar(), Qt::LeftButton);
    QVERIFY(t.estado().pausado());
    QVERIFY(!t.estado().passoPendente());
    QVERIFY(t.codigo().continuar()->isVisible());
    QVERIFY(!t.codigo().pausar()->isVisible());
    // Together with the 600 ms before the pause this passes 1800, so a pause that failed to stop
    // the timer would have moved to the next event.
    QTest::qWait(1500);
    QCOMPARE(t.estado().indiceEvento(), carta);

    QTest::mouseClick(t.codigo().continuar(), Qt::LeftButton);
    // The clock starts just after the click has scheduled the step, so it can read slightly under
    // 1800; the check allows 50 ms for that.
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(t.estado().passoPendente(), std::optional<int>(1800));
    QTRY_VERIFY_WITH_TIMEOUT(t.estado().indiceEvento() > carta, 5000);
    QVERIFY2(relogio.elapsed() >= 1750, qPrintable(QString::number(relogio.elapsed())));
  }

  // With ten wins the arena opens on the last phase, where a victory has nowhere further to go.
  void proximaFase_data() {
    QTest::addColumn<qsizetype>("vencidas");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<bool>("proxima");
    QTest::newRow("below the last phase") << qsizetype(0) << vitoriaF1 << true;
    QTest::newRow("the last phase") << qsizetype(10) << programaVencedor(QStringLiteral("f10")) << false;
  }

  void proximaFase() {
    QFETCH(qsizetype, vencidas);
    QFETCH(QString, programa);
    QFETCH(bool, proxima);
    // An empty program would lose, and the failure would then point at the band instead of at the
    // missing program.
    QVERIFY(!programa.isEmpty());
    TelaArena t;
    t.montar(primeirasFases(vencidas));
    // Read before the fight, so that the step to the next phase is measured from where this one
    // was played.
    const qsizetype posicao = t.estado().posicao();
    // Qt reports a focus widget only for the active window, so the focus check below depends on
    // this.
    t.janela->activateWindow();
    QTRY_VERIFY(t.janela->isActiveWindow());
    t.escrever(programa);
    t.lutar();
    QTest::mouseClick(t.codigo().pular(), Qt::LeftButton);
    FaixaFinal* faixa = t.pagina->palco()->faixa();
    QCOMPARE(faixa->titulo(), QStringLiteral("VITÓRIA!"));
    QCOMPARE(faixa->proxima()->isVisible(), proxima);
    // The band takes the keys: its way on, or back to the code after the last phase.
    QCOMPARE(QApplication::focusWidget(),
             proxima ? static_cast<QWidget*>(faixa->proxima()) : faixa->editar());
    if (!proxima)
      return;
    // The key goes to whatever holds the focus, so the band is operated by keyboard alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(t.estado().posicao(), posicao + 1);
    QCOMPARE(t.estado().modo(), Modo::editando);
    QVERIFY(!faixa->isVisible());
  }

  void faixaDoResultado_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("defeat") << fases()[0].codigoInicial << QStringLiteral("DERROTA")
                            << QStringLiteral("O código terminou com 1 inimigo(s) de pé.");
    QTest::newRow("error") << QStringLiteral("atacar();\natacr();\n") << QStringLiteral("ERRO NO CÓDIGO")
                           << QStringLiteral("O código parou com um erro.");
  }

  // Both outcomes leave the next button hidden and store no victory; they differ in the band's
  // title and text.
  void faixaDoResultado() {
    QFETCH(QString, programa);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    TelaArena t;
    t.montar();
    t.escrever(programa);
    t.lutar();
    QTest::mouseClick(t.codigo().pular(), Qt::LeftButton);
    FaixaFinal* faixa = t.pagina->palco()->faixa();
    QCOMPARE(faixa->titulo(), titulo);
    QCOMPARE(faixa->rotuloTexto()->text(), texto);
    QVERIFY(!faixa->proxima()->isVisible());
    QVERIFY(t.c().fasesVencidas().isEmpty());
    if (titulo == u"ERRO NO CÓDIGO") {
      // The error's line stays lit in the error colour, with its hint in the log.
      const qsizetype erro = indiceDo(t.estado(), QStringLiteral("erro"));
      QCOMPARE(t.estado().batalha()->eventos[static_cast<size_t>(erro)].linha, 2);
      QVERIFY(descreverRegistro(t.estado().cena())
                  .contains(QStringLiteral(
                      "aviso:   dica: atacr não existe. Confira a digitação: os comandos desta "
                      "fase estão na lista de comandos.")));
    }
  }

  // Changes phase while the fight is still being checked. The program belongs to phase 2, so a
  // late result would show up as a battle or as f2 among the wins.
  void trocarDeFaseDescartaALuta() {
    TelaArena t;
    t.montar({QStringLiteral("f1")});
    t.escrever(QStringLiteral("while (inimigo) {\n  atacar();\n}\n"));
    QTest::mouseClick(t.codigo().lutar(), Qt::LeftButton);
    // Checked without waiting: the click itself must put the screen in this state, before any
    // result can come back.
    QVERIFY(t.estado().verificando());
    QVERIFY(t.codigo().lutar()->girando());
    QVERIFY(!t.codigo().lutar()->isEnabled());
    t.clicarFase(0);
    QVERIFY(!t.estado().verificando());
    QVERIFY(t.codigo().lutar()->isEnabled());
    // Leaves time for the abandoned check to finish and, were it still connected, to start its
    // battle in the newly opened phase.
    QTest::qWait(3000);
    QCOMPARE(t.estado().posicao(), 0);
    QVERIFY(!t.estado().batalha());
    QCOMPARE(t.c().fasesVencidas(), QStringList{QStringLiteral("f1")});
  }

  void sairDuranteALutaEAReproducao_data() {
    QTest::addColumn<bool>("reproduzindo");
    QTest::newRow("while the battle runs") << false;
    QTest::newRow("while it is played back") << true;
  }

  // Leaves the arena either right after the click or once the playback has begun; in both cases
  // the rest of the battle must have no effect.
  void sairDuranteALutaEAReproducao() {
    QFETCH(bool, reproduzindo);
    TelaArena t;
    t.montar();
    t.escrever(vitoriaF1);
    QTest::mouseClick(t.codigo().lutar(), Qt::LeftButton);
    if (reproduzindo)
      QTRY_VERIFY_WITH_TIMEOUT(t.estado().modo() == Modo::rodando, 60000);
    // Becomes null when the page is destroyed, which is how the test knows that it has really
    // gone.
    QPointer<ArenaPage> pagina = t.pagina;
    QTest::mouseClick(t.pagina->lista()->voltar(), Qt::LeftButton);
    QTRY_VERIFY(!pagina);
    // Cleared only after the page is gone, so sounds made by the fight's start or the back button
    // are not mistaken for late ones.
    t.amb.limparSom();
    QTest::qWait(4000);
    // Nothing of the battle reached the controller: no victory, no sound.
    QVERIFY(t.c().fasesVencidas().isEmpty());
    QCOMPARE(t.amb.somTocado(), QStringLiteral("nenhum"));
  }

  // Escape leaves the editor, and a second Escape goes back, as on every screen.
  void escapeDuasVezesVolta() {
    TelaArena t;
    t.montar();
    CodeEditor* editor = t.codigo().editor();
    t.janela->activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(editor->hasFocus());
    // Two screens are stacked: the one beneath and the arena.
    QCOMPARE(t.janela->profundidade(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(t.janela->profundidade(), 2);
    // The focus widget is asked for again, because the first Escape moved the focus out of the
    // editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(t.janela->profundidade(), 1);
  }

  // Enters the arena from the home page and returns to that same page. The window is declared
  // last, so it is destroyed before the controller and the update state that its page was built
  // on.
  void entradaNoInicio() {
    AmbienteTreino amb;
    amb.criar({});
    QVERIFY(!amb.iniciar());
    ConfiguracaoAtualizacao semVerificar = ConfiguracaoAtualizacao::padrao();
    // Leaves the update settings without a repository, since this test is about navigation only.
    semVerificar.repositorio.clear();
    EstadoAtualizacao atualizacao(semVerificar);
    Navegador janela;
    janela.resize(1440, 900);
    auto* inicio = new InicioPage(*amb.c, atualizacao);
    janela.empilhar(inicio);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QTest::mouseClick(inicio->arena(), Qt::LeftButton);
    QVERIFY(qobject_cast<ArenaPage*>(janela.currentWidget()));
    QTest::mouseClick(qobject_cast<ArenaPage*>(janela.currentWidget())->lista()->voltar(), Qt::LeftButton);
    QTRY_COMPARE(janela.currentWidget(), static_cast<QWidget*>(inicio));
  }
};

// QTEST_MAIN supplies the application object the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TesteArenaPage)
#include "teste_arena_page.moc"
