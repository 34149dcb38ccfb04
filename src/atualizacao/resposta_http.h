#pragma once

#include <QCoroTask>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <optional>

// One HTTP reply held for the length of an operation: waits for its head and its body piece by
// piece, and aborts and releases the reply when dropped. The reply may die with its network
// client while a wait is suspended; the wait then ends as if the exchange had ended.
class RespostaHttp {
public:
  explicit RespostaHttp(QNetworkReply* resposta);
  RespostaHttp(RespostaHttp&& outra) noexcept;
  RespostaHttp& operator=(RespostaHttp&& outra) noexcept;
  RespostaHttp(const RespostaHttp&) = delete;
  RespostaHttp& operator=(const RespostaHttp&) = delete;
  ~RespostaHttp();

  // The HTTP status; 0 while no response head has arrived, and for good when none came.
  int status() const;
  QByteArray cabecalho(const QByteArray& nome) const;
  QUrl endereco() const;
  // Whether the exchange broke off below HTTP: no connection, a time limit, a body cut short.
  bool falhaDeTransporte() const;

  // Returns once the response head has arrived or the exchange has ended.
  QCoro::Task<> esperarCabecalho();
  // The next piece of the body; empty once the body has ended, completely or not.
  QCoro::Task<QByteArray> proximoPedaco();
  // The rest of the body, as far as it arrives; none as soon as it passes `limite` bytes.
  QCoro::Task<std::optional<QByteArray>> lerCorpo(qint64 limite);

private:
  void _soltar();

  QPointer<QNetworkReply> _resposta;
};
