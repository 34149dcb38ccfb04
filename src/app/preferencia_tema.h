#pragma once

#include "ui/tema/tema.h"

#include <QDBusConnection>
#include <QObject>
#include <QPalette>

#include <optional>

class QDBusVariant;

// The desktop's light/dark preference: the freedesktop appearance setting "color-scheme" of the
// settings portal over D-Bus where a portal answers (followed through its SettingChanged signal),
// otherwise the brightness of the platform's own palette (followed through theme changes).
class PreferenciaTema : public QObject {
  Q_OBJECT

public:
  // `plataforma` is the platform's palette, taken before the application installs its own theme.
  PreferenciaTema(const QPalette& plataforma, const QDBusConnection& barramento, QObject* pai = nullptr);

  Brilho brilho() const;

  // The palette's brightness: dark when its window colour is darker than its text.
  static Brilho brilhoDe(const QPalette& paleta);

Q_SIGNALS:
  // The preferred brightness changed.
  void mudou();

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

private Q_SLOTS:
  void _configuracaoMudou(const QString& espaco, const QString& chave, const QDBusVariant& valor);

private:
  void _lerPortal();
  void _definir(std::optional<Brilho> portal, Brilho plataforma);
  void _releerPlataforma();

  QDBusConnection _barramento;
  // What the portal said: none while no portal answered or it states no preference.
  std::optional<Brilho> _portal;
  Brilho _plataforma;
  bool _releituraPendente = false;
};
