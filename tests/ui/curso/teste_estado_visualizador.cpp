/*
 * Drives the visualiser's state object directly and reads back its step, playing flag, timer and
 * script. Tests build a Contado, whose counters are raised by the two callbacks it hands to the
 * state, make a move and compare both sides. Where a setup move would itself count as a pass, the
 * counter is zeroed before the move under test. Expected scripts are rebuilt from the lesson's
 * name and seed with roteiroDe, so no script text is stored here.
 */
#include "roteiros_teste.h"
#include "ui/curso/estado_visualizador.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A visualiser state over a lesson's generator that counts its callbacks.
struct Contado {
  int passagens = 0;
  int terminos = 0;
  // Declared after the counters, so it is destroyed before them and its callbacks find them alive.
  std::unique_ptr<EstadoVisualizador> estado;

  // The callbacks capture this, so a Contado must stay at the address where it was built; moving
  // it would leave them counting in the old object.
  explicit Contado(const QString& licao = QStringLiteral("tipos")) {
    estado = std::make_unique<EstadoVisualizador>(
        geradorDe(licao), [this] { ++passagens; }, [this] { ++terminos; });
  }

  EstadoVisualizador& e() { return *estado; }
  int ultimo() { return estado->totalPassos() - 1; }
};

} // namespace

