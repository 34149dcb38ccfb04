/*
 * Checks the phase catalogue as data, without running a battle: which phases are open, how a line
 * of letters becomes a queue of enemies, and what must hold for each phase. The unlocking rule is
 * tested through a table, the rest through direct comparisons. The texts are checked against the
 * same address constants that the battles use.
 */
#include "arena/enderecos.h"
#include "arena/fases.h"
#include "arena/inimigos.h"

#include <QTest>

class TesteFases : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void liberacao_data() {
    QTest::addColumn<QStringList>("vencidas");
    // Counted from 0, so phase fN sits at N - 1. A position is open if it is 0 or if the phase
    // just before it was won: f3 is at 2 and opens 3, but not itself.
    QTest::addColumn<qsizetype>("posicao");
    QTest::addColumn<bool>("aberta");
    QTest::newRow("nada vencido: a primeira abre") << QStringList{} << qsizetype(0) << true;
    QTest::newRow("nada vencido: a segunda fica fechada") << QStringList{} << qsizetype(1) << false;
    QTest::newRow("f1 vencida abre a segunda") << QStringList{"f1"} << qsizetype(1) << true;
    QTest::newRow("f1 vencida não pula para a terceira") << QStringList{"f1"} << qsizetype(2) << false;
    QTest::newRow("f3 sem f2 abre a quarta") << QStringList{"f3"} << qsizetype(3) << true;
    QTest::newRow("f3 sem f2 deixa a terceira fechada") << QStringList{"f3"} << qsizetype(2) << false;
    QTest::newRow("a última depende da nona") << QStringList{"f9"} << qsizetype(9) << true;
    QTest::newRow("id fora do catálogo não abre nada") << QStringList{"f11", "x"} << qsizetype(1) << false;
    // f10 was won, yet position 10 has no phase behind it and stays closed.
    QTest::newRow("posição além do catálogo") << QStringList{"f10"} << qsizetype(10) << false;
    QTest::newRow("posição negativa") << QStringList{"f1"} << qsizetype(-1) << false;
  }
  void liberacao() {
    QFETCH(QStringList, vencidas);
    QFETCH(qsizetype, posicao);
    QFETCH(bool, aberta);
    QCOMPARE(faseLiberada(posicao, QSet<QString>(vencidas.begin(), vencidas.end())), aberta);
  }

  void filaDeLetras() {
    const std::vector<std::pair<QChar, Unidade>> moldes{{u'M', golem()}, {u'G', goblin(7)}};
    // The goblins alternate between two sprites, and only goblins count for the turn: those at 0,
    // 2 and 3 come out as batedor, arqueiro, batedor, although 0 and 2 are both even.
    const auto fila = expandirFila(QStringLiteral("GMGGM"), moldes);
    QStringList sprites;
    for (const Unidade& u : fila)
      sprites << u.nome + u'/' + u.sprite + u'/' + u.tipo;
    QCOMPARE(sprites, QStringList({"Goblin/batedor_inimigo/goblin", "Golem/tank_inimigo/golem",
                                   "Goblin/arqueiro_inimigo/goblin", "Goblin/batedor_inimigo/goblin",
                                   "Golem/tank_inimigo/golem"}));
    // A letter without a mould is an error in the catalogue and throws; it is not skipped.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, expandirFila(QStringLiteral("GX"), moldes));
  }

  // What the simulator and the screen rely on, for every phase of the catalogue.
  void coerencia() {
    const auto& todas = fases();
    QCOMPARE(todas.size(), size_t(10));
    for (size_t i = 0; i < todas.size(); ++i) {
      const Fase& f = todas[i];
      const QByteArray nome = f.id.toUtf8();
      QCOMPARE(f.id, QStringLiteral("f%1").arg(i + 1));
      // Compares addresses: the lookup must return the catalogue's own entry and not a copy.
      QCOMPARE(fasePorId(f.id), &f);
      QVERIFY2(f.codigoInicial.endsWith(u'\n'), nome);
      for (const QString& texto : {f.historia, f.objetivo, f.dica, f.codigoInicial})
        QVERIFY2(!texto.contains(QStringLiteral("__URL_")), nome);
      // Exactly one of the two is filled: either a fixed list or line-ups to draw from.
      QVERIFY2(f.inimigos.empty() != f.variantes.empty(), nome);
      QVERIFY2(f.chegada == f.carta.has_value(), nome);
      QCOMPARE(f.heroi.nome, QStringLiteral("Guerreiro"));
      // The type of an enemy matters from phase 6 on; before it every enemy is typeless.
      std::vector<Unidade> todos = f.inimigos;
      // Since only one source is filled, joining both covers either kind of phase.
      for (const auto& v : f.variantes)
        todos.insert(todos.end(), v.begin(), v.end());
      // `i` starts at 0, so `i < 5` means f1 to f5; f6 is the first with types.
      for (const Unidade& e : todos)
        QVERIFY2(e.tipo.isEmpty() == (i < 5), qPrintable(f.id + u' ' + e.nome));
    }
    QCOMPARE(fasePorId(QStringLiteral("f11")), nullptr);
  }

  void enderecosNosTextos() {
    QVERIFY(fasePorId(QStringLiteral("f7"))->historia.contains(u'`' + urlCarta + u'`'));
    QVERIFY(fasePorId(QStringLiteral("f8"))
                ->codigoInicial.startsWith(
                    QStringLiteral("const resposta = await fetch(\"%1\");\n").arg(urlCarta)));
    // The line break after the address makes sure that nothing is glued to it.
    QVERIFY(fasePorId(QStringLiteral("f10"))
                ->codigoInicial.contains(QStringLiteral("POST em ") + urlRelatorio + u'\n'));
    for (const QString& url : {urlCarta, urlRelatorio})
      QVERIFY(url.startsWith(QStringLiteral("https://")));
    QVERIFY(urlCarta.endsWith(QStringLiteral("/carta")) &&
            urlRelatorio.endsWith(QStringLiteral("/relatorio")));
  }
};

QTEST_GUILESS_MAIN(TesteFases)
#include "teste_fases.moc"
