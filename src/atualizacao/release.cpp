/*
 * Turns the release service's JSON into an Atualizacao and reduces two texts from outside, a file
 * name and a digest file, to plain forms. lerRelease() compares the tag first, then takes the
 * installer asset, its id and size, and finally the companions named after it. An empty result
 * means there is nothing to offer, while a malformed answer is an exception. A companion that is
 * absent is no failure at this point; its id just stays empty.
 */
#include "atualizacao/release.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Removes one leading letter at most: "v1.4.0" gives "1.4.0".
QString semPrefixoV(QString tag) {
  static const QRegularExpression prefixo(QStringLiteral("^[vV]"));
  return tag.remove(prefixo);
}

bool ehInstalador(const QString& nome) {
  // The pattern must cover the whole name, otherwise "Lumora-Setup-1.4.0-linux-x86_64.run.sha256"
  // would pass for an installer.
  static const QRegularExpression padrao(
      QRegularExpression::anchoredPattern(u"Lumora-Setup-.*-linux-x86_64\\.run"));
  return padrao.match(nome).hasMatch();
}

std::optional<qint64> inteiro(const QJsonObject& o, const char* chave) {
  const QJsonValue v = o.value(QLatin1String(chave));
  if (!v.isDouble())
    return std::nullopt;
  // toInteger() gives the -1 also for a fraction such as 1.5, so the next test rejects fractions
  // and negatives together. Zero passes.
  const qint64 n = v.toInteger(-1);
  if (n < 0)
    return std::nullopt;
  return n;
}

// The release's web page: its "html_url" when that is a web address, else the repository's page of
// that tag. Nothing else may come from outside: the address is opened in the browser.
QString paginaDaRelease(const QJsonObject& release, const QString& repositorio, const QString& tag) {
  // Schemes such as "file" or "javascript" fail this test and lead to the page built below.
  const QUrl url(release.value(QLatin1String("html_url")).toString(), QUrl::StrictMode);
  if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
      !url.host().isEmpty())
    return url.toString();
  // Both places are filled in one pass. With chained arg() calls, a tag encoded with "%2F" in it
  // could be read as a place marker.
  return QStringLiteral("https://github.com/%1/releases/tag/%2")
      .arg(repositorio, QString::fromLatin1(QUrl::toPercentEncoding(tag)));
}

} // namespace

std::optional<Atualizacao> lerRelease(const QByteArray& corpo, const QString& versaoAtual,
                                      const QString& repositorio) {
  const QJsonDocument doc = QJsonDocument::fromJson(corpo);
  if (!doc.isObject())
    throw FalhaAtualizacao(QStringLiteral("O GitHub respondeu algo que não é uma release."));
  const QJsonObject release = doc.object();
  const QJsonValue tagNome = release.value(QLatin1String("tag_name"));
  if (!tagNome.isString())
    throw FalhaAtualizacao(QStringLiteral("A release do GitHub não informa a sua versão."));
  const QString tag = semPrefixoV(tagNome.toString());
  // Compared before the assets are looked at, so a release that is not newer never fails over a
  // malformed installer entry.
  if (compararVersoes(tag, versaoAtual) <= 0)
    return std::nullopt;

  const QJsonArray assets = release.value(QLatin1String("assets")).toArray();
  std::optional<QJsonObject> instalador;
  // The first matching asset wins; later ones are ignored.
  for (const QJsonValue& a : assets) {
    if (a.isObject() && ehInstalador(a.toObject().value(QLatin1String("name")).toString())) {
      instalador = a.toObject();
      break;
    }
  }
  if (!instalador)
    return std::nullopt;
  const QString nome = instalador->value(QLatin1String("name")).toString();
  const auto id = inteiro(*instalador, "id");
  const auto tamanho = inteiro(*instalador, "size");
  if (!id || !tamanho)
    throw FalhaAtualizacao(
        QStringLiteral("A release do GitHub não informa o id ou o tamanho do instalador."));
  // A size of 0 gets through inteiro(), so it is refused here.
  if (*tamanho < 1)
    throw tamanhoInvalido(*tamanho);

  // Looks for the exact name, for example "X.run.minisig" for "X.run". No such asset gives an
  // empty id; one without a usable id throws `falta`, because the release then promises a file
  // that cannot be fetched.
  const auto idAcompanhante = [&assets, &nome](const char* extensao, const QString& falta) {
    const QString procurado = nome + QLatin1String(extensao);
    for (const QJsonValue& a : assets) {
      const QJsonObject o = a.toObject();
      if (o.value(QLatin1String("name")).toString() != procurado)
        continue;
      const auto id = inteiro(o, "id");
      if (!id)
        throw FalhaAtualizacao(falta);
      return std::optional<qint64>(id);
    }
    return std::optional<qint64>();
  };
  const auto idSha256 =
      idAcompanhante(".sha256", QStringLiteral("A release do GitHub não informa o id do SHA-256."));
  const auto idAssinatura =
      idAcompanhante(".minisig", QStringLiteral("A release do GitHub não informa o id da assinatura."));
  // The version goes without its "v", but the page is given the tag as published, since that is
  // the name the page is found under.
  return Atualizacao{
      tag,          release.value(QLatin1String("body")).toString().trimmed(), nome, *id, *tamanho, idSha256,
      idAssinatura, paginaDaRelease(release, repositorio, tagNome.toString())};
}

FalhaAtualizacao tamanhoInvalido(qint64 tamanho) {
  return FalhaAtualizacao(
      QStringLiteral("A release do GitHub informa o tamanho %1 para o instalador, então o download "
                     "não pode ser conferido.")
          .arg(tamanho));
}

// lastIndexOf() gives -1 when a separator is missing, so a name without any starts at 0 and stays
// whole; "a/b\c.run" becomes "c.run".
QString nomeArquivoSeguro(const QString& nome) {
  QString base =
      nome.mid(std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))) + 1);
  for (QChar& c : base) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      c = QLatin1Char('_');
  }
  // Tested after the cut, because "a/.." only becomes ".." there.
  if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
    return QStringLiteral("Lumora-Setup.run");
  return base;
}

// "ABC1  x.run" gives "abc1"; a text without white space is taken whole, and an empty one stays
// empty.
QString lerDigesto(const QByteArray& conteudo) {
  const QString texto = QString::fromUtf8(conteudo).trimmed();
  static const QRegularExpression espaco(QStringLiteral("\\s"));
  const qsizetype fim = texto.indexOf(espaco);
  return (fim < 0 ? texto : texto.left(fim)).toLower();
}
