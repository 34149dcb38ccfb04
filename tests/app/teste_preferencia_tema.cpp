/*
 * Checks how the light or dark preference is chosen and followed. Each test gets a private D-Bus
 * bus, on which a fake settings portal may or may not be placed before the preference connects.
 * The portal's answer wins when it states a preference; otherwise the platform's palette decides.
 * Later changes arrive as portal signals or as theme events and are counted through the mudou
 * signal.
 */
#include "app/preferencia_tema.h"
#include "portal_falso.h"
#include "ui/tema/paleta.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Sets only the window and its text colour, as a dark-on-light or light-on-dark pair; the other
// roles stay as QPalette's default constructor leaves them.
QPalette paletaDaPlataforma(Brilho brilho) {
  QPalette p;
  p.setColor(QPalette::Window,
             brilho == Brilho::escuro ? QColor(0x20, 0x20, 0x20) : QColor(0xF0, 0xF0, 0xF0));
  p.setColor(QPalette::WindowText,
             brilho == Brilho::escuro ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x10, 0x10, 0x10));
  return p;
}

} // namespace

class TestePreferenciaTema : public QObject {
  Q_OBJECT

  std::unique_ptr<BarramentoPrivado> _barramento;

private Q_SLOTS:
  // Runs before every data row as well, so a portal from one row is never on the bus of the next.
  void init() {
    _barramento = std::make_unique<BarramentoPrivado>();
    QVERIFY2(_barramento->ativo(), "dbus-daemon did not start");
  }

  void cleanup() { _barramento.reset(); }

  void inicial_data() {
    QTest::addColumn<int>("esquema"); // -1: no portal on the bus
    QTest::addColumn<Brilho>("plataforma");
    QTest::addColumn<Brilho>("esperado");

    QTest::newRow("portal prefers dark over a light platform") << 1 << Brilho::claro << Brilho::escuro;
    QTest::newRow("portal prefers light over a dark platform") << 2 << Brilho::escuro << Brilho::claro;
    QTest::newRow("portal without a preference: the platform decides")
        << 0 << Brilho::escuro << Brilho::escuro;
    QTest::newRow("no portal: a dark platform palette") << -1 << Brilho::escuro << Brilho::escuro;
    QTest::newRow("no portal: a light platform palette") << -1 << Brilho::claro << Brilho::claro;
  }

  void inicial() {
    QFETCH(int, esquema);
    QFETCH(Brilho, plataforma);
    QFETCH(Brilho, esperado);
    // Declared outside the condition so that the portal lives until the comparison; it stays null
    // for -1.
    std::unique_ptr<PortalEmFio> portal;
    if (esquema >= 0)
      portal = std::make_unique<PortalEmFio>(_barramento->conectar(QStringLiteral("portal")), uint(esquema));
    const PreferenciaTema preferencia(paletaDaPlataforma(plataforma),
                                      _barramento->conectar(QStringLiteral("app")));
    // Compared straight after construction with no wait, which is why the portal has to be on the
    // bus first.
    QCOMPARE(preferencia.brilho(), esperado);
  }

  // The portal's SettingChanged is followed while running; other keys and repeats change nothing.
  void mudancaNoPortal() {
    PortalEmFio portal(_barramento->conectar(QStringLiteral("portal")), 2);
    PreferenciaTema preferencia(paletaDaPlataforma(Brilho::claro),
                                _barramento->conectar(QStringLiteral("app")));
    QSignalSpy mudou(&preferencia, &PreferenciaTema::mudou);
    QCOMPARE(preferencia.brilho(), Brilho::claro);

    portal.mudar(1);
    // The change comes over the bus, so the event loop must run before the count can move.
    QTRY_COMPARE(mudou.count(), 1);
    QCOMPARE(preferencia.brilho(), Brilho::escuro);

    portal.mudarOutraChave();
    portal.mudar(1);
    // That nothing happens cannot be polled for, so unwanted signals get a fixed time to arrive.
    QTest::qWait(200);
    QCOMPARE(mudou.count(), 1);

    // No preference any more: back to the (light) platform.
    portal.mudar(0);
    QTRY_COMPARE(mudou.count(), 2);
    QCOMPARE(preferencia.brilho(), Brilho::claro);
  }

  // Without a portal, a theme change of the platform is read from the platform's palette, and the
  // application's own theme stays installed.
  void mudancaNaPlataforma() {
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    // Read before construirTema below replaces the application's palette; afterwards the
    // platform's own brightness would no longer show there.
    const Brilho daPlataforma = PreferenciaTema::brilhoDe(QApplication::palette());
    // Starting from the opposite brightness guarantees a change to report, whichever theme the
    // machine running the test has.
    const Brilho outro = daPlataforma == Brilho::claro ? Brilho::escuro : Brilho::claro;
    PreferenciaTema preferencia(paletaDaPlataforma(outro), _barramento->conectar(QStringLiteral("app")));
    QCOMPARE(preferencia.brilho(), outro);
    construirTema(app, Brilho::escuro);
    QSignalSpy mudou(&preferencia, &PreferenciaTema::mudou);

    QWidget janela;
    QEvent tema(QEvent::ThemeChange);
    // Sent twice, as when a theme change reaches several windows, yet one change is expected. The
    // preference was never handed this window.
    QCoreApplication::sendEvent(&janela, &tema);
    QCoreApplication::sendEvent(&janela, &tema);
    QTRY_COMPARE(mudou.count(), 1);
    QCOMPARE(preferencia.brilho(), daPlataforma);
    // The dark theme installed above must still be in place, even if the platform is light.
    QCOMPARE(QApplication::palette().color(QPalette::Window), Paleta::escura().fundo);
    // The application object outlives this test, so the dark theme is not left on it.
    construirTema(app, Brilho::claro);
  }
};

QTEST_MAIN(TestePreferenciaTema)
#include "teste_preferencia_tema.moc"
