/*
 * Builds the updater's settings in layers, build-time values first and the strings of a JSON file
 * over them. carregar() starts from padrao(), judges the folder, and replaces just the keys the
 * file sets, so an early return still gives usable settings. enderecoSeguro() is a separate
 * question about the result: carregar() does not ask it, and an address it refuses is loaded all
 * the same.
 */
#include "atualizacao/configuracao.h"

#include "atualizacao/configuracao_padrao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

QString semBarraFinal(QString endereco) {
  while (endereco.endsWith(QLatin1Char('/')))
    endereco.chop(1);
  return endereco;
}

// The text of `chave` when the file sets it to a string.
std::optional<QString> texto(const QJsonObject& o, const char* chave) {
  // A number or null counts as absent, but an empty string is a value: "repositorio": "" overrides
  // the default and turns the updater off.
  const QJsonValue v = o.value(QLatin1String(chave));
  if (!v.isString())
    return std::nullopt;
  return v.toString();
}

// The marker wins even where the folder is writable, as a system folder is for root.
FormaDeAtualizar formaDaPasta(const QString& pasta) {
  const bool propria =
      QFileInfo(pasta).isWritable() &&
      !QFileInfo::exists(QDir(pasta).filePath(ConfiguracaoAtualizacao::marcaDePacoteDoSistema()));
  return propria ? FormaDeAtualizar::instalador : FormaDeAtualizar::paginaDaVersao;
}

} // namespace

QString ConfiguracaoAtualizacao::nomeArquivo() {
  return QStringLiteral("lumora-atualizacao.json");
}

QString ConfiguracaoAtualizacao::marcaDePacoteDoSistema() {
  return QStringLiteral(".pacote-do-sistema");
}

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::padrao() {
  ConfiguracaoAtualizacao c;
  c.enderecoApi = semBarraFinal(QStringLiteral(LUMORA_PADRAO_ENDERECO_API));
  c.repositorio = QStringLiteral(LUMORA_PADRAO_REPOSITORIO);
  c.versaoAtual = QStringLiteral(LUMORA_PADRAO_VERSAO);
  c.chavePublica = QStringLiteral(LUMORA_PADRAO_CHAVE_PUBLICA);
  return c;
}

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::carregar(const QString& pasta) {
  ConfiguracaoAtualizacao c = padrao();
  const QString raiz = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
  // Set before the file is opened, so that it holds on each early return; no key of the file
  // changes it.
  c.forma = formaDaPasta(raiz);
  QFile arquivo(QDir(raiz).filePath(nomeArquivo()));
  if (!arquivo.open(QIODevice::ReadOnly))
    return c;
  const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll());
  if (!doc.isObject())
    return c;
  const QJsonObject o = doc.object();
  if (const auto v = texto(o, "enderecoApi"))
    c.enderecoApi = semBarraFinal(v->trimmed());
  if (const auto v = texto(o, "repositorio"))
    c.repositorio = v->trimmed();
  if (const auto v = texto(o, "versaoAtual"))
    c.versaoAtual = v->trimmed();
  // A blank token means no token, not an empty one.
  if (const auto v = texto(o, "tokenAtualizacao"))
    c.tokenAtualizacao = v->trimmed().isEmpty() ? std::nullopt : std::optional<QString>(v->trimmed());
  if (const auto v = texto(o, "chavePublica"))
    c.chavePublica = v->trimmed();
  return c;
}

bool ConfiguracaoAtualizacao::enderecoSeguro() const {
  const QUrl url(enderecoApi, QUrl::StrictMode);
  // An address without a scheme, such as "servidor/api", parses as a path with no host and is
  // refused here.
  if (!url.isValid() || url.host().isEmpty())
    return false;
  if (url.scheme() == QLatin1String("https"))
    return true;
  // Plain http only where nothing leaves the machine: the tests' fake release service.
  const QHostAddress endereco(url.host());
  return url.scheme() == QLatin1String("http") &&
         (endereco.isLoopback() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}
