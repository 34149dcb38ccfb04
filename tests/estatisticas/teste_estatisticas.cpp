/*
 * Checks the figures calcularEstatisticas() derives from review histories, plus the recall curve,
 * the Wilson interval and the JSON form built from the result. Most slots build a Historia, pass
 * it through calcular() with one fixed catalogue, clock and time zone, and compare the outcome
 * with numbers worked out beforehand. Days are given as offsets from a "today" that is 10 March
 * 2024, and many reviews sit near local midnight, where counting in UTC would put them on another
 * day. Two shared histories serve several slots, so changing one of them shifts the expected
 * values in retention, calibration, evolution or the concept lines.
 */
#include "historia.h"

#include "estatisticas/estatisticas.h"
#include "estatisticas/json_estatisticas.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Historia)
Q_DECLARE_METATYPE(Taxas)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// In milliseconds, the unit of the times that Historia::em() and Historia::agora() give.
constexpr qint64 hora = 3'600'000;

// Two empty values match, while an empty and a filled one do not. Comparing has_value() first
// means that once `a` is known to hold a value, `*b` can be read too.
bool perto(std::optional<double> a, std::optional<double> b) {
  return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 1e-6);
}

Conceito conceito(const QString& id, Nivel nivel = Nivel::iniciante) {
  Conceito c;
  c.id = id;
  c.titulo = QStringLiteral("Título de ") + id;
  c.nivel = nivel;
  return c;
}

// The order matters: conceitos() reads its result lines by position, with "b" at 1, "c" at 2 and
// "novo" at 3. No history here gives "novo" a review, and conhecimento() expects exactly four
// concepts.
const std::vector<Conceito>& catalogo() {
  static const std::vector<Conceito> c{conceito(QStringLiteral("a")), conceito(QStringLiteral("b")),
                                       conceito(QStringLiteral("c"), Nivel::avancado),
                                       conceito(QStringLiteral("novo"))};
  return c;
}

// The clock and zone come from Historia rather than the machine, so the expected dates hold
// whenever and wherever the test runs.
Estatisticas calcular(const Historia& h) {
  return calcularEstatisticas(catalogo(), h.dados(), Historia::agora(), Historia::fuso());
}

// Three concepts whose reviews fall on the days around today's midnight: "a" 1 day and 23 hours
// after its previous review, "b" at 23:30 yesterday (02:30 today in UTC) and again an hour later
// with the solution seen, "c" two days after its previous one, this morning.
Historia diasAoRedorDaMeiaNoite() {
  Historia h;
  // Each prediction uses the stability stored with the concept's previous review. "a" after 47
  // hours under 2.0 gives 0.9018; "b" after 107.5 hours under 2.0 gives 0.8097, then an hour later
  // under 2.2 gives 0.9978; "c" after two days under 0.5 gives 0.7183. Grade 1 is the lapse.
  h.revisao(QStringLiteral("a"), Historia::em(-3, 10), 3, 2.0)
      .revisao(QStringLiteral("a"), Historia::em(-3, 10) + 47 * hora, 4, 5.2)
      .revisao(QStringLiteral("b"), Historia::em(-5, 12), 3, 2.0)
      .revisao(QStringLiteral("b"), Historia::em(-1, 23, 30), 2, 2.2, 1)
      .revisao(QStringLiteral("b"), Historia::em(0, 0, 30), 1, 0.55)
      .revisao(QStringLiteral("c"), Historia::em(-2, 8), 2, 0.5)
      .revisao(QStringLiteral("c"), Historia::em(0, 8), 3, 1.3);
  return h;
}

