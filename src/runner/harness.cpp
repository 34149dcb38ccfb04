/*
 * Builds the JavaScript texts of a run from embedded templates and makes sense of what the run
 * gives back. montarArquivo and montarHarness both take their list of globals from the test calls,
 * so equal calls give equal lists in the two texts. On the way back, lerResultados checks and
 * reads the result line, lerSaida tidies printed output, and limparErros reduces Node's error text
 * to what concerns the learner. comDicas then adds at most one hint to an error text, chosen line
 * by line by dicaDoErro.
 */
#include "runner/harness.h"

#include "domain/texto_embutido.h"
#include "runner/supervisor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextosDoRunner() {
  Q_INIT_RESOURCE(runner_js);
}

namespace {

QString modelo(const QString& nome) {
  // The static's initialiser registers the resource on the first call only; the comma expression
  // just gives it a value to hold.
  static const bool registrado = (registrarTextosDoRunner(), true);
  Q_UNUSED(registrado);
  return textoEmbutido(QStringLiteral(":/js/") + nome);
}

QString preencher(QString texto, const QString& marca, const QString& valor) {
  // Replaces the first occurrence only, and texto has to contain marca.
  return texto.replace(texto.indexOf(marca), marca.size(), valor);
}

// The built-ins the test calls get from the harness under their own names: those a call may use
// and a learner's code may declare at its top level. Not console: an output test captures what
// the learner's functions print through the console they see.
const QStringList globaisDasChamadas =
    QStringLiteral(
        "AbortController AbortSignal Array ArrayBuffer BigInt Boolean Buffer Date Error Headers JSON "
        "Map Math Number Object Promise RangeError Reflect RegExp Request Response Set String Symbol "
        "SyntaxError TextDecoder TextEncoder TypeError URL URLSearchParams WeakMap WeakSet "
        "clearInterval clearTimeout fetch isFinite isNaN parseFloat parseInt process queueMicrotask "
        "setImmediate setInterval setTimeout structuredClone")
        .split(u' ');

// Those of the built-ins above the calls name. Reading one the calls never use may load what
// Node.js makes on first use (Headers: its whole HTTP client) in every run.
QString globaisUsados(const QStringList& chamadas) {
  // Finds words without parsing the call, so a name inside a string or after a dot counts as well.
  // For soma(new Map(), "Date") the result is "Date, Map".
  static const QRegularExpression identificador(QStringLiteral("[A-Za-z_$][A-Za-z0-9_$]*"));
  QSet<QString> nomes;
  for (const QString& chamada : chamadas)
    for (const QRegularExpressionMatch& m : identificador.globalMatch(chamada))
      nomes.insert(m.captured());
  QStringList usados;
  // Going through the fixed list gives its order and no repeats, however the calls mention the
  // names.
  for (const QString& nome : globaisDasChamadas)
    if (nomes.contains(nome))
      usados << nome;
  return usados.join(QStringLiteral(", "));
}

QString semEspacosNoFim(const QString& t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1].isSpace())
    --n;
  return t.left(n);
}

} // namespace

QByteArray novaMarca() {
  // The size has to stay a multiple of 4, because fillRange writes whole 32-bit numbers and the
  // buffer starts uninitialized. Here 16 bytes are 4 numbers and become 32 hex digits after the
  // fixed prefix.
  QByteArray aleatorio(16, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(aleatorio.data()), aleatorio.size() / 4);
  return QByteArray(marcadorResultado) + aleatorio.toHex();
}

QString montarArquivo(const QString& codigo, Linguagem linguagem, const QStringList& chamadas) {
  static const QString commonJs = modelo(QStringLiteral("importar_commonjs.mjs"));
  static const QString testes = modelo(QStringLiteral("testes.mjs"));
  // The learner's code goes first, so its lines keep their numbers whatever is appended.
  QString r = codigo;
  if (linguagem == Linguagem::js)
    r += u'\n' + commonJs;
  if (chamadas.isEmpty())
    return r;
  QStringList funcoes;
  // The arrow function delays each call until it is invoked, so soma(1, 2) becomes () => (soma(1,
  // 2)), in the list. The inner parentheses make a call that starts with a brace an object literal
  // and not a function body.
  for (const QString& chamada : chamadas)
    funcoes << QStringLiteral("() => (") + chamada + QStringLiteral("),");
  QString t = preencher(testes, QStringLiteral("__ARQUIVO__"), QLatin1String(arquivoHarness));
  t = preencher(t, QStringLiteral("__GLOBAIS__"), globaisUsados(chamadas));
  // The calls go in last, so no later replacement searches their text for a marker.
  t = preencher(t, QStringLiteral("__CHAMADAS__"), funcoes.join(QStringLiteral("\n  ")));
  return r + u'\n' + t;
}

