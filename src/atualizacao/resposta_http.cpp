/*
 * Lets a coroutine read a QNetworkReply in sequence although the reply reports through signals.
 * esperarCabecalho() and proximoPedaco() test the reply, suspend on ProximoEvento and test again
 * after whatever signal came; lerCorpo() is built on proximoPedaco(). The reply can vanish during
 * a wait, so the pointer is tested again each time, and the accessors have an answer for a null
 * one.
 */
#include "atualizacao/resposta_http.h"

#include <array>
#include <coroutine>

namespace {

// Resumes the awaiting coroutine on the reply's next sign of progress: head, data, end, or death.
class ProximoEvento {
public:
  explicit ProximoEvento(QNetworkReply* resposta) : _resposta(resposta) {}

  // A finished or dead reply sends no further signal, and suspending on it would never end.
  bool await_ready() const noexcept { return !_resposta || _resposta->isFinished(); }

  void await_suspend(std::coroutine_handle<> continuacao) {
    // Disconnecting must come before resuming: the coroutine may destroy this awaiter as it runs
    // on, and a second signal would resume it twice.
    const auto retomar = [this, continuacao] {
      for (const auto& c : _conexoes)
        QObject::disconnect(c);
      continuacao.resume();
    };
    _conexoes = {QObject::connect(_resposta, &QNetworkReply::metaDataChanged, retomar),
                 QObject::connect(_resposta, &QNetworkReply::readyRead, retomar),
                 QObject::connect(_resposta, &QNetworkReply::finished, retomar),
                 QObject::connect(_resposta, &QObject::destroyed, retomar)};
  }

  void await_resume() const noexcept {}

private:
  QPointer<QNetworkReply> _resposta;
  std::array<QMetaObject::Connection, 4> _conexoes;
};

} // namespace

RespostaHttp::RespostaHttp(QNetworkReply* resposta) : _resposta(resposta) {}

// The source is emptied, so that one object alone releases the reply.
RespostaHttp::RespostaHttp(RespostaHttp&& outra) noexcept
    : _resposta(std::exchange(outra._resposta, nullptr)) {}

RespostaHttp& RespostaHttp::operator=(RespostaHttp&& outra) noexcept {
  if (this != &outra) {
    _soltar();
    _resposta = std::exchange(outra._resposta, nullptr);
  }
  return *this;
}

RespostaHttp::~RespostaHttp() {
  _soltar();
}

void RespostaHttp::_soltar() {
  if (!_resposta)
    return;
  // Cleared before abort(), which emits finished() at once; code run by that signal already finds
  // this object empty.
  QNetworkReply* r = _resposta;
  _resposta = nullptr;
  // A reply that already failed (an HTTP error status) stops when deleted; aborting it again warns.
  if (!r->isFinished() && r->error() == QNetworkReply::NoError)
    r->abort();
  // Deletion is deferred because this can run inside one of the reply's own signals, which is
  // where the coroutine resumes.
  r->deleteLater();
}

int RespostaHttp::status() const {
  return _resposta ? _resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray RespostaHttp::cabecalho(const QByteArray& nome) const {
  return _resposta ? _resposta->rawHeader(nome) : QByteArray();
}

QUrl RespostaHttp::endereco() const {
  return _resposta ? _resposta->url() : QUrl();
}

bool RespostaHttp::falhaDeTransporte() const {
  if (!_resposta)
    return true;
  // A time-out counts as a transport failure and a 404 does not. ProtocolFailure lies above the
  // range and is named separately.
  const QNetworkReply::NetworkError e = _resposta->error();
  // Codes below 200 are connection and proxy failures; the 2xx to 4xx ranges mirror HTTP statuses.
  return (e != QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied) ||
         e == QNetworkReply::ProtocolFailure;
}

QCoro::Task<> RespostaHttp::esperarCabecalho() {
  while (_resposta && !_resposta->isFinished() && status() == 0)
    co_await ProximoEvento(_resposta);
}

QCoro::Task<QByteArray> RespostaHttp::proximoPedaco() {
  while (_resposta) {
    // Buffered data is tested before the end, since a reply can finish with bytes still unread;
    // the other order would lose the tail.
    if (_resposta->bytesAvailable() > 0)
      co_return _resposta->readAll();
    if (_resposta->isFinished())
      break;
    co_await ProximoEvento(_resposta);
  }
  co_return QByteArray();
}

QCoro::Task<std::optional<QByteArray>> RespostaHttp::lerCorpo(qint64 limite) {
  QByteArray corpo;
  for (QByteArray pedaco = co_await proximoPedaco(); !pedaco.isEmpty(); pedaco = co_await proximoPedaco()) {
    // Tested before appending: with a limit of 100, pieces of 60 and 40 are accepted, 60 and 41
    // give none.
    if (corpo.size() + pedaco.size() > limite)
      co_return std::nullopt;
    corpo += pedaco;
  }
  co_return corpo;
}
