#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QThread>

#include <optional>

// A private D-Bus session bus, started for one test and ended with it.
class BarramentoPrivado {
public:
  BarramentoPrivado();
  ~BarramentoPrivado();

  bool ativo() const { return !_endereco.isEmpty(); }
  // A new connection to the bus under a name of the test's choice.
  QDBusConnection conectar(const QString& nome);

private:
  QProcess _daemon;
  QString _endereco;
  QStringList _nomes;
};

// The desktop's settings portal as the test wants it: answers "Read" for the appearance's
// "color-scheme" with `esquema` and announces changes with SettingChanged.
class PortalFalso : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
  // Registers the portal's name and object on `conexao`.
  explicit PortalFalso(const QDBusConnection& conexao, uint esquema);
  ~PortalFalso() override;

  // Sets the value and emits SettingChanged for it.
  void mudar(uint esquema);
  // Emits SettingChanged for another key of the appearance namespace.
  void mudarOutraChave();

public Q_SLOTS:
  QDBusVariant Read(const QString& espaco, const QString& chave);

Q_SIGNALS:
  void SettingChanged(const QString& espaco, const QString& chave, const QDBusVariant& valor);

private:
  QDBusConnection _conexao;
  uint _esquema;
};

// The portal served from a thread of its own, as a separate process would serve it: the program's
// blocking read must not wait on its own event loop.
class PortalEmFio {
public:
  PortalEmFio(const QDBusConnection& conexao, uint esquema);
  ~PortalEmFio();

  // PortalFalso's changes, made in the portal's thread.
  void mudar(uint esquema);
  void mudarOutraChave();

private:
  QThread _fio;
  PortalFalso* _portal;
};
