#include "runner/harness.h"

#include "domain/texto_embutido.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextoHarness() {
  Q_INIT_RESOURCE(runner_js);
}

QString montarHarness(const QString& codigo, const QStringList& chamadas) {
  if (chamadas.isEmpty())
    return codigo;
  static const QString modelo = [] {
    registrarTextoHarness();
    return textoEmbutido(QStringLiteral(":/js/harness.mjs"));
  }();
  QStringList funcoes;
  for (const QString& chamada : chamadas)
    funcoes << QStringLiteral("() => (") + chamada + QStringLiteral("),");
  QString r = modelo;
  const QString marca = QStringLiteral("__CHAMADAS__");
  return codigo + u'\n' + r.replace(r.indexOf(marca), marca.size(), funcoes.join(QStringLiteral("\n    ")));
}

namespace {

QString semEspacosNoFim(const QString& t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1].isSpace())
    --n;
  return t.left(n);
}

std::optional<std::vector<ResultadoTeste>> lerResultados(const QString& texto) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isArray())
    return std::nullopt;
  std::vector<ResultadoTeste> r;
  for (const QJsonValue& item : doc.array()) {
    if (!item.isObject())
      return std::nullopt;
    const QJsonObject o = item.toObject();
    const auto texto = [&](const char* chave) -> std::optional<QString> {
      const QJsonValue v = o.value(QLatin1String(chave));
      return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    r.push_back(ResultadoTeste{o.value(QLatin1String("ok")) == QJsonValue(true), texto("json"),
                               o.value(QLatin1String("undef")) == QJsonValue(true), texto("error")});
  }
  return r;
}

} // namespace

SaidaLida lerSaida(QString bruta) {
  bruta.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QString marcador = QLatin1String(marcadorResultado);
  const qsizetype onde = bruta.lastIndexOf(marcador);
  if (onde < 0)
    return SaidaLida{semEspacosNoFim(bruta), std::nullopt, false};
  SaidaLida r{semEspacosNoFim(bruta.left(onde)), lerResultados(bruta.mid(onde + marcador.size()).trimmed()),
              false};
  r.ilegivel = !r.resultados;
  return r;
}

QString limparErros(QString bruta, const QString& caminho, const QString& nomeExibido) {
  bruta.replace(QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded), nomeExibido);
  bruta.replace(caminho, nomeExibido);
  bruta.replace(QString(caminho).replace(u'\\', u'/'), nomeExibido);
  bruta.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  static const QRegularExpression quadro(QStringLiteral("^\\s+at "));
  QStringList mantidas;
  for (const QString& linha : bruta.split(u'\n')) {
    if (quadro.match(linha).hasMatch() || linha.startsWith(QLatin1String("Node.js v")))
      continue;
    mantidas << linha;
  }
  return mantidas.join(u'\n').trimmed();
}

QString primeiraLinhaUtil(const QString& texto) {
  static const QRegularExpression nomeDeErro(QStringLiteral("^\\w*Error\\b"));
  QStringList linhas;
  for (const QString& linha : texto.split(u'\n')) {
    const QString t = linha.trimmed();
    if (!t.isEmpty())
      linhas << t;
  }
  for (const QString& linha : linhas)
    if (nomeDeErro.match(linha).hasMatch())
      return linha;
  return linhas.isEmpty() ? QString() : linhas.first();
}