// The visualiser's state without a window: steps, automatic play, speeds, seeds and the callbacks.
class TesteEstadoVisualizador : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void comecaNoPrimeiroPassoDaSemente1() {
    Contado c;
    QCOMPARE(c.e().semente(), 1);
    QCOMPARE(c.e().passoAtual(), 0);
    QVERIFY(!c.e().tocando());
    QCOMPARE(c.e().velocidade(), 0);
    QCOMPARE(c.e().roteiro(), roteiroDe(QStringLiteral("tipos"), 1));
    QVERIFY(!c.e().agendamento().isActive());
    // Showing the first step on construction is not reported as a pass.
    QCOMPARE(c.passagens, 0);
  }

  void irPara_data() {
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("para");
    QTest::addColumn<int>("esperado");
    QTest::addColumn<int>("passagens");
    QTest::addColumn<int>("terminos");
    QTest::newRow("before the first step") << 0 << -1 << 0 << 0 << 0;
    // Eight steps have indexes 0 to 7, so 8 is the first one out of range. The move is ignored,
    // not clamped: the state stays on 2 instead of going to 7.
    QTest::newRow("past the last step") << 2 << 8 << 2 << 0 << 0;
    QTest::newRow("the step already shown") << 3 << 3 << 3 << 0 << 0;
    QTest::newRow("a middle step") << 0 << 4 << 4 << 1 << 0;
    QTest::newRow("the last step") << 0 << 7 << 7 << 1 << 1;
  }

  void irPara() {
    QFETCH(int, de);
    QFETCH(int, para);
    QFETCH(int, esperado);
    QFETCH(int, passagens);
    QFETCH(int, terminos);
    Contado c;
    // The rows hard-code 7 as the last step and 8 as one past it; a lesson of another length would
    // fail here first.
    QCOMPARE(c.e().totalPassos(), 8);
    c.e().irPara(de);
    // The move to the starting step may have counted a pass. No row starts on the last step, so
    // terminos needs no reset.
    c.passagens = 0;
    QSignalSpy mudancas(&c.e(), &EstadoVisualizador::mudou);
    c.e().irPara(para);
    QCOMPARE(c.e().passoAtual(), esperado);
    QCOMPARE(c.passagens, passagens);
    QCOMPARE(c.terminos, terminos);
    QCOMPARE(mudancas.count(), passagens);
  }

  // Reaching the last step completes again each time it is reached anew.
  void terminaCadaVezQueChegaAoFim() {
    Contado c;
    // A fractional position lands on a whole step: 7.4 gives 7, and 2.4 further down gives 2.
    c.e().deslizar(c.ultimo() + 0.4);
    QCOMPARE(c.e().passoAtual(), c.ultimo());
    QCOMPARE(c.terminos, 1);
    c.e().passoManual(-1);
    c.e().passoManual(1);
    QCOMPARE(c.terminos, 2);
    // Already on the last step, a step forward is no new arrival, so the count stays at 2.
    c.e().passoManual(1);
    QCOMPARE(c.terminos, 2);
    c.e().recomecar();
    QCOMPARE(c.e().passoAtual(), 0);
    c.e().deslizar(2.4);
    QCOMPARE(c.e().passoAtual(), 2);
    QCOMPARE(c.terminos, 2);
  }

  void tocarNoFimRecomecaNoSegundoPasso() {
    Contado c;
    c.e().irPara(c.ultimo());
    c.passagens = 0;
    QSignalSpy mudancas(&c.e(), &EstadoVisualizador::mudou);
    c.e().alternar();
    QCOMPARE(c.e().passoAtual(), 1);
    QVERIFY(c.e().tocando());
    QVERIFY(c.e().agendamento().isActive());
    // The jump from the last step to the second is a single move: one pass and one signal, with no
    // stop at step 0 reported between.
    QCOMPARE(c.passagens, 1);
    QCOMPARE(mudancas.count(), 1);
    c.e().alternar();
    QVERIFY(!c.e().tocando());
    QVERIFY(!c.e().agendamento().isActive());
    QCOMPARE(c.e().passoAtual(), 1);
  }

  void passoManualPausa_data() {
    QTest::addColumn<int>("direcao");
    QTest::newRow("forward") << 1;
    QTest::newRow("back") << -1;
  }

  void passoManualPausa() {
    QFETCH(int, direcao);
    Contado c;
    c.e().irPara(3);
    c.e().tocar();
    // Playing advances at once, from 3 to 4, so the manual step that follows ends on 5 or 3.
    QCOMPARE(c.e().passoAtual(), 4);
    c.e().passoManual(direcao);
    QCOMPARE(c.e().passoAtual(), 4 + direcao);
    QVERIFY(!c.e().tocando());
    QVERIFY(!c.e().agendamento().isActive());
  }

  void atrasos_data() {
    QTest::addColumn<int>("toques");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<int>("ms");
    QTest::newRow("1x") << 0 << QStringLiteral("1x") << 3000;
    QTest::newRow("2x") << 1 << QStringLiteral("2x") << 1500;
    QTest::newRow("0,5x") << 2 << QStringLiteral("0,5x") << 6000;
    // Three presses wrap round the three speeds. The delay is 3000 ms divided by the speed: 1500
    // at 2x, 6000 at 0,5x.
    QTest::newRow("back to 1x") << 3 << QStringLiteral("1x") << 3000;
  }

  void atrasos() {
    QFETCH(int, toques);
    QFETCH(QString, rotulo);
    QFETCH(int, ms);
    Contado c;
    for (int i = 0; i < toques; ++i)
      c.e().trocarVelocidade();
    QCOMPARE(EstadoVisualizador::velocidades().at(static_cast<size_t>(c.e().velocidade())).rotulo, rotulo);
    QCOMPARE(c.e().atraso().count(), ms);
    c.e().tocar();
    QCOMPARE(c.e().agendamento().interval(), ms);
  }

  // A step already scheduled keeps its delay; the new speed counts from the next one.
  void velocidadeNovaValeNoProximoAgendamento() {
    Contado c;
    c.e().tocar();
    c.e().trocarVelocidade();
    QCOMPARE(c.e().agendamento().interval(), 3000);
    QVERIFY(c.e().agendamento().isActive());
  }

  // Automatic play moves by itself after the delay and schedules the next step.
  void tocaSozinho() {
    Contado c;
    c.e().trocarVelocidade();
    QElapsedTimer relogio;
    c.e().tocar();
    relogio.start();
    QCOMPARE(c.e().passoAtual(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(c.e().passoAtual(), 2, 5000);
    QVERIFY(relogio.elapsed() >= 1500);
    QVERIFY(c.e().tocando());
    QVERIFY(c.e().agendamento().isActive());
    // One pass comes from the immediate step in tocar(), the other from the timer.
    QCOMPARE(c.passagens, 2);
  }

  // Playing stops by itself at the last step, which completes the lesson.
  void tocaAteOFim() {
    Contado c;
    c.e().trocarVelocidade();
    // From the step before the last, the immediate advance of tocar() already reaches the end, so
    // no timer has to be waited for.
    c.e().irPara(c.ultimo() - 1);
    c.e().tocar();
    QCOMPARE(c.e().passoAtual(), c.ultimo());
    QVERIFY(!c.e().tocando());
    QVERIFY(!c.e().agendamento().isActive());
    QCOMPARE(c.terminos, 1);
  }

  void sortearSegueAsSementes() {
    Contado c(QStringLiteral("if-else"));
    c.e().irPara(2);
    c.e().tocar();
    c.passagens = 0;
    c.e().sortear();
    QCOMPARE(c.e().semente(), 2);
    QCOMPARE(c.e().roteiro(), roteiroDe(QStringLiteral("if-else"), 2));
    QCOMPARE(c.e().passoAtual(), 0);
    QVERIFY(!c.e().tocando());
    QVERIFY(!c.e().agendamento().isActive());
    QCOMPARE(c.passagens, 1);
    c.e().sortear();
    QCOMPARE(c.e().semente(), 3);
    QCOMPARE(c.e().roteiro(), roteiroDe(QStringLiteral("if-else"), 3));
    // A new state starts from seed 1 again, whatever another state has drawn.
    QCOMPARE(Contado(QStringLiteral("if-else")).e().roteiro(), roteiroDe(QStringLiteral("if-else"), 1));
  }

  // A script of a single step has nowhere to play to.
  void roteiroDeUmPasso() {
    int terminos = 0;
    EstadoVisualizador e(
        [](Aleatorio&) {
          // The only step is both first and last, yet playing neither moves nor counts as
          // completing it.
          Gravador g(QStringLiteral("x;"));
          g.passo(1, QStringLiteral("só"));
          return g.roteiro();
        },
        nullptr, [&] { ++terminos; });
    e.tocar();
    QCOMPARE(e.passoAtual(), 0);
    QVERIFY(!e.tocando());
    QVERIFY(!e.agendamento().isActive());
    QCOMPARE(terminos, 0);
  }

  // A listener may delete the state when it notifies: nothing of it is touched afterwards, and the
  // callbacks still run.
  void ouvinteQueApagaOEstado() {
    int terminos = 0;
    auto* e = new EstadoVisualizador(geradorDe(QStringLiteral("tipos")), nullptr, [&] { ++terminos; });
    // The slot runs inside the emission, so the state is deleted while its own irPara() is still
    // on the stack.
    connect(e, &EstadoVisualizador::mudou, e, [e] { delete e; });
    e->irPara(e->totalPassos() - 1);
    // The counter lives in the test, not in the state, so it can still be read; the listener has
    // already done the delete.
    QCOMPARE(terminos, 1);
  }
};

QTEST_GUILESS_MAIN(TesteEstadoVisualizador)
#include "teste_estado_visualizador.moc"
