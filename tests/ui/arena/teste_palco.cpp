/*
 * Drives the arena's stage widget as the screen would: a test describes a moment as an EventoArena
 * and a Cena, montarPalco turns them into content, and Palco::definir hands that to the stage. The
 * fighters are then asked for their bar, opacity, frame or popup, often while an animation runs,
 * so several tests depend on the event loop and on what an earlier definir left behind. Other
 * tests leave the stage out and paint a Lutador or a QuadroSprite into a QImage, or watch a sprite
 * cache count its reads.
 */
#include "arena/fases.h"
#include "ui/arena/cartas_palco.h"
#include "ui/arena/conteudo_palco.h"
#include "ui/arena/lutador.h"
#include "ui/arena/palco.h"
#include "ui/arena/quadro_sprite.h"
#include "ui/arena/sprites.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

// Qt's meta-type system has to know the type before a test table can hold it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The stage of a phase after an event that leaves the enemies with `hp`.
ConteudoPalco conteudo(const char* id, std::vector<qint64> hp, const Cena& cena = Cena()) {
  // The id has to name an existing phase, because the result is dereferenced directly.
  const Fase& f = *fasePorId(QString::fromLatin1(id));
  EventoArena e;
  e.t = QStringLiteral("acao");
  e.heroi = f.heroi.hp;
  e.hpInimigos = std::move(hp);
  // The position is 0 of 10 whatever the phase, so tests that depend on the position build their
  // own EntradaPalco. The entry points at the local event, which is alive just for this call.
  return montarPalco(EntradaPalco{f, 0, 10, &e, f.inimigos, cena, Modo::rodando});
}

// A hero with a full bar, 10 of 10, for tests that need a fighter without a stage around it. The
// caller may swap the sprite before building the Lutador.
DadosLutador heroi() {
  DadosLutador d;
  d.chave = chave::heroi;
  d.sprite = QStringLiteral("guerreiro");
  d.nome = QStringLiteral("Guerreiro");
  d.hp = 10;
  d.hpMax = 10;
  d.tamanho = tamanhoHeroi;
  return d;
}

// A stage that is already sized and shown when the test gets it. The fixed width of 1180 keeps the
// areas measured in one test comparable, and a test that needs less room resizes it afterwards.
// Sprites come from the global cache unless another one is passed.
struct PalcoNaTela {
  std::unique_ptr<Palco> palco;

  explicit PalcoNaTela(CacheSprites& cache = CacheSprites::global()) : palco(std::make_unique<Palco>(cache)) {
    palco->resize(1180, Palco::altura);
    palco->show();
  }
};

} // namespace

