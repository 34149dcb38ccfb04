/*
 * Puts the statistics screen into a chosen state, saves a picture of the window and checks one
 * background pixel. The data rows combine four states with two sizes and two themes, which makes
 * 16 pictures. The theme is set before the window is built, the state is then reached by scrolling
 * or by keys, and a short wait lets the screen repaint before the grab.
 */
#include "tela_estatisticas.h"

#include "ui/estatisticas/grafico_evolucao.h"
#include "ui/tema/paleta.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// vazio changes what is stored before the screen opens, fim and foco act on the open screen, and
// topo leaves it as it opened.
enum class Etapa { topo, fim, foco, vazio };

} // namespace

// Draws the statistics screen at the smallest and a large size, in the light and the dark theme,
// into <build>/capturas/estatisticas/, for a person to look at: the top and the end of the column
// for three weeks of reviews, a chart holding the keyboard's focus, and a store with no reviews.
class TesteEstatisticasCapturas : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Etapa>("etapa");
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QString>("arquivo");
    const std::pair<Etapa, QString> etapas[] = {{Etapa::topo, QStringLiteral("topo")},
                                                {Etapa::fim, QStringLiteral("fim")},
                                                {Etapa::foco, QStringLiteral("foco")},
                                                {Etapa::vazio, QStringLiteral("vazio")}};
    for (const auto& [etapa, nome] : etapas)
      for (const QSize tamanho : {QSize(1024, 600), QSize(1920, 1080)})
        for (const auto& [brilho, sufixo] : {std::pair(Brilho::claro, QStringLiteral("claro")),
                                             std::pair(Brilho::escuro, QStringLiteral("escuro"))}) {
          // Serves as row name and file name, for example topo-1024x600-claro.png, so it has to
          // differ between rows or one picture would overwrite another.
          const QString arquivo = QStringLiteral("%1-%2x%3-%4.png")
                                      .arg(nome)
                                      .arg(tamanho.width())
                                      .arg(tamanho.height())
                                      .arg(sufixo);
          QTest::newRow(qPrintable(arquivo)) << etapa << tamanho << brilho << arquivo;
        }
  }

  void capturas() {
    QFETCH(Etapa, etapa);
    QFETCH(QSize, tamanho);
    QFETCH(Brilho, brilho);
    QFETCH(QString, arquivo);
    construirTema(*qApp, brilho);
    TelaEstatisticas t;
    t.montar(etapa == Etapa::vazio ? 0 : 21, tamanho);
    if (etapa == Etapa::fim) {
      auto* rolagem = t.pagina->findChild<QScrollArea*>();
      QVERIFY(rolagem);
      // The maximum is known only once the content has been laid out, which is why this comes
      // after montar has shown the window.
      rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
    }
    if (etapa == Etapa::foco) {
      // Qt sets this attribute when the user moves the focus by keyboard; a setFocus call from
      // code does not, so it is set here by hand.
      t.janela->setAttribute(Qt::WA_KeyboardFocusChange);
      t.pagina->evolucao()->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(t.pagina->evolucao()->hasFocus());
      // Each Left moves the selection one day back, so the picture shows a day five before the
      // last.
      for (int i = 0; i < 5; ++i)
        QTest::keyClick(t.pagina->evolucao(), Qt::Key_Left);
    }
    QTest::qWait(30);
    const QImage imagem = t.janela->grab().toImage();
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/estatisticas");
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(imagem.save(pasta + u'/' + arquivo));
    const Paleta& p = brilho == Brilho::escuro ? Paleta::escura() : Paleta::clara();
    // The one automatic check: a corner of the window has the background colour of the requested
    // theme.
    QCOMPARE(imagem.pixelColor(4, 4), p.fundo);
  }
};

QTEST_MAIN(TesteEstatisticasCapturas)
#include "teste_estatisticas_capturas.moc"
