#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM, SIGINT and SIGHUP into a close of the window, so that the program ends as when
// the user closes it (exit code 0). The handler only writes a byte to a socket pair; the window is
// closed from the event loop.
class FechamentoPorSinal : public QObject {
public:
  explicit FechamentoPorSinal(QWidget& janela);
  ~FechamentoPorSinal() override;

  // Installs the handlers. False when the socket pair or a handler cannot be had.
  bool instalar();

private:
  void _fechar();

  QWidget& _janela;
  QSocketNotifier* _aviso = nullptr;
};
