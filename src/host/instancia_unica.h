#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One running copy of the program per data folder. The first start holds a kernel lock (flock) on
// the file "lumora.lock" in the folder and listens on the local socket "lumora.sock" beside it; a
// later start finds the lock held, asks the running copy through the socket to show its window,
// and ends. The kernel drops the lock when its process dies, wherever that process ran, so a
// leftover file never blocks: what it says (process, host) is only shown to the learner.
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
    // The lock cannot be had (the folder cannot be written, or its file system has no locks):
    // nothing to coordinate with.
    semTrava,
  };

  explicit InstanciaUnica(const QString& pastaDados, QObject* pai = nullptr);
  ~InstanciaUnica() override;

  // Takes the lock or hands over to the copy that holds it, waiting up to `prazo` for its answer.
  Resultado iniciar(std::chrono::milliseconds prazo = std::chrono::seconds(5));

  // After semResposta, without waiting: takes the lock if it came free, or asks the running copy
  // once more; `resolvido` tells when either worked.
  void tentarDeNovo();

  // After semResposta, on the learner's word: a new lock file, held by this copy, takes the place
  // of the old one, which the silent copy keeps. False when it cannot be made.
  bool tomar();

  QString arquivoTrava() const;
  QString arquivoSocket() const;
  // Who the lock file says holds it ("processo 1234 em estacao"); none when it says nothing.
  std::optional<QString> dono() const;

Q_SIGNALS:
  // A later start asked this copy to show its window.
  void mostrarPedido();
  // A retry worked: primeira (the lock came free and is held now) or entregue.
  void resolvido(InstanciaUnica::Resultado resultado);

private:
  enum class Trava { obtida, ocupada, impossivel };

  Trava _travar();
  bool _guardar(int descritor);
  Resultado _entregar(std::chrono::milliseconds prazo);
  void _escutar();
  void _atender();

  QString _pasta;
  int _descritor = -1;
  QLocalServer* _servidor = nullptr;
  QPointer<QLocalSocket> _pergunta;
};
