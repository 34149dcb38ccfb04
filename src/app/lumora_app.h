#pragma once

#include "ui/tema/tema.h"

#include <QDBusConnection>
#include <QWidget>

class EstadoAtualizacao;
class Navegador;
class PreferenciaTema;
class TreinoController;

// The root of the application's interface: installs the light or dark theme the desktop prefers
// (following a change while running with a 200 ms cross-fade) and holds the screen stack whose
// first screen is the training screen.
class LumoraApp : public QWidget {
  Q_OBJECT

public:
  // `barramento` is where the desktop's settings portal is asked; the session bus in the program.
  LumoraApp(TreinoController& controlador, EstadoAtualizacao& atualizacao,
            const QDBusConnection& barramento = QDBusConnection::sessionBus(), QWidget* pai = nullptr);

  TreinoController& controlador() const { return _controlador; }
  EstadoAtualizacao& atualizacao() const { return _atualizacao; }
  Navegador& navegador() const { return *_navegador; }
  const PreferenciaTema& preferencia() const { return *_preferencia; }
  // The theme installed now.
  Brilho brilho() const { return _brilho; }

private:
  void _seguirPreferencia();

  TreinoController& _controlador;
  EstadoAtualizacao& _atualizacao;
  PreferenciaTema* _preferencia;
  Navegador* _navegador;
  Brilho _brilho = Brilho::claro;
};