// The stage's fighters, cards and sprites: how a fighter shows a fall, a blow, a hit and a popup,
// how a wave is laid out, the letter card, and sprites that are loaded once or cannot be.
class TestePalco : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Every popup colour reads on every part of the sky, in either theme: a contrast of 4.5:1 at
  // least, the shadow not counted.
  void popupsLegiveisNoCeu_data() {
    // The colour travels as a pointer to a Paleta member, not as a QColor, so that a row can be
    // written before any theme exists and the same entry serves both themes.
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QColor Paleta::*>("cor");
    const std::pair<const char*, QColor Paleta::*> cores[] = {{"blow", &Paleta::falha},
                                                              {"heal", &Paleta::ok},
                                                              {"shield", &Paleta::destaque},
                                                              {"weapon", &Paleta::aviso},
                                                              {"miss", &Paleta::textoSuave}};
    // Two themes times five colours give ten rows, named like "light, blow".
    for (const auto& [brilho, tema] : {std::pair(Brilho::claro, "light"), std::pair(Brilho::escuro, "dark")})
      for (const auto& [nome, cor] : cores)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(tema), QLatin1String(nome))))
            << brilho << cor;
  }

  void popupsLegiveisNoCeu() {
    QFETCH(Brilho, brilho);
    QFETCH(QColor Paleta::*, cor);
    // The theme comes first: the popup holds a palette member, which has a concrete colour only
    // once a palette is in place.
    construirTema(*qApp, brilho);
    const QColor popup = Lutador::corDoPopup(Popup{QStringLiteral("-3"), Tinta(cor), 1});
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then the three are
    // weighted. The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminancia = [](const QColor& c) {
      const auto canal = [](qreal v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    for (const auto& [onde, ceu] : Palco::ceu()) {
      const qreal a = luminancia(popup);
      const qreal b = luminancia(ceu);
      // The lighter colour goes on top, so the ratio is never below 1 and it does not matter
      // whether the text or the sky is the brighter one. White on black gives 1.05 / 0.05 = 21.
      const qreal contraste = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
      QVERIFY2(contraste >= 4.5,
               qPrintable(QStringLiteral("%1 on %2: %3:1").arg(popup.name(), ceu.name()).arg(contraste)));
    }
  }

  // The first definir sets the state the fall starts from; the second lowers the first enemy from
  // 2 hit points to 0. Without the first there would be no old value to slide from.
  void inimigoCaido() {
    PalcoNaTela t;
    t.palco->definir(conteudo("f3", {2, 4, 4}));
    Lutador* primeiro = t.palco->lutador(0);
    QVERIFY(primeiro);
    QCOMPARE(primeiro->barra(), 1.0);
    QCOMPARE(primeiro->opacidadeSprite(), 1.0);

    t.palco->definir(conteudo("f3", {0, 4, 4}));
    // The fighter has to be the same object after the update, as it carries the running animation
    // and the rest of the test keeps using the pointer.
    QCOMPARE(t.palco->lutador(0), primeiro);
    // Both slide there: the bar to empty and the sprite to a quarter of its opacity.
    QList<qreal> barras;
    QList<qreal> opacidades;
    // Samples both values about every 10 ms until the bar is empty and the sprite has reached its
    // fallen opacity; the slower of the two ends the loop.
    while (primeiro->barra() > 0 || primeiro->opacidadeSprite() > Lutador::opacidadeCaido) {
      barras << primeiro->barra();
      opacidades << primeiro->opacidadeSprite();
      QTest::qWait(10);
      // Bounds the loop: a slide that never finishes fails after 500 samples, some five seconds,
      // and does not hang the run.
      QVERIFY(barras.size() < 500);
    }
    // A sample strictly between the ends proves a slide, since a jump from 1 to 0 would leave
    // none. The margins keep values close to either end from counting.
    QVERIFY(std::any_of(barras.begin(), barras.end(), [](qreal b) { return b > 0.05 && b < 0.95; }));
    QVERIFY(std::any_of(opacidades.begin(), opacidades.end(), [](qreal o) { return o > 0.3 && o < 0.95; }));
    // Sorted when read backwards means the bar never rose on its way down.
    QVERIFY(std::is_sorted(barras.rbegin(), barras.rend()));
    QCOMPARE(primeiro->dados().hp, std::optional<qint64>(0));
    // The fallen keeps its place in the line, in front of the others.
    QVERIFY(t.palco->areaDe(0).right() < t.palco->areaDe(1).left());
    QVERIFY(!t.palco->grab().isNull());
  }

  // The front enemy is the first one still standing. It is drawn larger and at full opacity, while
  // those waiting behind it share a smaller size and opacidadeNaFila.
  void frenteDaOnda() {
    PalcoNaTela t;
    t.palco->definir(conteudo("f3", {2, 4, 4}));
    const QRectF frente = t.palco->areaDe(0);
    QVERIFY(frente.width() > t.palco->areaDe(1).width());
    QCOMPARE(t.palco->areaDe(1).width(), t.palco->areaDe(2).width());
    QCOMPARE(t.palco->lutador(1)->dados().opacidade, opacidadeNaFila);
    // Every group stands on the same ground.
    QCOMPARE(frente.bottom(), t.palco->areaDe(1).bottom());
    QCOMPARE(frente.bottom(), t.palco->areaDe(chave::heroi).bottom());

    // With the first at 0 the second moves to the front. The areas are read right after definir,
    // with no wait, so the new layout has to hold at once.
    t.palco->definir(conteudo("f3", {0, 4, 4}));
    QVERIFY(t.palco->areaDe(1).width() > t.palco->areaDe(2).width());
    QVERIFY(t.palco->areaDe(1).width() > t.palco->areaDe(0).width());
    QCOMPARE(t.palco->lutador(1)->dados().opacidade, 1.0);
    QCOMPARE(t.palco->lutador(2)->dados().opacidade, opacidadeNaFila);
  }

  // A crowded wave on a stage of 900 instead of 1180, to force the group to shrink.
  void grupoCabeNaMetade() {
    PalcoNaTela t;
    t.palco->resize(900, Palco::altura);
    Cena cena;
    const Fase& f = *fasePorId(QStringLiteral("f10"));
    EventoArena e;
    e.t = QStringLiteral("inicio");
    e.heroi = 30;
    // The third line-up of the phase; it needs at least five units, as the test asks for the area
    // of index 4.
    const std::vector<Unidade> roster = f.variantes[2];
    for (const Unidade& u : roster)
      e.hpInimigos.push_back(u.hp);
    t.palco->definir(montarPalco(EntradaPalco{f, 9, 10, &e, roster, cena, Modo::rodando}));
    const QRectF ultimo = t.palco->areaDe(4);
    const QRectF primeiro = t.palco->areaDe(0);
    QVERIFY(ultimo.right() <= t.palco->width());
    // Scaled down to fit its half of the stage, never over the hero.
    QVERIFY(primeiro.left() > t.palco->areaDe(chave::heroi).right());
    QVERIFY(primeiro.width() < tamanhoInimigo);
  }

  // Blows and shakes are counters in the Cena, one per fighter key. A fighter plays its animation
  // when the counter in the new content is higher than the one it had, so the first definir, with
  // no counters, has to leave everybody at rest.
  void golpeETremor() {
    PalcoNaTela t;
    Cena cena;
    t.palco->definir(conteudo("f1", {3}, cena));
    Lutador* h = t.palco->lutador(chave::heroi);
    Lutador* g = t.palco->lutador(0);
    QVERIFY(!h->golpeando());
    QCOMPARE(h->quadro(), 0);

    cena.golpes[chave::heroi] = 1;
    cena.tremores[0] = 1;
    t.palco->definir(conteudo("f1", {2}, cena));
    QVERIFY(h->golpeando());
    QVERIFY(g->tremendo());
    QCOMPARE(g->tinta(), std::optional<QColor>(QColor::fromRgba(Lutador::corTinta)));
    QList<int> quadros;
    qreal maiorAvanco = 0;
    // The loop ends when the blow does. It samples every 15 ms or so, which must stay finer than a
    // frame's time on screen, or the frames looked for below could be missed.
    while (h->golpeando()) {
      quadros << h->quadro();
      maiorAvanco = std::max(maiorAvanco, h->deslocamento());
      QTest::qWait(15);
    }
    // The strip's frames play in order while the hero lunges towards the enemies.
    QVERIFY(std::is_sorted(quadros.begin(), quadros.end()));
    QVERIFY(quadros.contains(0) && quadros.contains(3) && quadros.contains(5));
    QVERIFY(maiorAvanco > 20);
    // After the blow the hero is back on the first frame and in its own place.
    QCOMPARE(h->quadro(), 0);
    QCOMPARE(h->deslocamento(), 0.0);
    // No further wait here: the shake and its tint started together with the blow and have to be
    // over by the time the blow ends.
    QVERIFY(!g->tremendo());
    QVERIFY(!g->tinta());

    // A counter set back (a new battle) stops the animation instead of playing it.
    t.palco->definir(conteudo("f1", {3}, Cena()));
    QVERIFY(!h->golpeando());
  }

  // Two blows of the same strength in a row must show two popups, though text and colour are
  // equal.
  void doisPopupsIguais() {
    PalcoNaTela t;
    Cena cena;
    cena.popup(chave::heroi, QStringLiteral("-1"), Tinta(&Paleta::falha));
    t.palco->definir(conteudo("f1", {3}, cena));
    Lutador* h = t.palco->lutador(chave::heroi);
    QVERIFY(h->progressoPopup());
    // Lets the first popup get well under way, so that a restart shows as a clear drop in
    // progress.
    QTest::qWait(400);
    const qreal antes = *h->progressoPopup();
    QVERIFY(antes > 0.2);

    cena.popup(chave::heroi, QStringLiteral("-1"), Tinta(&Paleta::falha));
    t.palco->definir(conteudo("f1", {3}, cena));
    QVERIFY(h->progressoPopup());
    // Less progress than before means the popup started over and did not just carry on.
    QVERIFY(*h->progressoPopup() < antes);
    QTRY_VERIFY_WITH_TIMEOUT(!h->progressoPopup(), 2000);

    // The same content again (a refresh) does not restart it.
    t.palco->definir(conteudo("f1", {3}, cena));
    QVERIFY(!h->progressoPopup());
  }

  // An absent letter and an unreadable one differ: with no value the fog stays, while any text
  // that was read brings up the card, with "Carta" as the sender if it cannot be parsed.
  void cartaENevoa_data() {
    QTest::addColumn<std::optional<QString>>("carta");
    QTest::addColumn<bool>("nevoa");
    QTest::addColumn<QString>("remetente");
    QTest::newRow("no letter: the fog") << std::optional<QString>() << true << QString();
    QTest::newRow("a letter that is not JSON")
        << std::optional<QString>(QStringLiteral("<html>")) << false << QStringLiteral("Carta");
    QTest::newRow("the phase's letter")
        << std::optional<QString>(
               QStringLiteral(R"({"remetente":"Lira","inimigos":[{"tipo":"golem","hp":12}]})"))
        << false << QStringLiteral("Lira");
  }

  void cartaENevoa() {
    QFETCH(std::optional<QString>, carta);
    QFETCH(bool, nevoa);
    QFETCH(QString, remetente);
    PalcoNaTela t;
    const Fase& f = *fasePorId(QStringLiteral("f7"));
    Cena cena;
    cena.cartaLida = carta;
    EventoArena e;
    e.t = QStringLiteral("api");
    // The enemies have not arrived yet, the state in which the stage shows either the fog or the
    // card.
    e.chegou = false;
    e.heroi = 10;
    e.hpInimigos = {12};
    t.palco->definir(montarPalco(EntradaPalco{f, 6, 10, &e, f.variantes[0], cena, Modo::rodando}));
    QCOMPARE(t.palco->mostraNevoa(), nevoa);
    // Exactly one of the two is shown, never both and never neither.
    QCOMPARE(t.palco->carta() != nullptr, !nevoa);
    // The event does carry hit points for one enemy, but until the arrival no fighter is made from
    // them.
    QVERIFY(t.palco->inimigos().empty());
    if (t.palco->carta()) {
      QCOMPARE(t.palco->carta()->conteudo().remetente, remetente);
      // The card is still entering right after definir, and the entrance has to end by itself.
      QVERIFY(t.palco->carta()->entrando());
      QTRY_VERIFY(!t.palco->carta()->entrando());
    }
    QVERIFY(!t.palco->grab().isNull());
  }

  // Two ways to fail: "nao_existe" is never written, while "quebrado" exists but does not decode.
  void spriteQueNaoCarrega_data() {
    QTest::addColumn<QString>("sprite");
    QTest::newRow("a missing file") << QStringLiteral("nao_existe");
    QTest::newRow("a broken file") << QStringLiteral("quebrado");
  }

  void spriteQueNaoCarrega() {
    QFETCH(QString, sprite);
    QTemporaryDir pasta;
    QFile quebrado(pasta.filePath(QStringLiteral("quebrado.png")));
    QVERIFY(quebrado.open(QIODevice::WriteOnly));
    // Starts like a PNG and goes on as plain text, so the file opens but holds no image.
    quebrado.write("\x89PNG isto não é uma imagem");
    quebrado.close();
    // A cache of its own on the temporary folder, which keeps the failed loads and the count of
    // reads apart from the global cache.
    CacheSprites cache(pasta.path());
    DadosLutador d = heroi();
    d.sprite = sprite;
    Lutador lutador(d, cache);
    // Loading finishes later, so the state is polled. Asking the cache again for the same name
    // gives the load already under way.
    QTRY_COMPARE(cache.carregar(sprite)->situacao(), CargaSprite::Situacao::falhou);
    QVERIFY(lutador.imagem().isNull());

    // Drawn without a picture but with its name and bar.
    QImage imagem(220, 260, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::black);
    QPainter p(&imagem);
    // The point is the bottom left corner of the sprite's box. With a hero size of 170 the box
    // runs from y = 250 - 170 = 80 down to 250, and from x = 20 to 190.
    lutador.pintar(p, QPointF(20, 250));
    p.end();
    // The box is sampled every 7 pixels and must still be the black of the background: a failed
    // sprite leaves no placeholder there.
    const QRect caixa(20, 80, 170, 170);
    for (int y = caixa.top(); y < caixa.bottom(); y += 7)
      for (int x = caixa.left(); x < caixa.right(); x += 7)
        QCOMPARE(imagem.pixelColor(x, y), QColor(Qt::black));
    bool barra = false;
    // Scans one row at y = 80 - 5 - 4 = 71, just above the box, for the colour of a full bar.
    for (int x = 0; x < imagem.width(); ++x)
      barra = barra || imagem.pixelColor(x, 80 - 5 - 4) == Lutador::corDaBarra(1);
    QVERIFY(barra);

    // A failed loading is not tried again.
    const int leituras = cache.leituras();
    Lutador outro(d, cache);
    // Gives a second read the time to start before the counter is compared.
    QTest::qWait(20);
    QCOMPARE(cache.leituras(), leituras);
  }

  void cadaSpriteUmaVez() {
    CacheSprites& cache = CacheSprites::global();
    for (const QString& nome : {"guerreiro", "healer", "tank", "batedor", "arqueiro", "batedor_inimigo",
                                "guerreiro_inimigo", "arqueiro_inimigo", "tank_inimigo", "healer_inimigo"}) {
      const auto carga = cache.carregar(nome);
      // Both calls must return the same load, not two equal ones.
      QCOMPARE(cache.carregar(nome), carga);
      QTRY_VERIFY2(carga->situacao() != CargaSprite::Situacao::pendente, qPrintable(nome));
      QVERIFY2(carga->situacao() == CargaSprite::Situacao::pronta, qPrintable(nome));
      const QImage& imagem = carga->imagem();
      // A strip holds its frames side by side and they are square, so the width divided by the
      // number of frames equals the height.
      QCOMPARE(imagem.width() % QuadroSprite::quadros, 0);
      QCOMPARE(imagem.width() / QuadroSprite::quadros, imagem.height());
    }
    // The count is taken once the ten sprites are loaded; showing two phases after that must not
    // read a file again.
    const int leituras = cache.leituras();
    PalcoNaTela t;
    t.palco->definir(conteudo("f3", {2, 4, 4}));
    t.palco->definir(conteudo("f6", {10, 6}));
    QTest::qWait(20);
    QCOMPARE(cache.leituras(), leituras);
  }

  void quadro_data() {
    QTest::addColumn<QRectF>("caixa");
    QTest::addColumn<QSizeF>("quadro");
    QTest::addColumn<QRectF>("destino");
    QTest::newRow("a square frame fills its box")
        << QRectF(0, 0, 170, 170) << QSizeF(192, 192) << QRectF(0, 0, 170, 170);
    // Scaled by 100 / 200 = 0.5 to 100 by 50, then set on the bottom edge: y = 20 + 100 - 50 = 70.
    QTest::newRow("a wide frame rests on the bottom")
        << QRectF(10, 20, 100, 100) << QSizeF(200, 100) << QRectF(10, 70, 100, 50);
    // The height already fits, so the scale is 1 and the spare width is split: x = (100 - 50) / 2
    // = 25.
    QTest::newRow("a tall frame is centred")
        << QRectF(0, 0, 100, 100) << QSizeF(50, 100) << QRectF(25, 0, 50, 100);
  }

  void quadro() {
    QFETCH(QRectF, caixa);
    QFETCH(QSizeF, quadro);
    QFETCH(QRectF, destino);
    QCOMPARE(QuadroSprite::destino(caixa, quadro), destino);
  }

  // Counts how often a strip is scaled. The size of the box decides that; its position, the frame
  // and the tint must not add to the count.
  void quadroPreparadoUmaVezPorTamanho() {
    QImage fita(60, 10, QImage::Format_ARGB32_Premultiplied);
    fita.fill(Qt::white);
    QImage alvo(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&alvo);
    QuadroSprite q(QColor::fromRgba(Lutador::corTinta));
    const QRectF caixa(0, 0, 100, 100);
    q.pintar(p, caixa, fita, 0, std::nullopt);
    q.pintar(p, caixa.translated(7, 0), fita, 0, std::nullopt);
    // Another frame of the same strip is only a copy.
    q.pintar(p, caixa, fita, 5, std::nullopt);
    QCOMPARE(q.preparos(), 1);
    q.pintar(p, caixa, fita, 1, QColor::fromRgba(Lutador::corTinta));
    q.pintar(p, caixa, fita, 2, QColor::fromRgba(Lutador::corTinta));
    QCOMPARE(q.preparos(), 1);
    // A tint other than the one given to the constructor does not cost a new scaling either.
    q.pintar(p, caixa, fita, 2, QColor(Qt::blue));
    QCOMPARE(q.preparos(), 1);
    // A box of 50 by 50 is a new size, hence the second preparation.
    q.pintar(p, caixa.adjusted(0, 0, -50, -50), fita, 2, std::nullopt);
    QCOMPARE(q.preparos(), 2);
    // Painted last over the full box, so the pixel read below comes from this call.
    q.pintar(p, caixa, fita, 1, QColor::fromRgba(Lutador::corTinta));
    p.end();
    // The tint colours the frame's own pixels at 55 %, over white.
    const QColor c = alvo.pixelColor(50, 99);
    // The white pixel contributes 0.45 × 255, about 115, to each channel and the tint adds the
    // rest: red stays near its maximum while green drops visibly.
    QVERIFY(c.red() > 250 && c.green() < 200 && c.green() > 150);
  }
};

// QTEST_MAIN supplies the application object that the widgets and qApp rely on. The moc file is
// included because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestePalco)
#include "teste_palco.moc"
