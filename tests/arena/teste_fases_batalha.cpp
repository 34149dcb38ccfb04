#include "lote.h"

#include "arena/fases.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// Seeds spread over the whole range, enough to draw every line-up of a phase (checked below);
// lumora-arena --varrer runs longer sweeps by hand.
constexpr qint64 sementesPorFase = 12;
std::vector<qint64> sementes(const Fase& fase) {
  // Without line-ups to draw from, the seed changes nothing in a battle.
  if (fase.variantes.empty())
    return {1};
  std::vector<qint64> s;
  for (qint64 k = 0; k < sementesPorFase; ++k)
    s.push_back(1 + k * (maiorSemente / sementesPorFase));
  return s;
}

// The program that does what the phase's hint teaches, kept beside this test.
QString programaDaDica(const Fase& fase) {
  QFile f(qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tests/arena/programas/") + fase.id +
          QStringLiteral(".js"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Which of the phase's line-ups the battle drew (the roster as the simulator reports it).
qsizetype variante(const Fase& fase, const ResultadoBatalha& r) {
  auto mesma = [](const std::vector<Unidade>& molde, const std::vector<Unidade>& roster) {
    if (molde.size() != roster.size())
      return false;
    for (size_t i = 0; i < molde.size(); ++i)
      if (Unidade::deJson(molde[i].json()) != roster[i])
        return false;
    return true;
  };
  const auto& todas =
      fase.variantes.empty() ? std::vector<std::vector<Unidade>>{fase.inimigos} : fase.variantes;
  for (size_t v = 0; v < todas.size(); ++v)
    if (mesma(todas[v], r.inimigos))
      return static_cast<qsizetype>(v);
  return -1;
}

QString resultado(const ResultadoBatalha& r) {
  return r.eventos.back().resultado.value_or(QStringLiteral("nenhum"));
}

} // namespace

class TesteFasesBatalha : public QObject {
  Q_OBJECT

  // Per phase: the battles of the starter code and of the hint's program, one per seed.
  std::vector<std::vector<ResultadoBatalha>> _inicial, _dica;

private Q_SLOTS:
  // All battles run here, two at a time; the rows only read the results.
  void initTestCase() {
    std::vector<Pedido> pedidos;
    for (const Fase& f : fases()) {
      const QString dica = programaDaDica(f);
      QVERIFY2(!dica.isEmpty(), qPrintable(f.id));
      for (const QString& codigo : {f.codigoInicial, dica})
        for (qint64 s : sementes(f))
          pedidos.push_back(Pedido{f.id, codigo, s});
    }
    const auto todos = batalharEmPares(runnerSemPressa(), pedidos);
    size_t i = 0;
    for (const Fase& f : fases())
      for (auto* destino : {&_inicial, &_dica}) {
        destino->emplace_back(todos.begin() + i, todos.begin() + i + sementes(f).size());
        i += sementes(f).size();
      }
  }

  void fase_data() {
    QTest::addColumn<size_t>("posicao");
    for (size_t i = 0; i < fases().size(); ++i)
      QTest::newRow(qPrintable(fases()[i].id)) << i;
  }
  void fase() {
    QFETCH(size_t, posicao);
    const Fase& f = fases()[posicao];

    // The starter code must not win as it stands; where line-ups are drawn, it loses on one at least
    // (in phases 7 and 8 its blind weapon choice wins against some line-ups, by design).
    QStringList inicial;
    for (const ResultadoBatalha& r : _inicial[posicao])
      inicial << resultado(r);
    if (f.variantes.empty())
      QVERIFY2(inicial[0] != u"vitoria", qPrintable(relatos(_inicial[posicao][0]).join(u'\n')));
    else
      QVERIFY2(inicial.contains(QStringLiteral("derrota")), qPrintable(inicial.join(u' ')));

    // The hint's program wins every battle, and the seeds drew every line-up.
    QSet<qsizetype> vistas;
    for (const ResultadoBatalha& r : _dica[posicao]) {
      QVERIFY2(resultado(r) == u"vitoria", qPrintable(relatos(r).join(u'\n')));
      vistas.insert(variante(f, r));
    }
    QVERIFY(!vistas.contains(-1));
    QCOMPARE(vistas.size(), qsizetype(std::max<size_t>(f.variantes.size(), 1)));
  }
};

QTEST_GUILESS_MAIN(TesteFasesBatalha)
#include "teste_fases_batalha.moc"
