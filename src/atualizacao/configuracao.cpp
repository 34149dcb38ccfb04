#include "atualizacao/configuracao.h"

#include "atualizacao/configuracao_padrao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString semBarraFinal(QString endereco) {
  while (endereco.endsWith(QLatin1Char('/')))
    endereco.chop(1);
  return endereco;
}

// The text of `chave` when the file sets it to a string.
std::optional<QString> texto(const QJsonObject& o, const char* chave) {
  const QJsonValue v = o.value(QLatin1String(chave));
  if (!v.isString())
    return std::nullopt;
  return v.toString();
}

} // namespace

QString ConfiguracaoAtualizacao::nomeArquivo() {
  return QStringLiteral("lumora-atualizacao.json");
}

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::padrao() {
  ConfiguracaoAtualizacao c;
  c.enderecoApi = semBarraFinal(QStringLiteral(LUMORA_PADRAO_ENDERECO_API));
  c.repositorio = QStringLiteral(LUMORA_PADRAO_REPOSITORIO);
  c.versaoAtual = QStringLiteral(LUMORA_PADRAO_VERSAO);
  return c;
}

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::carregar(const QString& pasta) {
  ConfiguracaoAtualizacao c = padrao();
  const QString raiz = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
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
  if (const auto v = texto(o, "tokenAtualizacao"))
    c.tokenAtualizacao = v->trimmed().isEmpty() ? std::nullopt : std::optional<QString>(v->trimmed());
  return c;
}
