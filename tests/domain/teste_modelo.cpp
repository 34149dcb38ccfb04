/*
 * Covers the plain model rules: which band a memory state falls in, how levels turn into labels
 * and names and back, and what a new session contains. The band and label tests call free
 * functions, while the session test builds a concept and a variant by hand and inspects the
 * resulting object. The tests share no state.
 */
#include "domain/modelo.h"

#include <QTest>

class TesteModelo : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // A review count of 0 wins over the stability; after that the bands are below 1, from 1 to under
  // 21, and from 21 up.
  void faixas_data() {
    QTest::addColumn<qint64>("repeticoes");
    QTest::addColumn<double>("estabilidade");
    QTest::addColumn<Faixa>("esperada");
    QTest::newRow("never reviewed is new whatever the stability") << qint64(0) << 30.0 << Faixa::novo;
    QTest::newRow("one lapse review is short") << qint64(1) << 0.007 << Faixa::curto;
    QTest::newRow("exactly 1 is medium") << qint64(1) << 1.0 << Faixa::medio;
    QTest::newRow("just below 21 is medium") << qint64(3) << 20.999 << Faixa::medio;
    QTest::newRow("exactly 21 is long") << qint64(3) << 21.0 << Faixa::longo;
  }

  void faixas() {
    QFETCH(qint64, repeticoes);
    QFETCH(double, estabilidade);
    QFETCH(Faixa, esperada);
    EstadoMemoria e(QStringLiteral("x"));
    e.repeticoes = repeticoes;
    e.estabilidade = estabilidade;
    QCOMPARE(faixa(e), esperada);
  }

  void rotulos() {
    QCOMPARE(barras(Nivel::iniciante), QStringLiteral("●○○"));
    QCOMPARE(barras(Nivel::intermediario), QStringLiteral("●●○"));
    QCOMPARE(barras(Nivel::avancado), QStringLiteral("●●●"));
    QCOMPARE(rotulo(Nivel::intermediario), QStringLiteral("Intermediário"));
    QCOMPARE(rotulo(Faixa::medio), QStringLiteral("Médio prazo"));
    for (const Nivel n : {Nivel::iniciante, Nivel::intermediario, Nivel::avancado})
      QCOMPARE(nivelPorNome(nome(n)), n);
    // The lookup takes the exact text given by nome and refuses this capitalised spelling.
    QCOMPARE(nivelPorNome(QStringLiteral("Iniciante")), std::nullopt);
  }

  void sessaoNova() {
    Variacao v;
    v.funcao = QStringLiteral("somar");
    v.testes = {Teste{QStringLiteral("somar(1)"), Valor(1), false, std::nullopt, false},
                Teste{QStringLiteral("somar(2)"), Valor(2), true, std::nullopt, false}};
    Conceito c{QStringLiteral("x"), {}, {}, Nivel::iniciante, Linguagem::ts, {}, {}};
    const Sessao s(c, 42, v);
    // The file name joins the variant's function name and the extension for the concept's
    // language.
    QCOMPARE(s.nomeArquivo(), QStringLiteral("somar.ts"));
    QCOMPARE(s.fase, FaseSessao::aguardando);
    QCOMPARE(s.testes.size(), size_t(2));
    QCOMPARE(s.testes[1].estado, EstadoTeste::pendente);
    QVERIFY(!s.testes[1].recebido);
    QVERIFY(!s.fechamento);
  }
};

QTEST_APPLESS_MAIN(TesteModelo)
#include "teste_modelo.moc"
