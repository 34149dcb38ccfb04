#pragma once

#include "ui/componentes/rotulo.h"

#include <functional>

class QTimer;

// The exercise clock: mm:ss of the whole seconds since `inicio`, refreshed every second while it
// lives.
class Cronometro : public Rotulo {
  Q_OBJECT

public:
  // `agora` gives the real time in milliseconds since the epoch, the clock `inicio` was read from.
  Cronometro(qint64 inicio, std::function<qint64()> agora, QWidget* pai = nullptr);

  qint64 inicio() const { return _inicio; }
  bool contando() const;

private:
  void _mostrar();

  qint64 _inicio;
  std::function<qint64()> _agora;
  QTimer* _tique;
};
