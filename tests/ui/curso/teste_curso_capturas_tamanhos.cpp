#include "tela_curso.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/visualizador.h"
#include "ui/tamanhos_de_tela.h"

#include <QDir>
#include <QScrollArea>

// Draws the course at the sizes learners' screens have, in the light and the dark theme, into
// <build>/capturas/telas/, for a person to look at: a lesson at the top of its page, and lesson
// 10's example in the middle of a call, scrolled into view. Run with QT_SCALE_FACTOR=2 it draws
// 1440×900 at scale 2, as a 2880×1800 screen shows it.
class TesteCursoCapturasTamanhos : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() { linhasDeCaptura(); }

  void capturas() {
    QFETCH(QSize, tamanho);
    QFETCH(Brilho, brilho);
    QFETCH(QString, sufixo);
    construirTema(*qApp, brilho);
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/telas");
    QVERIFY(QDir().mkpath(pasta));
    for (const QString& licao : {QStringLiteral("while"), QStringLiteral("reduce")}) {
      TelaCurso t;
      t.montar(QStringLiteral("tipos,if-else"), licao);
      t.janela->resize(tamanho);
      QString momento = QStringLiteral("topo");
      if (licao == u"reduce") {
        // The second call of the callback, its return being computed.
        EstadoVisualizador& e = t.pagina->conteudo()->visualizador()->estado();
        int chamadas = 0;
        for (size_t i = 0; i < e.roteiro().passos.size() && chamadas < 2; ++i)
          if (e.roteiro().passos[i].avalia && e.roteiro().passos[i].pilha.size() > 1 && ++chamadas == 2) {
            e.irPara(static_cast<int>(i) - 1);
            QTest::qWait(300);
            e.irPara(static_cast<int>(i));
          }
        QTest::qWait(50);
        t.pagina->rolagem()->ensureWidgetVisible(t.pagina->conteudo()->visualizador(), 0, 12);
        momento = QStringLiteral("licao10-meio");
      }
      // The transitions are over.
      QTest::qWait(700);
      const QImage imagem = t.janela->grab().toImage();
      QCOMPARE(imagem.size(), tamanho * qApp->devicePixelRatio());
      QVERIFY(
          imagem.save(pasta + QStringLiteral("/curso-") + momento + u'-' + sufixo + QStringLiteral(".png")));
    }
  }
};

QTEST_MAIN(TesteCursoCapturasTamanhos)
#include "teste_curso_capturas_tamanhos.moc"