// One concept reviewed a day apart three times (each predicted 0.9, the middle one a lapse), then
// twelve days later under a stability of 4 (predicted 0.76613).
Historia cincoRevisoes() {
  Historia h;
  // The reviews fall 30, 29, 28, 27 and 15 days before today. The 4.0 stored with the fourth
  // decides the prediction for the fifth, whose own 6.0 enters no score.
  qint64 t = Historia::em(-30, 9);
  h.revisao(QStringLiteral("a"), t, 3, 1.0);
  h.revisao(QStringLiteral("a"), t += 24 * hora, 3, 1.0);
  h.revisao(QStringLiteral("a"), t += 24 * hora, 1, 1.0);
  h.revisao(QStringLiteral("a"), t += 24 * hora, 3, 4.0);
  h.revisao(QStringLiteral("a"), t += 12 * 24 * hora, 2, 6.0);
  return h;
}

} // namespace

// QTest runs each X_data slot to fill the table before running X once per row. The slots wilson
// and json hide the free functions of the same names, which is why those are called with a leading
// ::.
class TesteEstatisticas : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void curva_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("s");
    QTest::addColumn<std::optional<double>>("esperado");
    QTest::newRow("right after the review") << 0.0 << 2.0 << std::optional(1.0);
    QTest::newRow("one stability later: the schedule's 90 %") << 3.5 << 3.5 << std::optional(0.9);
    // The expected values follow (1 + 19/81 · t/s)^-0.5. With t = s that is (100/81)^-0.5 = 0.9;
    // here it is (119/81)^-0.5 = 0.82503.
    QTest::newRow("two stabilities later") << 2.0 << 1.0 << std::optional(0.8250286473);
    QTest::newRow("1 day 23 hours under 2 days") << 47.0 / 24 << 2.0 << std::optional(0.9017865556);
    QTest::newRow("a review before the last counts as now") << -1.0 << 2.0 << std::optional(1.0);
    QTest::newRow("no stability, no curve") << 1.0 << 0.0 << std::optional<double>();
  }

  void curva() {
    QFETCH(double, t);
    QFETCH(double, s);
    QFETCH(std::optional<double>, esperado);
    QVERIFY(perto(recordacao(t, s), esperado));
  }

  void wilson_data() {
    QTest::addColumn<qint64>("sucessos");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("de");
    QTest::addColumn<double>("ate");
    QTest::newRow("9 of 10") << qint64{9} << qint64{10} << 0.5958499732 << 0.9821237869;
    QTest::newRow("2 of 3") << qint64{2} << qint64{3} << 0.2076596008 << 0.9385080553;
    // These are 95 % bounds, with z about 1.96. When every trial succeeds the lower one is n / (n
    // + z²), here 10 / 13.84 = 0.7225; when none does, the upper one is z² / (n + z²), in the next
    // row 3.84 / 8.84 = 0.4345.
    QTest::newRow("all of 10 reaches 1") << qint64{10} << qint64{10} << 0.7224672001 << 1.0;
    QTest::newRow("none of 5 starts at 0") << qint64{0} << qint64{5} << 0.0 << 0.4344824648;
  }

  void wilson() {
    QFETCH(qint64, sucessos);
    QFETCH(qint64, total);
    QFETCH(double, de);
    QFETCH(double, ate);
    const std::optional<Intervalo> ic = ::wilson(sucessos, total);
    QVERIFY(ic);
    QVERIFY(perto(ic->de, de));
    QVERIFY(perto(ic->ate, ate));
    QVERIFY(!::wilson(0, 0));
  }

  void retencao_data() {
    QTest::addColumn<Historia>("historia");
    QTest::addColumn<int>("periodo");
    QTest::addColumn<Taxas>("esperado");
    const Historia h = diasAoRedorDaMeiaNoite();
    // Today: only "c" (two days after its previous review); "b" an hour after its previous is not
    // scored for retention.
    QTest::newRow("today counts the local day") << h << 0 << Taxas{1, 1.0, 1.0};
    // Yesterday: "a" 47 hours after its previous one, and "b" at 23:30, recalled after a failure.
    QTest::newRow("yesterday ends at local midnight") << h << 1 << Taxas{2, 1.0, 0.5};
    // Today's "c" and yesterday's "a" and "b" make three. All were recalled, but "b" not at the
    // first try, hence 2/3.
    QTest::newRow("7 days") << h << 2 << Taxas{3, 1.0, 2.0 / 3};
    QTest::newRow("365 days") << h << 4 << Taxas{3, 1.0, 2.0 / 3};
    const Historia lapso = cincoRevisoes();
    // The first of the five reviews has no predecessor to be scored against, which leaves four;
    // one is a lapse, so both rates are 3/4.
    QTest::newRow("a lapse is not recalled") << lapso << 3 << Taxas{4, 0.75, 0.75};
    QTest::newRow("no reviews at all") << Historia() << 4 << Taxas{};
    Historia umaSo;
    umaSo.revisao(QStringLiteral("a"), Historia::em(0, 9), 4, 5.0);
    QTest::newRow("a concept's first review is not scored") << umaSo << 0 << Taxas{};
  }

  void retencao() {
    QFETCH(Historia, historia);
    QFETCH(int, periodo);
    QFETCH(Taxas, esperado);
    const Estatisticas e = calcular(historia);
    const Taxas& t = e.retencao[static_cast<std::size_t>(periodo)].taxas;
    QCOMPARE(t.revisoes, esperado.revisoes);
    QVERIFY2(perto(t.lembrou, esperado.lembrou), qPrintable(QString::number(t.lembrou.value_or(-1))));
    QVERIFY2(perto(t.dePrimeira, esperado.dePrimeira),
             qPrintable(QString::number(t.dePrimeira.value_or(-1))));
    // The same order as the `periodo` indexes in the data rows: 0 is today, 4 is the last 365
    // days.
    const QStringList chaves{QStringLiteral("hoje"), QStringLiteral("ontem"), QStringLiteral("7d"),
                             QStringLiteral("30d"), QStringLiteral("365d")};
    QCOMPARE(e.retencao[static_cast<std::size_t>(periodo)].chave, chaves[periodo]);
  }

  void calibracao_data() {
    QTest::addColumn<Historia>("historia");
    QTest::addColumn<qint64>("revisoes");
    // Per band [0, .5), [.5, .7), [.7, .8), [.8, .9), [.9, 1]: count, mean prediction, measured.
    QTest::addColumn<QList<qint64>>("contagens");
    QTest::addColumn<QList<double>>("previstos");
    QTest::addColumn<QList<double>>("medidos");
    QTest::addColumn<std::optional<double>>("logLoss");
    QTest::addColumn<std::optional<double>>("logLossBase");
    QTest::addColumn<std::optional<double>>("rmse");
    // The log loss averages -ln 0.9 twice, -ln 0.1 for the lapse and -ln 0.7661: 2.7797 / 4 =
    // 0.6949. The base loss matches guessing from the recall rate so far, seeded with one review
    // at 0.9: the outcomes get probabilities 0.9, 0.05, 0.6333 and 0.725, whose mean loss is
    // 0.9699. The RMSE weights each band's gap by its count: sqrt((3 · 0.2333² + 0.2339²) / 4) =
    // 0.2335.
    QTest::newRow("four scored reviews, a lapse among them")
        << cincoRevisoes() << qint64{4} << QList<qint64>{0, 0, 1, 0, 3}
        << QList<double>{0, 0, 0.7661308777, 0, 0.9} << QList<double>{0, 0, 1, 0, 2.0 / 3}
        << std::optional(0.6949270974) << std::optional(0.9698587040) << std::optional(0.2334673959);
    Historia certeza;
    // Both reviews share one instant, so no time has passed and the curve predicts exactly 1,
    // which belongs to the last band because that one includes its upper limit.
    certeza.revisao(QStringLiteral("a"), Historia::em(-1, 9), 3, 2.0)
        .revisao(QStringLiteral("a"), Historia::em(-1, 9), 1, 0.5);
    // Predicted 1 and lapsed: the loss is that of 0.9999, not infinite.
    QTest::newRow("a lapse the curve was sure of")
        << certeza << qint64{1} << QList<qint64>{0, 0, 0, 0, 1} << QList<double>{0, 0, 0, 0, 1}
        << QList<double>{0, 0, 0, 0, 0} << std::optional(-std::log(0.0001)) << std::optional(-std::log(0.1))
        << std::optional(1.0);
    // Scored on every clock, 1 day 23 hours included.
    QTest::newRow("reviews around midnight")
        << diasAoRedorDaMeiaNoite() << qint64{4} << QList<qint64>{0, 0, 1, 1, 2}
        << QList<double>{0, 0, 0.7182781960, 0.8096875715, 0.9497863213} << QList<double>{0, 0, 1, 1, 0.5}
        << std::optional(1.6895940697) << std::optional(0.9698587040) << std::optional(0.3606249662);
    QTest::newRow("no reviews at all")
        << Historia() << qint64{0} << QList<qint64>{0, 0, 0, 0, 0} << QList<double>{0, 0, 0, 0, 0}
        << QList<double>{0, 0, 0, 0, 0} << std::optional<double>() << std::optional<double>()
        << std::optional<double>();
  }

  void calibracao() {
    QFETCH(Historia, historia);
    QFETCH(qint64, revisoes);
    QFETCH(QList<qint64>, contagens);
    QFETCH(QList<double>, previstos);
    QFETCH(QList<double>, medidos);
    QFETCH(std::optional<double>, logLoss);
    QFETCH(std::optional<double>, logLossBase);
    QFETCH(std::optional<double>, rmse);
    const Calibracao c = calcular(historia).calibracao;
    QCOMPARE(c.revisoes, revisoes);
    const double limites[] = {0, 0.5, 0.7, 0.8, 0.9, 1};
    for (int i = 0; i < 5; ++i) {
      const FaixaCalibracao& f = c.faixas[static_cast<std::size_t>(i)];
      QCOMPARE(f.de, limites[i]);
      QCOMPARE(f.ate, limites[i + 1]);
      QCOMPARE(f.revisoes, contagens[i]);
      // An interval exists exactly when the band has reviews, in line with ::wilson(0, 0) being
      // empty.
      QCOMPARE(f.ic.has_value(), f.revisoes > 0);
      // The zeros that the data rows give for empty bands are only fillers. Skipping here keeps
      // them from being compared and keeps the lines below from reading values that are not there.
      if (f.revisoes == 0)
        continue;
      QVERIFY2(perto(f.previsto, previstos[i]), qPrintable(QString::number(*f.previsto, 'g', 10)));
      QVERIFY2(perto(f.medido, medidos[i]), qPrintable(QString::number(*f.medido, 'g', 10)));
      QVERIFY(f.ic->de <= *f.medido && *f.medido <= f.ic->ate);
    }
    QVERIFY2(perto(c.logLoss, logLoss), qPrintable(QString::number(c.logLoss.value_or(-1), 'g', 10)));
    QVERIFY2(perto(c.logLossBase, logLossBase),
             qPrintable(QString::number(c.logLossBase.value_or(-1), 'g', 10)));
    QVERIFY2(perto(c.rmseFaixas, rmse), qPrintable(QString::number(c.rmseFaixas.value_or(-1), 'g', 10)));
  }

  void conhecimento_data() {
    QTest::addColumn<Historia>("historia");
    QTest::addColumn<double>("lembrados");
    Historia umaRevisao;
    umaRevisao.revisao(QStringLiteral("a"), Historia::agora() - 48 * hora, 3, 2.0)
        .estado(QStringLiteral("a"), 2.0, 1, Historia::agora());
    QTest::newRow("one review, one stability ago") << umaRevisao << 0.9;
    // Without stored reviews the last one was a stability before the due time.
    Historia semLinhas = umaRevisao;
    // Due in one day under a stability of 3, so the last review is taken to be two days ago: (1 +
    // 19/81 · 2/3)^-0.5 = 0.92993.
    semLinhas.estado(QStringLiteral("b"), 3.0, 2, Historia::agora() + 24 * hora);
    QTest::newRow("a state without review rows") << semLinhas << 0.9 + 0.9299293969;
    Historia alheios = umaRevisao;
    // Neither state may add to the sum: the first concept is not in the catalogue, and the second
    // has a stability of 0 and no reviews.
    alheios.estado(QStringLiteral("fora-do-catalogo"), 3.0, 2, Historia::agora())
        .estado(QStringLiteral("novo"), 0, 0, 0);
    QTest::newRow("concepts never reviewed or gone from the catalogue") << alheios << 0.9;
    QTest::newRow("no reviews at all") << Historia() << 0.0;
  }

  void conhecimento() {
    QFETCH(Historia, historia);
    QFETCH(double, lembrados);
    const Conhecimento c = calcular(historia).conhecimento;
    QVERIFY2(perto(c.lembrados, lembrados), qPrintable(QString::number(c.lembrados, 'g', 10)));
    // The total is the catalogue's size whatever the history holds, including states of concepts
    // outside it.
    QCOMPARE(c.conceitos, qint64{4});
  }

  void previsao_data() {
    QTest::addColumn<qint64>("proximaRevisao");
    QTest::addColumn<int>("dia");
    QTest::newRow("overdue counts today") << Historia::em(-40, 9) << 0;
    QTest::newRow("later today") << Historia::em(0, 23, 59) << 0;
    // 00:30 local is still 03:30 UTC of the same day as 23:59 local.
    QTest::newRow("just after the local midnight") << Historia::em(1, 0, 30) << 1;
    QTest::newRow("the 30th day") << Historia::em(29, 23) << 29;
    // Indexes run from 0 to 29, so midnight at the start of day 30 is already outside; -1 tells
    // previsao() to expect zeros throughout.
    QTest::newRow("beyond 30 days") << Historia::em(30, 0) << -1;
  }

  void previsao() {
    QFETCH(qint64, proximaRevisao);
    QFETCH(int, dia);
    Historia h;
    // "novo" has a due time of 0, which would look long overdue. It must stay out of the forecast,
    // or day 0 would count one too many.
    h.estado(QStringLiteral("a"), 3.0, 2, proximaRevisao).estado(QStringLiteral("novo"), 0, 0, 0);
    const Estatisticas e = calcular(h);
    std::array<qint64, diasDaPrevisao> esperado{};
    if (dia >= 0)
      esperado[static_cast<std::size_t>(dia)] = 1;
    QCOMPARE(e.previsao, esperado);
  }

  void porDia_data() {
    QTest::addColumn<QList<int>>("dias");
    QTest::addColumn<qint64>("hoje");
    QTest::addColumn<qint64>("semana");
    QTest::addColumn<qint64>("seguidos");
    // The week covers offsets 0 to -6, so -9 drops out and five remain. The run counts days, not
    // reviews: 0, -1 and -2 make three, and the gap at -3 ends it.
    QTest::newRow("a run up to today")
        << QList<int>{0, 0, -1, -2, -4, -9} << qint64{2} << qint64{5} << qint64{3};
    QTest::newRow("a run up to yesterday, none today yet")
        << QList<int>{-1, -2, -6, -7} << qint64{0} << qint64{3} << qint64{2};
    // A run may end today or yesterday but no earlier, so these two days count for the week and
    // not for a run.
    QTest::newRow("a run broken two days ago") << QList<int>{-2, -3} << qint64{0} << qint64{2} << qint64{0};
    QTest::newRow("a run longer than the calendar") << [] {
      QList<int> d;
      for (int i = 0; i < 400; ++i)
        d << -i;
      return d;
    }() << qint64{1} << qint64{7} << qint64{400};
    QTest::newRow("no reviews at all") << QList<int>{} << qint64{0} << qint64{0} << qint64{0};
  }

  void porDia() {
    QFETCH(QList<int>, dias);
    QFETCH(qint64, hoje);
    QFETCH(qint64, semana);
    QFETCH(qint64, seguidos);
    Historia h;
    // At 23:50 local time it is already the next day in UTC, so a count by UTC days would shift
    // each review. A repeated offset yields two reviews at the same instant, and both must count.
    for (const int d : dias)
      h.revisao(QStringLiteral("a"), Historia::em(d, 23, 50), 3, 2.0);
    const Estatisticas e = calcular(h);
    QCOMPARE(e.resumo.hoje, hoje);
    QCOMPARE(e.resumo.semana, semana);
    QCOMPARE(e.resumo.diasSeguidos, seguidos);
    QCOMPARE(e.hoje, QDate(2024, 3, 10));
    QCOMPARE(e.calendario.size(), std::size_t{365});
    QCOMPARE(e.calendario.front().data, QDate(2024, 3, 10).addDays(-364));
    QCOMPARE(e.calendario.back().data, QDate(2024, 3, 10));
    qint64 noCalendario = 0;
    for (const DiaDeRevisoes& d : e.calendario)
      noCalendario += d.revisoes;
    // Offsets 0 to -364 fit the calendar. Of the 400-day run it therefore holds 365, although
    // diasSeguidos still reports 400.
    QCOMPARE(noCalendario, std::count_if(dias.begin(), dias.end(), [](int d) { return d > -365; }));
    QCOMPARE(e.calendario.back().revisoes, hoje);
  }

  // Each day's point counts the scored reviews of the 7 days ending on it.
  void evolucao() {
    const Estatisticas e = calcular(diasAoRedorDaMeiaNoite());
    // Index 89 is today, so 89 - n is the point n days ago.
    QCOMPARE(e.evolucao.size(), std::size_t{90});
    QCOMPARE(e.evolucao.back().data, QDate(2024, 3, 10));
    QCOMPARE(e.evolucao.back().revisoes, qint64{3});
    QVERIFY(perto(e.evolucao.back().lembrou, 1.0));
    QCOMPARE(e.evolucao[88].revisoes, qint64{2});
    // The window ending two days ago holds only first reviews, which are not scored: the count is
    // 0 and the rate is empty rather than 0.
    QCOMPARE(e.evolucao[87].revisoes, qint64{0});
    QVERIFY(!e.evolucao[87].lembrou);
    const Estatisticas lapso = calcular(cincoRevisoes());
    // 30 days ago the first three; 16 days ago the last, which is 15 days before today.
    QCOMPARE(lapso.evolucao[89 - 26].revisoes, qint64{3});
    // The window covers 32 to 26 days ago and so holds the scored reviews of days 29, 28 and 27,
    // the middle one a lapse.
    QVERIFY(perto(lapso.evolucao[89 - 26].lembrou, 2.0 / 3));
    QCOMPARE(lapso.evolucao[89 - 15].revisoes, qint64{1});
  }

  void conceitos() {
    Historia h = diasAoRedorDaMeiaNoite();
    h.estado(QStringLiteral("b"), 0.55, 3, Historia::em(0, 13), 1);
    // The last stored review of "b" has grade 1, so finding 0 in its line shows that the grade is
    // taken from the state and not from the reviews.
    h.estados[QStringLiteral("b")].ultimaNota = 0;
    h.estados[QStringLiteral("b")].dificuldade = 7.4;
    const Estatisticas e = calcular(h);
    QCOMPARE(e.conceitos.size(), catalogo().size());
    const LinhaConceito& b = e.conceitos[1];
    QCOMPARE(b.id, QStringLiteral("b"));
    QCOMPARE(b.titulo, QStringLiteral("Título de b"));
    QCOMPARE(b.faixa, Faixa::curto);
    QCOMPARE(b.estabilidade, std::optional(0.55));
    QCOMPARE(b.dificuldade, std::optional(7.4));
    QCOMPARE(b.proximaRevisao, std::optional(Historia::em(0, 13)));
    QCOMPARE(b.ultimaNota, std::optional(qint64{0}));
    QCOMPARE(b.revisoes, qint64{3});
    QCOMPARE(b.lapsos, qint64{1});
    // Unlike the retention rate, this one includes the concept's first review and the one an hour
    // after its predecessor: grades 3, 2 and 1 give two recalls in three.
    QVERIFY(perto(b.lembrou, 2.0 / 3));
    // Reviews stored but no memory state: counted, yet nothing scheduled.
    const LinhaConceito& c = e.conceitos[2];
    QCOMPARE(c.nivel, Nivel::avancado);
    QCOMPARE(c.revisoes, qint64{2});
    QCOMPARE(c.estabilidade, std::nullopt);
    const LinhaConceito& novo = e.conceitos[3];
    QCOMPARE(novo.faixa, Faixa::novo);
    QCOMPARE(novo.revisoes, qint64{0});
    QCOMPARE(novo.lembrou, std::nullopt);
    QCOMPARE(novo.proximaRevisao, std::nullopt);
  }

  // The tool's JSON: the keys in their order, and null where a figure has no value.
  void json() {
    const Valor v = valorDasEstatisticas(calcular(Historia()));
    QCOMPARE(v.chaves(), (std::vector<QString>{QStringLiteral("retencao"), QStringLiteral("conhecimento"),
                                               QStringLiteral("previsao"), QStringLiteral("calendario"),
                                               QStringLiteral("evolucao"), QStringLiteral("calibracao"),
                                               QStringLiteral("conceitos")}));
    QCOMPARE(::json(*v.em(QStringLiteral("retencao"))->em(QStringLiteral("hoje"))),
             QStringLiteral(R"({"revisoes":0,"lembrou":null,"dePrimeira":null})"));
    QCOMPARE(v.em(QStringLiteral("retencao"))->chaves(),
             (std::vector<QString>{QStringLiteral("hoje"), QStringLiteral("ontem"), QStringLiteral("7d"),
                                   QStringLiteral("30d"), QStringLiteral("365d")}));
    QCOMPARE(v.em(QStringLiteral("previsao"))->itens().size(), std::size_t{30});
    QCOMPARE(::json(v.em(QStringLiteral("calendario"))->itens().back()),
             QStringLiteral(R"({"data":"2024-03-10","revisoes":0})"));
    const Valor& calibracao = *v.em(QStringLiteral("calibracao"));
    // The band limits are written as decimals even when whole, the counts as integers; an empty
    // band keeps its limits and has null for the rest.
    QCOMPARE(::json(calibracao.em(QStringLiteral("faixas"))->itens().front()),
             QStringLiteral(R"({"de":0.0,"ate":0.5,"revisoes":0,"previsto":null,"medido":null,"ic":null})"));
    QVERIFY(calibracao.em(QStringLiteral("logLoss"))->ehNulo());
    QCOMPARE(
        ::json(v.em(QStringLiteral("conceitos"))->itens().front()),
        QStringLiteral(R"({"id":"a","titulo":"Título de a","nivel":"iniciante","faixa":"novo",)"
                       R"("estabilidade":null,"dificuldade":null,"proximaRevisao":null,"ultimaNota":null,)"
                       R"("revisoes":0,"lapsos":0,"lembrou":null})"));
  }
};

// Starts without a GUI application, so no display is needed. The include after it brings in the
// moc output that a Q_OBJECT class defined in a .cpp needs.
QTEST_GUILESS_MAIN(TesteEstatisticas)
#include "teste_estatisticas.moc"
