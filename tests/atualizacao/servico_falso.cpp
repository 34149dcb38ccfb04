/*
 * A small HTTP/1.1 server that plays the release service for the updater tests. Tests register
 * canned answers in a table keyed by loopback address and path. Each connection collects bytes
 * until the headers are complete, the request is logged, and the matching answer, or a 404, is
 * written back. An answer can be cut, paused until `liberar()` or withheld, which lets tests
 * produce broken and slow downloads on purpose. Everything runs on the event loop of the thread
 * that owns the object, so the caller must keep that loop running while it waits.
 */
#include "servico_falso.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Absent notes become a JSON null, not a missing key, and the assets keep the order of the list,
// which decides the installer chosen when there are several.
QByteArray jsonRelease(const QString& tag, const std::optional<QString>& notas,
                       const QList<AssetFalso>& assets) {
  QJsonArray lista;
  for (const AssetFalso& a : assets) {
    lista.append(QJsonObject{
        {QStringLiteral("url"),
         QStringLiteral("https://api.github.com/repos/lumora-app/lumora/releases/assets/%1").arg(a.id)},
        {QStringLiteral("id"), a.id},
        {QStringLiteral("node_id"), QStringLiteral("RA_kwDOfalso%1").arg(a.id)},
        {QStringLiteral("name"), a.nome},
        {QStringLiteral("label"), QString()},
        {QStringLiteral("content_type"), QStringLiteral("application/octet-stream")},
        {QStringLiteral("state"), QStringLiteral("uploaded")},
        {QStringLiteral("size"), a.tamanho},
        {QStringLiteral("download_count"), 3},
        {QStringLiteral("browser_download_url"),
         QStringLiteral("https://github.com/lumora-app/lumora/releases/download/%1/%2").arg(tag, a.nome)},
    });
  }
  QJsonObject release{
      {QStringLiteral("url"), QStringLiteral("https://api.github.com/repos/lumora-app/lumora/releases/1")},
      {QStringLiteral("html_url"),
       QStringLiteral("https://github.com/lumora-app/lumora/releases/tag/") + tag},
      {QStringLiteral("id"), 1},
      {QStringLiteral("tag_name"), tag},
      {QStringLiteral("target_commitish"), QStringLiteral("main")},
      {QStringLiteral("name"), QStringLiteral("Lumora ") + tag},
      {QStringLiteral("draft"), false},
      {QStringLiteral("prerelease"), false},
      {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")},
      {QStringLiteral("published_at"), QStringLiteral("2025-03-01T12:05:00Z")},
      {QStringLiteral("assets"), lista},
      {QStringLiteral("body"), notas ? QJsonValue(*notas) : QJsonValue(QJsonValue::Null)},
  };
  return QJsonDocument(release).toJson(QJsonDocument::Compact);
}

namespace {

// QSslServer derives from QTcpServer, so the rest of the class handles both kinds alike. The
// parent owns the server.
QTcpServer* servidor(const std::optional<QSslConfiguration>& tls, QObject* pai) {
  if (!tls)
    return new QTcpServer(pai);
  auto* s = new QSslServer(pai);
  s->setSslConfiguration(*tls);
  return s;
}

} // namespace

// No port is given, so the system picks a free one for each server; the addresses can be asked for
// only after construction.
ServicoFalso::ServicoFalso(std::optional<QSslConfiguration> tls)
    : _esquema(tls ? QStringLiteral("https") : QStringLiteral("http")), _api(servidor(tls, this)),
      _downloads(servidor(tls, this)) {
  if (!_api->listen(QHostAddress(QStringLiteral("127.0.0.1"))) ||
      !_downloads->listen(QHostAddress(QStringLiteral("127.0.0.2"))))
    qFatal("servico falso: nao consegui escutar no loopback");
  _atender(_api, QStringLiteral("127.0.0.1"));
  _atender(_downloads, QStringLiteral("127.0.0.2"));
}

ServicoFalso::~ServicoFalso() = default;

QString ServicoFalso::enderecoApi() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(_esquema).arg(_api->serverPort());
}

QString ServicoFalso::enderecoDownload(qint64 id) const {
  return QStringLiteral("%1://127.0.0.2:%2/download/%3").arg(_esquema).arg(_downloads->serverPort()).arg(id);
}

// The running version is pinned at 1.0.6, which the version tables count on. The 700 ms response
// limit keeps the tests with silent or stalled answers short.
ConfiguracaoAtualizacao ServicoFalso::configuracao() const {
  ConfiguracaoAtualizacao c = ConfiguracaoAtualizacao::padrao();
  c.enderecoApi = enderecoApi();
  c.repositorio = repositorio();
  c.versaoAtual = QStringLiteral("1.0.6");
  c.limiteConexao = std::chrono::milliseconds(2000);
  c.limiteResposta = std::chrono::milliseconds(700);
  return c;
}

