#include "ui/icones.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

namespace {

// The bounding box of the pixels drawn, and the colours of the fully covered ones.
struct Tinta {
  QRect caixa;
  QSet<QRgb> cores;
};

Tinta tinta(const QImage& img) {
  Tinta t;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb px = img.pixel(x, y);
      if (qAlpha(px) > 128)
        t.caixa |= QRect(x, y, 1, 1);
      if (qAlpha(px) == 255)
        t.cores.insert(px);
    }
  return t;
}

} // namespace

class TesteIcones : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void fonteEncontrada() {
    QVERIFY2(!icones::familia().isEmpty(), "the Material Design icon font is installed");
  }

  void umGlifoPorNome_data() {
    QTest::addColumn<QString>("nome");
    for (const char* nome :
         {"system_update", "download", "restart_alt", "star", "arrow_back", "play_arrow", "lock"})
      QTest::newRow(nome) << QString::fromLatin1(nome);
  }

  // A ligature name becomes one square glyph in the given colour, not a word of letters.
  void umGlifoPorNome() {
    QFETCH(QString, nome);
    const QColor cor(200, 30, 40);
    const Tinta t = tinta(icones::pixmap(nome, cor, 48).toImage());
    QVERIFY2(t.caixa.width() >= 16 && t.caixa.height() >= 16,
             qPrintable(QStringLiteral("%1x%2").arg(t.caixa.width()).arg(t.caixa.height())));
    QVERIFY(QRect(0, 0, 48, 48).contains(t.caixa));
    QCOMPARE(t.cores, QSet<QRgb>{cor.rgba()});
  }

  // The QIcon draws at the size and scale asked for, and fades when its widget is disabled.
  void iconeParaBotoes() {
    const QIcon icone = icones::icone(QStringLiteral("download"), Qt::red);
    const QPixmap nitido = icone.pixmap(QSize(24, 24), 2.0);
    QCOMPARE(nitido.size(), QSize(48, 48));
    QCOMPARE(nitido.devicePixelRatio(), 2.0);
    const Tinta normal = tinta(nitido.toImage());
    QVERIFY(normal.caixa.width() >= 16);
    QCOMPARE(normal.cores, QSet<QRgb>{QColor(Qt::red).rgba()});
    const Tinta desbotado = tinta(icone.pixmap(QSize(24, 24), 2.0, QIcon::Disabled).toImage());
    QVERIFY(desbotado.cores.isEmpty());
  }

  void nomeDesconhecidoNaoDesenhaLetras() {
    QVERIFY(tinta(icones::pixmap(QStringLiteral("nao_existe_este"), Qt::black, 48).toImage()).caixa.isNull());
  }
};

QTEST_MAIN(TesteIcones)
#include "teste_icones.moc"