QString montarHarness(const QByteArray& marca, const QStringList& chamadas) {
  static const QString harness = modelo(QStringLiteral("harness.mjs"));
  QString h = preencher(harness, QStringLiteral("__GLOBAIS__"), globaisUsados(chamadas));
  h = preencher(h, QStringLiteral("__MARCA__"), QString::fromLatin1(marca));
  // The number is the descriptor the harness writes to, as the child process sees it.
  return preencher(h, QStringLiteral("__CANAL__"), QString::number(descritorDoCanal));
}

QString textoCommonJs() {
  static const QString texto = modelo(QStringLiteral("commonjs.mjs"));
  return texto;
}

QString montarChecagem(const QString& arquivo) {
  static const QString texto = modelo(QStringLiteral("checagem.mjs"));
  return preencher(texto, QStringLiteral("__ARQUIVO__"), arquivo);
}

QString lerSaida(QString bruta) {
  // Only the end is trimmed; leading spaces are part of what the program printed.
  return semEspacosNoFim(bruta.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Accepts the line whole or not at all. Results carry no name and are told apart by position, so
// two results for three calls give none rather than a partial list.
std::optional<ResultadosLidos> lerResultados(const QByteArray& linha, qsizetype esperados) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(linha, &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    return std::nullopt;
  const QJsonValue lista = doc.object().value(QLatin1String("resultados"));
  if (!lista.isArray() || lista.toArray().size() != esperados)
    return std::nullopt;
  ResultadosLidos r;
  // Only a literal true counts: a missing key, 1 or "true" all read as false. The same holds for
  // ok and undef below.
  r.continua = doc.object().value(QLatin1String("continua")) == QJsonValue(true);
  for (const QJsonValue& item : lista.toArray()) {
    if (!item.isObject())
      return std::nullopt;
    const QJsonObject o = item.toObject();
    // Keeps an absent text apart from an empty one.
    const auto texto = [&](const char* chave) -> std::optional<QString> {
      const QJsonValue v = o.value(QLatin1String(chave));
      return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    r.resultados.push_back(ResultadoTeste{o.value(QLatin1String("ok")) == QJsonValue(true), texto("json"),
                                          o.value(QLatin1String("undef")) == QJsonValue(true), texto("error"),
                                          texto("inspecao")});
  }
  return r;
}

QString limparErros(QString bruta, const QString& caminho, const QString& nomeExibido) {
  bruta.replace(QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded), nomeExibido);
  bruta.replace(caminho, nomeExibido);
  // For a path with backslashes, also catches the spelling with forward slashes.
  bruta.replace(QString(caminho).replace(u'\\', u'/'), nomeExibido);
  bruta.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  static const QRegularExpression quadro(QStringLiteral("^\\s+at "));
  static const QRegularExpression circunflexos(QStringLiteral("^\\s*\\^+\\s*$"));
  const QStringList linhas = bruta.split(u'\n');
  QStringList mantidas;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QString& linha = linhas[i];
    if (linha.startsWith(QLatin1String("node:internal/"))) {
      // Where inside Node.js the error surfaced: the location, its source line, the carets and
      // the empty line after them.
      ++i;
      // i is now on the source line. The carets and the blank line are consumed only if they are
      // really there, so a location without them does not cost the message that follows.
      if (i + 1 < linhas.size() && circunflexos.match(linhas[i + 1]).hasMatch())
        ++i;
      if (i + 1 < linhas.size() && linhas[i + 1].isEmpty())
        ++i;
      continue;
    }
    // When a frame ends in an opening brace, the inner loop advances i in its own condition and so
    // consumes the closing line too. Only a bare } at the start of a line ends the dump; without
    // one, everything to the end is dropped.
    if (quadro.match(linha).hasMatch()) {
      // The last frame may open the dump of the error's own properties ({ code: … }).
      if (linha.endsWith(u'{'))
        while (i + 1 < linhas.size() && linhas[i++ + 1] != QLatin1String("}")) {
        }
      continue;
    }
    if (linha.startsWith(QLatin1String("Node.js v")) || linha.startsWith(QLatin1String("(Use `node --trace")))
      continue;
    mantidas << linha;
  }
  return mantidas.join(u'\n').trimmed();
}

// Looks at a single line, and the first rule that matches decides. The undefined-name rule has to
// match from the start of the line, while the others may match anywhere in it. "ReferenceError:
// total is not defined" gives a hint that names total.
std::optional<QString> dicaDoErro(const QString& linha) {
  static const QRegularExpression naoDefinida(QStringLiteral("^ReferenceError: (\\S+) is not defined"));
  if (const QRegularExpressionMatch m = naoDefinida.match(linha); m.hasMatch())
    return QStringLiteral("  dica: `%1` não foi declarada. Num módulo, toda variável precisa de let, const "
                          "ou var antes de ser usada; confira também se o nome está escrito igual.")
        .arg(m.captured(1));
  if (linha.contains(QLatin1String("ERR_UNSUPPORTED_TYPESCRIPT_SYNTAX")))
    return QStringLiteral("  dica: o Node roda TypeScript apagando só os tipos; enum, namespace e parâmetros "
                          "com public/private no construtor precisam virar JavaScript comum (no lugar de "
                          "um enum, use um objeto com `as const`).");
  static const QRegularExpression semModulo(
      QStringLiteral("ERR_MODULE_NOT_FOUND|Cannot find (module|package) "));
  if (semModulo.match(linha).hasMatch())
    return QStringLiteral("  dica: esse módulo não existe aqui. Dá para importar os módulos do próprio Node "
                          "(como node:http e node:fs); confira o nome.");
  if (linha.contains(QLatin1String("await is only valid in async functions")))
    return QStringLiteral("  dica: `await` só pode ser usado dentro de uma função `async` (ou fora de "
                          "qualquer função). Marque a função com `async`.");
  return std::nullopt;
}

namespace {

// The text the carets of an error's location point at ("file:3", the source line, "   ^^^^^").
QString apontado(const QStringList& linhas, qsizetype ate) {
  static const QRegularExpression circunflexos(QStringLiteral("^(\\s*)(\\^+)\\s*$"));
  // Walks up from the error line to the nearest line of carets and takes the same columns of the
  // line above it. Under "  x = await f()", 6 spaces and 5 carets give await. Index 0 is left out
  // because it has no line above.
  for (qsizetype i = ate - 1; i > 0; --i)
    if (const QRegularExpressionMatch m = circunflexos.match(linhas[i]); m.hasMatch())
      return linhas[i - 1].mid(m.capturedLength(1), m.capturedLength(2));
  return {};
}

} // namespace

QString comDicas(const QString& erros) {
  QStringList linhas = erros.split(u'\n');
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    std::optional<QString> dica = dicaDoErro(linhas[i]);
    // In a module, await is a reserved word outside async functions, and Node says only that.
    if (!dica && linhas[i].startsWith(QLatin1String("SyntaxError: Unexpected reserved word")) &&
        apontado(linhas, i) == QLatin1String("await"))
      dica = dicaDoErro(QStringLiteral("await is only valid in async functions"));
    if (dica) {
      // The hint goes right below its error line, and the loop ends there, so later errors get
      // none.
      linhas.insert(i + 1, *dica);
      break;
    }
  }
  return linhas.join(u'\n');
}

// Picks one line to stand for a whole error text. Given "programa.mjs:3", "foo()" and "TypeError:
// foo is not a function", it returns the last, because a line that begins with an error name wins
// over earlier ones. Without such a line it returns the first that is not blank, and an empty text
// if there is none.
QString primeiraLinhaUtil(const QString& texto) {
  static const QRegularExpression nomeDeErro(QStringLiteral("^\\w*Error\\b"));
  QStringList linhas;
  for (const QString& linha : texto.split(u'\n')) {
    // Trimming first lets an indented error line match the anchored pattern.
    const QString t = linha.trimmed();
    if (!t.isEmpty())
      linhas << t;
  }
  for (const QString& linha : linhas)
    if (nomeDeErro.match(linha).hasMatch())
      return linha;
  return linhas.isEmpty() ? QString() : linhas.first();
}
