#include "tela_arena.h"
#include "ui/arena/faixa_final.h"
#include "ui/arena/palco.h"
#include "ui/tema/tema.h"

#include <QDir>
#include <QGuiApplication>

// Draws the arena at the sizes learners' screens have, in the light and the dark theme, into
// <build>/capturas/telas/, for a person to look at: the phase list and the mission as the screen
// opens, a blow landing mid-battle, and the result. Run with QT_SCALE_FACTOR=2 it draws 1440×900 at
// scale 2, as a 2880×1800 screen shows it.
class TesteArenaCapturasTamanhos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QString>("sufixo");
    const qreal escala = qApp->devicePixelRatio();
    const QList<QSize> tamanhos =
        escala > 1 ? QList<QSize>{QSize(1440, 900)}
                   : QList<QSize>{QSize(1024, 600), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)};
    for (const QSize s : tamanhos)
      for (const auto& [brilho, tema] : {std::pair(Brilho::claro, QStringLiteral("claro")),
                                         std::pair(Brilho::escuro, QStringLiteral("escuro"))}) {
        const QString sufixo = QStringLiteral("%1x%2-%3")
                                   .arg(qRound(s.width() * escala))
                                   .arg(qRound(s.height() * escala))
                                   .arg(tema);
        QTest::newRow(qPrintable(sufixo)) << s << brilho << sufixo;
      }
  }

  void capturas() {
    QFETCH(QSize, tamanho);
    QFETCH(Brilho, brilho);
    QFETCH(QString, sufixo);
    construirTema(*qApp, brilho);
    TelaArena t;
    t.montar(primeirasFases(3));
    t.estado().abrirFase(0);
    t.janela->resize(tamanho);
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/telas");
    QVERIFY(QDir().mkpath(pasta));
    const auto guardar = [&](const QString& momento) {
      QTest::qWait(50);
      const QImage imagem = t.janela->grab().toImage();
      QCOMPARE(imagem.size(), tamanho * qApp->devicePixelRatio());
      QVERIFY(
          imagem.save(pasta + QStringLiteral("/arena-") + momento + u'-' + sufixo + QStringLiteral(".png")));
    };
    QTest::qWait(400);
    guardar(QStringLiteral("inicio"));

    t.escrever(programaVencedor(QStringLiteral("f1")));
    t.lutar();
    const auto golpeia = [&] {
      const EventoArena* e = t.estado().eventoAtual();
      return e && e->t == u"acao" && e->alvo && e->hpInimigos.at(static_cast<size_t>(*e->alvo)) > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(golpeia(), 30000);
    QTest::mouseClick(t.codigo().pausar(), Qt::LeftButton);
    QTest::qWait(170);
    guardar(QStringLiteral("batalha"));

    QTest::mouseClick(t.codigo().pular(), Qt::LeftButton);
    QTRY_VERIFY(t.pagina->palco()->faixa()->isVisible() && !t.pagina->palco()->faixa()->entrando());
    guardar(QStringLiteral("resultado"));
  }
};

QTEST_MAIN(TesteArenaCapturasTamanhos)
#include "teste_arena_capturas_tamanhos.moc"
