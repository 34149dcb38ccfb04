#include "arena/fases.h"
#include "curso/licoes.h"
#include "tela_inicio.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/passo_trilha.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QCoroTask>
#include <QDir>

Q_DECLARE_METATYPE(Brilho)

// Pictures of the start page for a person to look at, under build/capturas/inicio: fresh and with
// progress, a card under the mouse, a path step reached by Tab, in the light and the dark theme.
class TesteInicioCapturas : public QObject {
  Q_OBJECT

  void capturar(QWidget& janela, const QString& nome, Brilho brilho) {
    QTest::qWait(250);
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/inicio");
    QVERIFY(QDir().mkpath(pasta));
    const QImage imagem = janela.grab().toImage();
    const Paleta& p = brilho == Brilho::claro ? Paleta::clara() : Paleta::escura();
    QCOMPARE(imagem.pixelColor(3, 3), p.fundo);
    QVERIFY(imagem.save(QDir(pasta).filePath(
        nome + (brilho == Brilho::claro ? QStringLiteral("-claro.png") : QStringLiteral("-escuro.png")))));
  }

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Brilho>("brilho");
    QTest::newRow("claro") << Brilho::claro;
    QTest::newRow("escuro") << Brilho::escuro;
  }

  void capturas() {
    QFETCH(Brilho, brilho);
    construirTema(*qApp, brilho);
    TelaInicio tela;
    tela.montar({conceitoDobro(), conceitoDobro(QStringLiteral("triplo"))});
    capturar(*tela.janela, QStringLiteral("novo"), brilho);

    // Progress: three lessons, four phases, one concept reviewed.
    for (int i : {0, 1, 2})
      QCoro::waitFor(tela.c().concluirLicao(licoes()[size_t(i)].id));
    for (int i = 0; i < 4; ++i)
      QCoro::waitFor(tela.c().vencerFase(fases()[size_t(i)].id));
    tela.amb.ativar();
    QCoro::waitFor(tela.c().verSolucao());
    tela.c().abrir(nullptr);
    capturar(*tela.janela, QStringLiteral("com-progresso"), brilho);

    QEnterEvent entrada(QPointF(30, 30), QPointF(30, 30), tela.pagina->curso()->mapToGlobal(QPointF(30, 30)));
    QApplication::sendEvent(tela.pagina->curso(), &entrada);
    QTRY_COMPARE(tela.pagina->curso()->elevacao(), 1.0);
    capturar(*tela.janela, QStringLiteral("cartao-sob-o-mouse"), brilho);
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(tela.pagina->curso(), &saida);

    // The three cards and the statistics button, then four steps.
    for (int i = 0; i < 4 + 4; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tela.pagina->passos()[3]);
    capturar(*tela.janela, QStringLiteral("passo-pelo-teclado"), brilho);

    tela.janela->resize(900, 900);
    capturar(*tela.janela, QStringLiteral("estreita"), brilho);
  }
};

QTEST_MAIN(TesteInicioCapturas)
#include "teste_inicio_capturas.moc"
