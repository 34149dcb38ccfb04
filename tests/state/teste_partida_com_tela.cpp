#include "ambiente_treino.h"

#include <QProcess>
#include <QWidget>

// The diagnostics server of a program with screens: started once the first frame is out, never
// before it, and the one the first exercise's analysis is answered by.

namespace {

Variacao quadrado(Aleatorio&) {
  return Variacao{QStringLiteral("quadrado"),
                  QStringLiteral("Devolva o quadrado."),
                  QStringLiteral("function quadrado(n: number): number {\n  // seu código\n}\n"),
                  QStringLiteral("Multiplique."),
                  QStringLiteral("function quadrado(n: number): number {\n  return n * n;\n}\n"),
                  {teste(QStringLiteral("quadrado(3)"), Valor(9))},
                  std::nullopt};
}

// Notes whether the diagnostics server existed when the first frame was painted.
class PrimeiroQuadro : public QObject {
public:
  explicit PrimeiroQuadro(const ServicoDiagnosticos& servico) : _servico(servico) {
    qApp->installEventFilter(this);
  }

  std::optional<bool> servidorJaExistia;

protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint && !servidorJaExistia)
      servidorJaExistia = !_servico.findChildren<QProcess*>().isEmpty();
    return false;
  }

private:
  const ServicoDiagnosticos& _servico;
};

} // namespace

class TestePartidaComTela : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void servidorDepoisDoPrimeiroQuadro() {
    AmbienteTreino a;
    // Reviewed and not due: start-up ends in the empty state, with nothing to analyse.
    EstadoMemoria revisto(QStringLiteral("quadrado"));
    revisto.repeticoes = 1;
    revisto.estabilidade = 2;
    revisto.proximaRevisao = AmbienteTreino::inicioDoRelogio + 86'400'000;
    a.preparar({revisto});
    TreinoController& c =
        a.criar({conceito(QStringLiteral("quadrado"), Nivel::iniciante, Linguagem::ts, {}, quadrado)},
                AmbienteTreino::Diagnosticos::contados);
    const PrimeiroQuadro quadro(c.diagnosticos());
    QCOMPARE(a.iniciar(), std::nullopt);
    QVERIFY(!c.sessao());
    QTest::qWait(500);
    QVERIFY(c.diagnosticos().findChildren<QProcess*>().isEmpty());

    QWidget janela;
    janela.resize(200, 100);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QTRY_VERIFY(quadro.servidorJaExistia.has_value());
    QCOMPARE(*quadro.servidorJaExistia, false);
    QTRY_COMPARE(c.diagnosticos().findChildren<QProcess*>().size(), 1);

    const qsizetype antes = a.mudancas->count();
    c.abrir(&c.catalogo().front());
    a.esperarNotificacao(antes + 1);
    QCOMPARE(c.diagnosticos().proximoId(), 1);
    // The starter's missing return is the analysis' answer.
    QVERIFY(!c.codigo().diagnosticos().isEmpty());
    QCOMPARE(a.iniciosDoServidor(), 1);
  }
};

QTEST_MAIN(TestePartidaComTela)
#include "teste_partida_com_tela.moc"
