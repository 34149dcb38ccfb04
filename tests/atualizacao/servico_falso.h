#pragma once

#include "atualizacao/configuracao.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>

#include <optional>

class QTcpServer;
class QTcpSocket;

// One canned answer of the fake release service.
struct RespostaFalsa {
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> cabecalhos;
  QByteArray corpo;
  // Sends only this many bytes of the body, then closes; Content-Length still announces the whole.
  std::optional<qint64> cortarEm;
  // Sends this many bytes of the body, then waits for ServicoFalso::liberar().
  std::optional<qint64> pausarEm;
  // Reads the request and never answers.
  bool calado = false;
};

// A request as the fake service received it.
struct PedidoRecebido {
  QString host;
  QByteArray caminho;
  // Header names in lower case.
  QMap<QByteArray, QByteArray> cabecalhos;
};

struct AssetFalso {
  QString nome;
  qint64 id = 0;
  qint64 tamanho = 0;
};

// A release body in the release service's JSON shape.
QByteArray jsonRelease(const QString& tag, const std::optional<QString>& notas,
                       const QList<AssetFalso>& assets);

// The release service on loopback HTTP/1.1: the API on 127.0.0.1, and the asset downloads its
// redirects point to on a second loopback address, 127.0.0.2. Unknown paths answer 404. With a
// TLS configuration both speak HTTPS.
class ServicoFalso : public QObject {
  Q_OBJECT

public:
  static QString repositorio() { return QStringLiteral("lumora-app/lumora"); }

  explicit ServicoFalso(std::optional<QSslConfiguration> tls = std::nullopt);
  ~ServicoFalso() override;

  QString enderecoApi() const;
  QString enderecoDownload(qint64 id) const;
  // Settings that point the updater here, with short limits.
  ConfiguracaoAtualizacao configuracao() const;

  void responderRelease(RespostaFalsa r);
  // The answer of the API's asset address.
  void responderAsset(qint64 id, RespostaFalsa r);
  // The answer of the second address's download path.
  void responderDownload(qint64 id, RespostaFalsa r);
  // Publishes an asset as the real service does: the API redirects to the second address, which
  // serves `conteudo` (shaped by `forma`: cut or paused).
  void publicar(qint64 id, const QByteArray& conteudo, RespostaFalsa forma = {});
  // Sends the rest of every paused answer.
  void liberar();

  const QList<PedidoRecebido>& pedidos() const { return _pedidos; }

private:
  void _atender(QTcpServer* servidor, const QString& host);
  void _ler(QTcpSocket* s, const QString& host);
  void _responder(QTcpSocket* s, const RespostaFalsa& r);

  QString _esquema;
  QTcpServer* _api;
  QTcpServer* _downloads;
  QHash<QByteArray, RespostaFalsa> _respostas;
  QHash<QTcpSocket*, QByteArray> _entradas;
  QList<QPair<QPointer<QTcpSocket>, QByteArray>> _pausadas;
  QList<PedidoRecebido> _pedidos;
};
