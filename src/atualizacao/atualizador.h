#pragma once

#include "atualizacao/atualizacao.h"
#include "atualizacao/configuracao.h"

#include <QByteArray>
#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class RespostaHttp;

// The updater's network work: asks the release service for the latest release, downloads its
// installer and checks it against the release's signature and digest, and starts it.
class Atualizador : public QObject {
  Q_OBJECT

public:
  using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

  explicit Atualizador(ConfiguracaoAtualizacao configuracao, QObject* parent = nullptr);

  const ConfiguracaoAtualizacao& configuracao() const { return _configuracao; }

  // The latest release when it is newer than the running version and has an installer.
  QCoro::Task<std::optional<Atualizacao>> verificar();
  // Downloads the release's installer into a new folder of the private download folder, reporting
  // the fraction received after each piece. Before anything is fetched, the release's minisign
  // signature must come from the release key and name the release's version, newer than the running
  // one; the file must then match the release's SHA-256 and the signature. Returns the file's path;
  // on failure the folder is gone.
  QCoro::Task<QString> baixar(Atualizacao release, std::function<void(double)> aoProgredir);
  // Starts the installer through the shell, detached, with its silent-install arguments, then ends
  // the program. Fails with FalhaAtualizacao, and the program goes on, when the installer is gone,
  // there is no room to install it, or it cannot be started.
  void instalar(const QString& arquivo);
  // How the program ends after starting the installer: QCoreApplication::exit by default.
  void definirEncerramento(std::function<void(int)> encerrar);

private:
  // How long a request may take: the whole response, or the wait for each new piece of data.
  enum class Limite { respostaInteira, entreDados };

  QCoro::Task<RespostaHttp> _get(QUrl endereco, Cabecalhos cabecalhos, Limite limite);
  Cabecalhos _cabecalhos() const;
  QByteArray _agente() const;
  QUrl _enderecoApi(const QString& caminho) const;
  // The body of an asset, piece by piece, following at most one redirect.
  QCoro::AsyncGenerator<QByteArray> _baixarAsset(qint64 id);
  // Hands every piece of an asset's body to `aoReceber`.
  QCoro::Task<> _receber(qint64 id, std::function<void(const QByteArray&)> aoReceber);
  // A small asset whole; fails with `excesso` once it passes `limite` bytes.
  QCoro::Task<QByteArray> _receberPequeno(qint64 id, qint64 limite, QString excesso);
  // Refuses an API address that is not https, so that neither the token nor a release travels in
  // the clear.
  void _conferirEndereco() const;

  ConfiguracaoAtualizacao _configuracao;
  // A child, so that it dies after this object's guards are cleared (see _get).
  QNetworkAccessManager* _rede;
  std::function<void(int)> _encerrar;
};
