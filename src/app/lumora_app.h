#pragma once

#include "ui/tema/tema.h"

#include <QDBusConnection>
#include <QWidget>

class AvisoDispensavel;
class EstadoAtualizacao;
class Navegador;
class PreferenciaTema;
class TreinoController;

// The root of the application's interface: installs the light or dark theme the desktop prefers
// (following a change while running with a 200 ms cross-fade) and holds the screen stack whose
// first screen is the start page. Above the screens it shows the controller's notice (a
// failed save, news of a recovery) until the user dismisses it.
class LumoraApp : public QWidget {
  Q_OBJECT

public:
  // `barramento` is where the desktop's settings portal is asked; the session bus in the program.
  LumoraApp(TreinoController& controlador, EstadoAtualizacao& atualizacao,
            const QDBusConnection& barramento = QDBusConnection::sessionBus(), QWidget* pai = nullptr);

  TreinoController& controlador() const { return _controlador; }
  EstadoAtualizacao& atualizacao() const { return _atualizacao; }
  Navegador& navegador() const { return *_navegador; }
  AvisoDispensavel& aviso() const { return *_aviso; }
  const PreferenciaTema& preferencia() const { return *_preferencia; }
  // The theme installed now.
  Brilho brilho() const { return _brilho; }

private:
  void _seguirPreferencia();
  void _mostrarAviso();

  TreinoController& _controlador;
  EstadoAtualizacao& _atualizacao;
  PreferenciaTema* _preferencia;
  QWidget* _faixaAviso;
  AvisoDispensavel* _aviso;
  Navegador* _navegador;
  Brilho _brilho = Brilho::claro;
};
