#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;

// One running copy of the program per data folder. The first start holds the lock file
// "lumora.lock" in the folder and listens on the local socket "lumora.sock" beside it; a later
// start finds the lock held, asks the running copy through the socket to show its window, and
// ends. A lock left by a copy that died is taken over.
class InstanciaUnica : public QObject {
  Q_OBJECT

public:
  enum class Resultado {
    // This is the only copy: it holds the lock and answers later starts.
    primeira,
    // Another copy runs and has been asked to show its window.
    entregue,
    // Another copy holds the lock but did not answer in time.
    semResposta,
    // The lock file cannot be made (the folder cannot be written): nothing to coordinate with.
    semTrava,
  };

  explicit InstanciaUnica(const QString& pastaDados, QObject* pai = nullptr);
  ~InstanciaUnica() override;

  // Takes the lock or hands over to the copy that holds it, waiting up to `prazo` for its answer.
  Resultado iniciar(std::chrono::milliseconds prazo = std::chrono::seconds(10));

  QString arquivoTrava() const;
  QString arquivoSocket() const;

Q_SIGNALS:
  // A later start asked this copy to show its window.
  void mostrarPedido();

private:
  Resultado _entregar(std::chrono::milliseconds prazo);
  void _escutar();
  void _atender();

  QString _pasta;
  QLockFile _trava;
  QLocalServer* _servidor = nullptr;
};
