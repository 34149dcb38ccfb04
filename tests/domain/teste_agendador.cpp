/*
 * Pins down the scoring, the review scheduling and the two functions that turn a due time or a
 * stability into Portuguese text, through tables of inputs and expected results. Qt Test runs a
 * slot ending in _data first, then its namesake once per row, where QFETCH reads the columns back
 * by name. The rows share no state; agendar changes its argument in place, so that test works on a
 * copy. Many rows sit on a threshold, a rounding tie or a limit, so a small change to a constant
 * in the domain code shows up here.
 */
#include "domain/agendador.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(EstadoMemoria)

namespace {

constexpr qint64 dia = 86'400'000;
constexpr qint64 minuto = 60'000;
constexpr qint64 maximo = std::numeric_limits<qint64>::max();

// Takes repetitions, stability in days, difficulty, lapses and due time in ms, in that order. The
// id and the last grade are the same in every state made here, so comparing them after agendar
// shows that it leaves both alone.
EstadoMemoria estado(qint64 repeticoes, double estabilidade, double dificuldade, qint64 lapsos = 0,
                     qint64 proximaRevisao = 0) {
  EstadoMemoria e(QStringLiteral("for-of"));
  e.repeticoes = repeticoes;
  e.estabilidade = estabilidade;
  e.dificuldade = dificuldade;
  e.lapsos = lapsos;
  e.proximaRevisao = proximaRevisao;
  e.ultimaNota = 77;
  return e;
}

} // namespace

