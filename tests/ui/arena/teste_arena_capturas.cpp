/*
 * Steers a real arena window to a chosen moment of a battle and saves what it shows as a PNG. The
 * data function crosses nine moments with two themes, eighteen rows in all, and the capture
 * function runs once per row. It builds the theme first, then the screen, opens the phase, plays
 * as far as the moment needs and grabs the window. Two pixels are checked by code; the rest of the
 * picture is for the eye.
 */
#include "tela_arena.h"
#include "ui/arena/faixa_final.h"
#include "ui/arena/palco.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QDir>

namespace {

// inicio and nevoa need no play at all, batalha and carta pause the playback part way, and the
// other three skip to its end.
enum class Etapa { inicio, batalha, carta, nevoa, vitoria, erro, derrota };

// Prints the letter before fighting: the console.log gives the battle the "log" event that the
// carta capture waits for.
const QString leituraDaCarta =
    QStringLiteral("const resposta = await fetch(\"https://correio.reino-de-lumora.example/carta\");\n"
                   "const carta = await resposta.json();\n"
                   "console.log(carta);\n"
                   "equipar(carta.inimigos[0].tipo === \"golem\" ? \"martelo\" : \"espada\");\n"
                   "while (inimigo) {\n  atacar();\n}\n");

} // namespace

// Draws the arena at the application's size at the moments a learner sees most, in the light and
// the dark theme, into <build>/capturas/arena/, for a person to look at: the start of phases 1, 6
// and 9, a blow landing mid-battle, the letter card, the fog, and the three result bands.
class TesteArenaCapturas : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Etapa>("etapa");
    QTest::addColumn<qsizetype>("fase");
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QString>("arquivo");
    const std::tuple<Etapa, qsizetype, QString> etapas[] = {
        {Etapa::inicio, 0, QStringLiteral("fase1-inicio")},
        {Etapa::inicio, 5, QStringLiteral("fase6-inicio")},
        {Etapa::inicio, 8, QStringLiteral("fase9-inicio")},
        {Etapa::batalha, 5, QStringLiteral("batalha")},
        {Etapa::carta, 6, QStringLiteral("carta")},
        {Etapa::nevoa, 6, QStringLiteral("nevoa")},
        {Etapa::vitoria, 0, QStringLiteral("vitoria")},
        {Etapa::erro, 0, QStringLiteral("erro")},
        {Etapa::derrota, 3, QStringLiteral("derrota")}};
    for (const auto& [etapa, fase, nome] : etapas)
      for (const auto& [brilho, sufixo] : {std::pair(Brilho::claro, QStringLiteral("claro")),
                                           std::pair(Brilho::escuro, QStringLiteral("escuro"))}) {
        // The name is both the row's and the picture's, for example "fase1-inicio-claro.png", so
        // two rows with one name would overwrite each other's picture.
        const QString arquivo = nome + u'-' + sufixo + QStringLiteral(".png");
        QTest::newRow(qPrintable(arquivo)) << etapa << fase << brilho << arquivo;
      }
  }

  void capturas() {
    QFETCH(Etapa, etapa);
    QFETCH(qsizetype, fase);
    QFETCH(Brilho, brilho);
    QFETCH(QString, arquivo);
    construirTema(*qApp, brilho);
    TelaArena t;
    // Enough wins to unlock the wanted phase: for 5, the first five. Phase 0 still gets one win,
    // so abrirFase() below has to go back to it.
    t.montar(primeirasFases(std::max<qsizetype>(fase, 1)));
    t.estado().abrirFase(fase);
    QCOMPARE(t.estado().posicao(), fase);

    switch (etapa) {
    case Etapa::inicio:
    case Etapa::nevoa: break;
    case Etapa::batalha: {
      t.escrever(programaVencedor(QStringLiteral("f6")));
      t.lutar();
      QTRY_VERIFY_WITH_TIMEOUT(t.heroiAcerta(), 30000);
      // The pause keeps the playback on the blow, so the next event cannot replace it before the
      // grab.
      QTest::mouseClick(t.codigo().pausar(), Qt::LeftButton);
      QTest::qWait(170);
      break;
    }
    case Etapa::carta:
      t.escrever(leituraDaCarta);
      t.lutar();
      // There is no current event until the first one is played, hence the null test before
      // reading its type.
      QTRY_VERIFY_WITH_TIMEOUT(t.estado().eventoAtual() && t.estado().eventoAtual()->t == u"log", 30000);
      QTest::mouseClick(t.codigo().pausar(), Qt::LeftButton);
      QTest::qWait(700);
      break;
    case Etapa::vitoria:
    case Etapa::erro:
    case Etapa::derrota:
      // The loop wins, the misspelt atacr() stops the program with an error, and phase 4's own
      // starter code loses.
      t.escrever(etapa == Etapa::vitoria ? QStringLiteral("while (inimigo) {\n  atacar();\n}\n")
                 : etapa == Etapa::erro ? QStringLiteral("atacar();\nif (heroi.hp <= 5) curar();\natacr();\n")
                                        : fases()[static_cast<size_t>(fase)].codigoInicial);
      t.lutar();
      QTest::qWait(1200);
      QTest::mouseClick(t.codigo().pular(), Qt::LeftButton);
      // A grab during the band's entrance would show it half way in.
      QTRY_VERIFY(!t.pagina->palco()->faixa()->entrando());
      QTest::qWait(100);
      break;
    }
    QTest::qWait(50);

    const QImage imagem = t.janela->grab().toImage();
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/arena");
    // mkpath() also succeeds when the folder is already there, so repeated runs pass.
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(imagem.save(pasta + u'/' + arquivo));
    const Paleta& p = brilho == Brilho::escuro ? Paleta::escura() : Paleta::clara();
    // The phase list's surface in the corner, the stage's dark sky beside it.
    QCOMPARE(imagem.pixelColor(4, imagem.height() - 4), p.superficie);
    QVERIFY(imagem.pixelColor(300, 4).lightness() < 60);
  }
};

QTEST_MAIN(TesteArenaCapturas)
#include "teste_arena_capturas.moc"
