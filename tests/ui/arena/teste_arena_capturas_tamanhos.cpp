#include "tela_arena.h"
#include "ui/arena/faixa_final.h"
#include "ui/arena/palco.h"
#include "ui/tamanhos_de_tela.h"
#include "ui/tema/tema.h"

#include <QDir>

// Draws the arena at the sizes learners' screens have, in the light and the dark theme, into
// <build>/capturas/telas/, for a person to look at: the phase list and the mission as the screen
// opens, a blow landing mid-battle, and the result. Run with QT_SCALE_FACTOR=2 it draws 1440×900 at
// scale 2, as a 2880×1800 screen shows it.
class TesteArenaCapturasTamanhos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() { linhasDeCaptura(); }

  void capturas() {
    QFETCH(QSize, tamanho);
    QFETCH(Brilho, brilho);
    QFETCH(QString, sufixo);
    construirTema(*qApp, brilho);
    TelaArena t;
    t.montar(primeirasFases(5));
    QCOMPARE(t.estado().posicao(), 5);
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

    t.escrever(programaVencedor(QStringLiteral("f6")));
    t.lutar();
    QTRY_VERIFY_WITH_TIMEOUT(t.heroiAcerta(), 30000);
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