class TesteAgendador : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The rows add up to these penalties: 15 points per failure, 20 for the hint and 2 for each 30 s
  // step beyond the first 120 s, with the time part capped at 25. The grade stays at 10 or more
  // unless the solution was seen, which gives 0. The qint64() casts are needed because Qt Test
  // checks each cell's type against its column.
  void pontuar_data() {
    QTest::addColumn<qint64>("falhas");
    QTest::addColumn<qint64>("segundos");
    QTest::addColumn<bool>("usouDica");
    QTest::addColumn<bool>("viuSolucao");
    QTest::addColumn<qint64>("nota");
    QTest::addColumn<qint64>("rating");
    QTest::newRow("perfect run") << qint64(0) << qint64(0) << false << false << qint64(100) << qint64(4);
    QTest::newRow("two minutes are free")
        << qint64(0) << qint64(120) << false << false << qint64(100) << qint64(4);
    QTest::newRow("134 s rounds to no step")
        << qint64(0) << qint64(134) << false << false << qint64(100) << qint64(4);
    // (135 - 120) / 30 is half a step, which rounds to 1 and costs 2 points; 134 s gives 0.47 and
    // costs nothing.
    QTest::newRow("135 s: half a step goes up")
        << qint64(0) << qint64(135) << false << false << qint64(98) << qint64(4);
    QTest::newRow("90 is the lowest grade of rating 4")
        << qint64(0) << qint64(270) << false << false << qint64(90) << qint64(4);
    // 89 cannot be reached: below 90 the next grade without failures is 88.
    QTest::newRow("88 is rating 3") << qint64(0) << qint64(300) << false << false << qint64(88) << qint64(3);
    QTest::newRow("time penalty is capped at 25")
        << qint64(0) << qint64(600) << false << false << qint64(75) << qint64(3);
    QTest::newRow("an hour costs no more than ten minutes")
        << qint64(0) << qint64(3600) << false << false << qint64(75) << qint64(3);
    QTest::newRow("hint used, fast") << qint64(0) << qint64(30) << true << false << qint64(80) << qint64(3);
    QTest::newRow("65 is rating 3") << qint64(1) << qint64(0) << true << false << qint64(65) << qint64(3);
    QTest::newRow("64 is rating 2") << qint64(2) << qint64(210) << false << false << qint64(64) << qint64(2);
    QTest::newRow("seven failures are raised to the floor of 10")
        << qint64(7) << qint64(0) << false << false << qint64(10) << qint64(2);
    // 75 for failures, 25 for time and 20 for the hint make 120, which would leave -20 without the
    // floor.
    QTest::newRow("every penalty at once stays at 10")
        << qint64(5) << qint64(900) << true << false << qint64(10) << qint64(2);
    // Fifteen times this count does not fit in 64 bits, so a plain product would overflow.
    QTest::newRow("an absurd failure count stays at 10")
        << maximo / 2 << qint64(0) << false << false << qint64(10) << qint64(2);
    QTest::newRow("solution seen on a perfect run")
        << qint64(0) << qint64(0) << false << true << qint64(0) << qint64(1);
    QTest::newRow("solution seen after everything else")
        << qint64(3) << qint64(500) << true << true << qint64(0) << qint64(1);
  }

  void pontuar() {
    QFETCH(qint64, falhas);
    QFETCH(qint64, segundos);
    QFETCH(bool, usouDica);
    QFETCH(bool, viuSolucao);
    QFETCH(qint64, nota);
    QFETCH(qint64, rating);
    // The leading :: is needed because the slot has the same name and hides the free function
    // inside the class.
    const Pontuacao p = ::pontuar(falhas, segundos, usouDica, viuSolucao);
    QCOMPARE(p.nota, nota);
    QCOMPARE(p.rating, rating);
  }

  // After the first review, ratings 2, 3 and 4 multiply the stability by 1 + k * (11 - difficulty)
  // / 6, with k at 0.5, 1.6 and 2.8. The difficulty then moves by +0.6, 0 or -0.6 and stays within
  // 1 to 10. The due time is the review moment plus the new stability in days.
  void agendar_data() {
    QTest::addColumn<EstadoMemoria>("antes");
    QTest::addColumn<qint64>("rating");
    QTest::addColumn<qint64>("agora");
    QTest::addColumn<EstadoMemoria>("depois");
    const qint64 t = 1'700'000'000'123;
    // A first review takes stability and difficulty from the rating alone, and with repeticoes at
    // 0 a failure adds no lapse. 0.007 day is 604,800 ms, about ten minutes.
    QTest::newRow("first review, rating 1: no lapse counted")
        << estado(0, 0, 5) << qint64(1) << t << estado(1, 0.007, 7.0, 0, t + 604'800);
    QTest::newRow("first review, rating 2")
        << estado(0, 0, 5) << qint64(2) << t << estado(1, 0.5, 6.0, 0, t + dia / 2);
    QTest::newRow("first review, rating 3")
        << estado(0, 0, 5) << qint64(3) << t << estado(1, 2.0, 5.0, 0, t + 2 * dia);
    QTest::newRow("first review, rating 4: due in exactly five days")
        << estado(0, 0, 5) << qint64(4) << t << estado(1, 5.0, 3.5, 0, t + 5 * dia);
    QTest::newRow("first review ignores a stored stability")
        << estado(0, 40, 9, 2) << qint64(3) << t << estado(1, 2.0, 5.0, 2, t + 2 * dia);
    QTest::newRow("rating 3 at difficulty 5 multiplies by 2.6")
        << estado(1, 2.0, 5.0) << qint64(3) << t << estado(2, 5.2, 5.0, 0, t + 449'280'000);
    QTest::newRow("rating 4 at difficulty 5 multiplies by 3.8 and eases")
        << estado(1, 2.0, 5.0) << qint64(4) << t << estado(2, 7.6, 4.4, 0, t + 656'640'000);
    QTest::newRow("rating 2 at difficulty 5 multiplies by 1.5 and hardens")
        << estado(3, 2.0, 5.0, 1) << qint64(2) << t << estado(4, 3.0, 5.6, 1, t + 3 * dia);
    // The growth uses the old difficulty of 1.2, not the new 1.0: 1 + 2.8 * 9.8 / 6 is about
    // 5.573, so 10 days become about 55.73.
    QTest::newRow("difficulty does not fall below 1")
        << estado(5, 10.0, 1.2) << qint64(4) << t
        << estado(6, 10.0 * (2.8 * 9.8 / 6 + 1), 1.0, 0, t + 4'815'360'000);
    QTest::newRow("difficulty does not rise above 10")
        << estado(5, 1.0, 9.8) << qint64(2) << t
        << estado(6, 1.0 * (0.5 * 1.2 / 6 + 1), 10.0, 0, t + 95'040'000);
    QTest::newRow("lapse quarters the stability")
        << estado(4, 4.0, 5.0, 1) << qint64(1) << t << estado(5, 1.0, 6.2, 2, t + dia);
    // A quarter of 0.02 is 0.005, raised to the minimum of 0.007; 9.5 + 1.2 is cut to 10.
    QTest::newRow("lapse at 0.02 keeps 0.007 and difficulty 10")
        << estado(2, 0.02, 9.5) << qint64(1) << t << estado(3, 0.007, 10.0, 1, t + 604'800);
    // 5.2e-7 day is 44.928 ms, so truncation would give 1044.
    QTest::newRow("due time rounds to the nearest millisecond")
        << estado(1, 2e-7, 5.0) << qint64(3) << qint64(1000) << estado(2, 5.2e-7, 5.0, 0, 1045);
    // About 5.67e12 days is near 4.9e20 ms, far above the qint64 maximum of about 9.2e18, so the
    // due time has to be limited rather than converted directly.
    QTest::newRow("a due time past the last moment stays at the last moment")
        << estado(20, 1e12, 1.0) << qint64(4) << t << estado(21, 1e12 * (2.8 * 10 / 6 + 1), 1.0, 0, maximo);
    QTest::newRow("rating 0 changes nothing")
        << estado(2, 3.0, 5.0, 1, 99) << qint64(0) << t << estado(2, 3.0, 5.0, 1, 99);
    QTest::newRow("rating 5 changes nothing") << estado(0, 0, 5) << qint64(5) << t << estado(0, 0, 5);
  }

  void agendar() {
    QFETCH(EstadoMemoria, antes);
    QFETCH(qint64, rating);
    QFETCH(qint64, agora);
    QFETCH(EstadoMemoria, depois);
    EstadoMemoria e = antes;
    ::agendar(e, rating, agora);
    QCOMPARE(e.conceitoId, depois.conceitoId);
    QCOMPARE(e.estabilidade, depois.estabilidade);
    QCOMPARE(e.dificuldade, depois.dificuldade);
    QCOMPARE(e.repeticoes, depois.repeticoes);
    QCOMPARE(e.lapsos, depois.lapsos);
    QCOMPARE(e.proximaRevisao, depois.proximaRevisao);
    QCOMPARE(e.ultimaNota, depois.ultimaNota);
  }

  // The unit is chosen from the raw distance before rounding, so the top of a range can read 24 h
  // or 60 d. Minutes stay within 1 to 59; hours, days and months of 30 days round to nearest, with
  // ties going up.
  void quando_data() {
    QTest::addColumn<qint64>("momento");
    QTest::addColumn<qint64>("agora");
    QTest::addColumn<QString>("texto");
    const qint64 t = 1'700'000'000'000;
    QTest::newRow("the same moment") << t << t << QStringLiteral("agora");
    QTest::newRow("the past") << t - dia << t << QStringLiteral("agora");
    QTest::newRow("one millisecond is a minute") << t + 1 << t << QStringLiteral("em 1 min");
    QTest::newRow("30 s round up to a minute") << t + 30'000 << t << QStringLiteral("em 1 min");
    QTest::newRow("5 min") << t + 5 * minuto << t << QStringLiteral("em 5 min");
    QTest::newRow("59 min 40 s stay at 59 min")
        << t + 59 * minuto + 40'000 << t << QStringLiteral("em 59 min");
    QTest::newRow("an hour") << t + 60 * minuto << t << QStringLiteral("em 1 h");
    QTest::newRow("89 min round down") << t + 89 * minuto << t << QStringLiteral("em 1 h");
    QTest::newRow("90 min: half an hour goes up") << t + 90 * minuto << t << QStringLiteral("em 2 h");
    QTest::newRow("just under a day") << t + dia - 1 << t << QStringLiteral("em 24 h");
    QTest::newRow("a day") << t + dia << t << QStringLiteral("em 1 d");
    QTest::newRow("36 h: half a day goes up") << t + dia * 3 / 2 << t << QStringLiteral("em 2 d");
    QTest::newRow("3 days") << t + 3 * dia << t << QStringLiteral("em 3 d");
    QTest::newRow("just under 60 days") << t + 60 * dia - 1 << t << QStringLiteral("em 60 d");
    QTest::newRow("60 days are months") << t + 60 * dia << t << QStringLiteral("em 2,0 meses");
    QTest::newRow("75 days") << t + 75 * dia << t << QStringLiteral("em 2,5 meses");
    QTest::newRow("67.5 days: an exact tie goes up")
        << t + 135 * dia / 2 << t << QStringLiteral("em 2,3 meses");
    QTest::newRow("a year") << t + 365 * dia << t << QStringLiteral("em 12,2 meses");
    QTest::newRow("the last moment") << maximo << qint64(0) << QStringLiteral("em 3558399705,6 meses");
    // The true distance is about twice the qint64 maximum, so it is held at that maximum and gives
    // the same text as the row above.
    QTest::newRow("a distance too large to subtract")
        << maximo << std::numeric_limits<qint64>::min() << QStringLiteral("em 3558399705,6 meses");
  }

  void quando() {
    QFETCH(qint64, momento);
    QFETCH(qint64, agora);
    QFETCH(QString, texto);
    QCOMPARE(::quando(momento, agora), texto);
  }

  // Below 1 the stability is shown in hours, from 1 on in days. The raw value decides: 0.999 * 24
  // is 23.976, which prints as 24,0 h and does not move to days.
  void formatarEstabilidade_data() {
    QTest::addColumn<double>("estabilidade");
    QTest::addColumn<QString>("texto");
    QTest::newRow("whole days") << 2.0 << QStringLiteral("2,0 d");
    QTest::newRow("exactly one day") << 1.0 << QStringLiteral("1,0 d");
    QTest::newRow("just under a day is 24 hours") << 0.999 << QStringLiteral("24,0 h");
    QTest::newRow("half a day") << 0.5 << QStringLiteral("12,0 h");
    QTest::newRow("a lapse's stability") << 0.007 << QStringLiteral("0,2 h");
    QTest::newRow("nothing yet") << 0.0 << QStringLiteral("0,0 h");
    QTest::newRow("rounds to one digit") << 123.456 << QStringLiteral("123,5 d");
    QTest::newRow("an exact tie goes up") << 2.25 << QStringLiteral("2,3 d");
  }

  void formatarEstabilidade() {
    QFETCH(double, estabilidade);
    QFETCH(QString, texto);
    QCOMPARE(::formatarEstabilidade(estabilidade), texto);
  }
};

// Runs the slots without an application object. The moc output is included after the class because
// Q_OBJECT is used in a .cpp file.
QTEST_APPLESS_MAIN(TesteAgendador)
#include "teste_agendador.moc"
