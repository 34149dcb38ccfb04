#include "portal_falso.h"

BarramentoPrivado::BarramentoPrivado() {
  _daemon.setProgram(QStringLiteral("dbus-daemon"));
  // --nofork keeps the daemon as the direct child that terminate() reaches, and --print-address=1
  // writes the bus address to standard output, where it is read below.
  _daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
  _daemon.start();
  if (!_daemon.waitForStarted(5000))
    return;
  // Waits for a whole line, giving up after 5 s without output or when the daemon ends. If nothing
  // was read, the address stays empty and ativo() returns false.
  while (!_daemon.canReadLine() && _daemon.waitForReadyRead(5000)) {
  }
  _endereco = QString::fromUtf8(_daemon.readLine()).trimmed();
}

BarramentoPrivado::~BarramentoPrivado() {
  // Named connections stay in Qt's global table until disconnected, so they are dropped before the
  // daemon goes.
  for (const QString& nome : _nomes)
    QDBusConnection::disconnectFromBus(nome);
  _daemon.terminate();
  if (!_daemon.waitForFinished(3000))
    _daemon.kill();
  _daemon.waitForFinished(3000);
}

QDBusConnection BarramentoPrivado::conectar(const QString& nome) {
  _nomes << nome;
  return QDBusConnection::connectToBus(_endereco, nome);
}

PortalFalso::PortalFalso(const QDBusConnection& conexao, uint esquema)
    : _conexao(conexao), _esquema(esquema) {
  qRegisterMetaType<QDBusVariant>();
  // The object is registered before the service name, so a client that sees the name already finds
  // something to call. Exporting the signals is what carries SettingChanged onto the bus.
  _conexao.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
  _conexao.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

PortalFalso::~PortalFalso() {
  _conexao.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
  _conexao.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
}

QDBusVariant PortalFalso::Read(const QString& espaco, const QString& chave) {
  if (espaco != QStringLiteral("org.freedesktop.appearance") || chave != QStringLiteral("color-scheme"))
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
  // The portal's "Read" wraps the value in a second variant.
  return QDBusVariant(QVariant::fromValue(QDBusVariant(_esquema)));
}

void PortalFalso::mudar(uint esquema) {
  // Stored before the signal goes out, so a Read made in response gets the new value.
  _esquema = esquema;
  Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                        QDBusVariant(esquema));
}

// Leaves _esquema untouched: a listener for the colour scheme should see no change in what Read
// answers.
void PortalFalso::mudarOutraChave() {
  Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"),
                        QDBusVariant(QStringLiteral("azul")));
}

PortalEmFio::PortalEmFio(const QDBusConnection& conexao, uint esquema)
    : _portal(new PortalFalso(conexao, esquema)) {
  _fio.start();
  // Possible because the portal has no parent and is moved from the thread that created it.
  _portal->moveToThread(&_fio);
}

PortalEmFio::~PortalEmFio() {
  // The portal is deleted in the thread it lives in, and before quit(), because the blocking call
  // needs that thread's event loop to run it.
  QMetaObject::invokeMethod(
      _portal, [portal = _portal] { delete portal; }, Qt::BlockingQueuedConnection);
  _fio.quit();
  _fio.wait();
}

void PortalEmFio::mudar(uint esquema) {
  // Returns only after the signal has been emitted. Calling it from the portal's own thread would
  // deadlock.
  QMetaObject::invokeMethod(
      _portal, [portal = _portal, esquema] { portal->mudar(esquema); }, Qt::BlockingQueuedConnection);
}

void PortalEmFio::mudarOutraChave() {
  QMetaObject::invokeMethod(
      _portal, [portal = _portal] { portal->mudarOutraChave(); }, Qt::BlockingQueuedConnection);
}