// The key is the address, a space and the path, the same text `_ler` builds from a request.
// Registering a key again replaces its answer.
void ServicoFalso::responderRelease(RespostaFalsa r) {
  _respostas.insert("127.0.0.1 /repos/" + repositorio().toUtf8() + "/releases/latest", std::move(r));
}

void ServicoFalso::responderAsset(qint64 id, RespostaFalsa r) {
  _respostas.insert("127.0.0.1 /repos/" + repositorio().toUtf8() + "/releases/assets/" +
                        QByteArray::number(id),
                    std::move(r));
}

void ServicoFalso::responderDownload(qint64 id, RespostaFalsa r) {
  _respostas.insert("127.0.0.2 /download/" + QByteArray::number(id), std::move(r));
}

// Whatever body `forma` carries is replaced by `conteudo`; its status, headers, cut and pause
// apply to the download, not to the redirect.
void ServicoFalso::publicar(qint64 id, const QByteArray& conteudo, RespostaFalsa forma) {
  responderAsset(id, RespostaFalsa{302, {{"Location", enderecoDownload(id).toUtf8()}}, {}, {}, {}, false});
  forma.corpo = conteudo;
  responderDownload(id, std::move(forma));
}

// A client that gave up in the meantime leaves a null QPointer, and its remainder is dropped. The
// list is emptied, so a second call sends nothing.
void ServicoFalso::liberar() {
  for (auto& [s, resto] : _pausadas) {
    if (s) {
      s->write(resto);
      s->disconnectFromHost();
    }
  }
  _pausadas.clear();
}

void ServicoFalso::_atender(QTcpServer* servidor, const QString& host) {
  // A TLS server queues a connection only once its handshake is done.
  connect(servidor, &QTcpServer::pendingConnectionAvailable, this, [this, servidor, host] {
    while (QTcpSocket* s = servidor->nextPendingConnection()) {
      connect(s, &QTcpSocket::readyRead, this, [this, s, host] { _ler(s, host); });
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      // A later socket may get the same address in memory, so the buffer is removed with the old
      // one; otherwise leftover bytes would be read as the start of a new request.
      connect(s, &QObject::destroyed, this, [this, s] { _entradas.remove(s); });
    }
  });
}

// The headers may arrive in several pieces, so bytes gather per socket until the blank line. "GET
// /a HTTP/1.1" gives the path "/a". Request bodies are not read, which is enough for GET.
void ServicoFalso::_ler(QTcpSocket* s, const QString& host) {
  QByteArray& entrada = _entradas[s];
  entrada += s->readAll();
  const qsizetype fim = entrada.indexOf("\r\n\r\n");
  if (fim < 0)
    return;
  const QList<QByteArray> linhas = entrada.left(fim).split('\n');
  entrada.remove(0, fim + 4);
  PedidoRecebido pedido{host, linhas.value(0).split(' ').value(1), {}};
  for (qsizetype i = 1; i < linhas.size(); ++i) {
    const QByteArray linha = linhas[i].trimmed();
    const qsizetype doisPontos = linha.indexOf(':');
    if (doisPontos > 0)
      pedido.cabecalhos.insert(linha.left(doisPontos).trimmed().toLower(),
                               linha.mid(doisPontos + 1).trimmed());
  }
  // Logged before the lookup, so requests that end in a 404 or get no answer are in the list too.
  _pedidos.append(pedido);
  const auto achada = _respostas.constFind(host.toUtf8() + ' ' + pedido.caminho);
  _responder(s, achada != _respostas.constEnd()
                    ? *achada
                    : RespostaFalsa{404, {}, R"({"message":"Not Found"})", {}, {}, false});
}

// Content-Length announces the whole body even when less is sent, which is how the client can tell
// that a download was cut. `disconnectFromHost` closes only after the pending bytes are written.
void ServicoFalso::_responder(QTcpSocket* s, const RespostaFalsa& r) {
  if (r.calado)
    return;
  QByteArray cabeca = "HTTP/1.1 " + QByteArray::number(r.status) + " Qualquer\r\n";
  for (const auto& [nome, valor] : r.cabecalhos)
    cabeca += nome + ": " + valor + "\r\n";
  cabeca += "Content-Type: application/json; charset=utf-8\r\nContent-Length: " +
            QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n";
  s->write(cabeca);
  // A pause takes precedence over a cut. With 100000 bytes and `pausarEm` 25000, the first 25000
  // go out now and 75000 wait with the connection open. A pause at 0 sends the headers alone.
  if (r.pausarEm) {
    s->write(r.corpo.left(*r.pausarEm));
    _pausadas.append({s, r.corpo.mid(*r.pausarEm)});
    return;
  }
  s->write(r.cortarEm ? r.corpo.left(*r.cortarEm) : r.corpo);
  s->disconnectFromHost();
}
