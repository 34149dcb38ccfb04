#include "runner/node_runner.h"

#include "runner/harness.h"
#include "runner/processo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

using namespace std::chrono_literals;

const QString NodeRunner::mensagemSemNode = QStringLiteral(
    "Node.js não foi encontrado. Instale o Node 22 ou superior (https://nodejs.org) e reabra o app.");
const QString NodeRunner::mensagemSemTestes = QStringLiteral("O código terminou antes de rodar os testes.");
const QString NodeRunner::mensagemResultadoIlegivel =
    QStringLiteral("Não deu para ler o resultado dos testes.");
const QString NodeRunner::avisoContinuou =
    QStringLiteral("(o programa continuou rodando depois dos testes e foi parado)");

QString NodeRunner::mensagemTempoEsgotado(std::chrono::milliseconds tempo) {
  return QStringLiteral("Tempo esgotado (%1 s). Verifique se há um loop infinito.")
      .arg(std::chrono::duration_cast<std::chrono::seconds>(tempo).count());
}

NodeRunner::NodeRunner(std::chrono::milliseconds tempo, QString programa)
    : _tempo(tempo), _programa(std::move(programa)) {}

namespace {

// The syntax check of the user's file alone needs no more than parsing.
constexpr auto tempoDaChecagem = 10s;

void gravar(const QString& caminho, const QString& texto) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.flush())
    throw std::runtime_error("não foi possível gravar " + caminho.toStdString());
}

QStringList argumentosBase(Linguagem linguagem) {
  QStringList a{QStringLiteral("--no-warnings")};
  if (linguagem == Linguagem::ts)
    a << QStringLiteral("--experimental-strip-types");
  return a;
}

// A syntax error of a run may come from the user's code meeting what was appended to it (a block
// left open swallows the harness). The user's file is then parsed alone, in a folder of its own, and
// its own error, at its own line and cleaned for the user, is the one to show. None when the file
// alone parses.
QCoro::Task<std::optional<QString>> erroDoArquivoSozinho(QString programa, QString codigo,
                                                         Linguagem linguagem, QString nomeArquivo,
                                                         QString nomeExibido) {
  QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/lumora_XXXXXX"));
  if (!pasta.isValid())
    co_return std::nullopt;
  const QString arquivo = pasta.filePath(nomeArquivo);
  gravar(arquivo, codigo);
  const QString checagem = pasta.filePath(QStringLiteral("__checagem.mjs"));
  gravar(checagem, montarChecagem(nomeArquivo));
  const Corrida c =
      co_await correr(programa, argumentosBase(linguagem) << checagem, pasta.path(), tempoDaChecagem);
  if (!c.iniciou || c.esgotou || c.erros.trimmed().isEmpty())
    co_return std::nullopt;
  co_return limparErros(c.erros, arquivo, nomeExibido);
}

// A coroutine of its own, taking everything by value, so that nothing of the runner is touched
// after the first suspension.
QCoro::Task<ResultadoExecucao> rodar(std::chrono::milliseconds tempo, QString programa, QString codigo,
                                     Linguagem linguagem, QString nome, std::optional<QString> preambulo,
                                     QStringList chamadas) {
  // Removed with everything in it when this frame ends; the run's supervisor removes it too,
  // should this frame never end (the program quit mid-run).
  QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/lumora_XXXXXX"));
  if (!pasta.isValid())
    throw std::runtime_error("não foi possível criar a pasta temporária: " +
                             pasta.errorString().toStdString());
  const QString arquivo = pasta.filePath(nome + u'.' + extensaoExecucao(linguagem));
  const QByteArray marca = chamadas.isEmpty() ? QByteArray() : novaMarca();
  gravar(arquivo, montarHarness(codigo, linguagem, chamadas, marca));
  if (linguagem == Linguagem::js)
    gravar(pasta.filePath(QLatin1String(arquivoCommonJs)), textoCommonJs());

  QStringList argumentos = argumentosBase(linguagem);
  if (preambulo) {
    const QString caminho = pasta.filePath(QStringLiteral("__preambulo.mjs"));
    gravar(caminho, *preambulo);
    argumentos << QStringLiteral("--import") << QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded);
  }
  argumentos << arquivo;

  const Corrida c = co_await correr(programa, argumentos, pasta.path(), tempo, marca);
  if (!c.iniciou)
    co_return ResultadoExecucao{QString(), QString(), NodeRunner::mensagemSemNode, std::nullopt};

  std::optional<ResultadosLidos> lidos;
  if (c.resultado)
    lidos = lerResultados(*c.resultado, chamadas.size());
  if (c.esgotou && !lidos)
    co_return ResultadoExecucao{c.saida, QString(), NodeRunner::mensagemTempoEsgotado(tempo), std::nullopt};

  const QString nomeExibido = nome + u'.' + extensao(linguagem);
  QString erros = limparErros(c.erros, arquivo, nomeExibido);
  static const QRegularExpression erroDeSintaxe(QStringLiteral("^SyntaxError\\b"),
                                                QRegularExpression::MultilineOption);
  if (!lidos && erroDeSintaxe.match(erros).hasMatch())
    if (const std::optional<QString> proprio = co_await erroDoArquivoSozinho(
            programa, codigo, linguagem, QFileInfo(arquivo).fileName(), nomeExibido))
      erros = *proprio;

  ResultadoExecucao r{lerSaida(c.saida), comDicas(erros), std::nullopt, std::nullopt};
  if (lidos) {
    r.resultados = std::move(lidos->resultados);
    if (lidos->continua || c.esgotou)
      r.aviso = NodeRunner::avisoContinuou;
  } else if (c.resultado) {
    r.fatal = NodeRunner::mensagemResultadoIlegivel;
  } else if (!chamadas.isEmpty()) {
    r.fatal = r.stderr.isEmpty() ? NodeRunner::mensagemSemTestes : primeiraLinhaUtil(r.stderr);
    // A syntax error names where it is, since the code did not run at all.
    const QString onde = r.stderr.section(u'\n', 0, 0);
    if (r.fatal->startsWith(QLatin1String("SyntaxError")) && onde.startsWith(nomeExibido + u':'))
      *r.fatal += QStringLiteral(" (") + onde + u')';
  }
  co_return r;
}

QCoro::Task<std::optional<QString>> perguntarVersao(QString programa) {
  QProcess processo;
  processo.setProgram(programa);
  processo.setArguments({QStringLiteral("--version")});
  processo.setStandardInputFile(QProcess::nullDevice());
  processo.start();
  if (!co_await aguardarInicio(processo))
    co_return std::nullopt;
  // `node --version` answers at once; a program that hangs instead is not a usable Node.js.
  if (!co_await aguardarFim(processo, 10s)) {
    processo.kill();
    co_await aguardarFim(processo, 2s);
    co_return std::nullopt;
  }
  if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
    co_return std::nullopt;
  co_return QString::fromUtf8(processo.readAllStandardOutput()).trimmed();
}

} // namespace

QCoro::Task<ResultadoExecucao> NodeRunner::executar(QString codigo, Linguagem linguagem, QString nome,
                                                    std::optional<QString> preambulo,
                                                    QStringList chamadas) const {
  return rodar(_tempo, _programa, std::move(codigo), linguagem, std::move(nome), std::move(preambulo),
               std::move(chamadas));
}

bool NodeRunner::rodaTypeScript(const QString& versao) {
  static const QRegularExpression numeros(QStringLiteral("^v?(\\d+)\\.(\\d+)"));
  const QRegularExpressionMatch m = numeros.match(versao.trimmed());
  if (!m.hasMatch())
    return true;
  const int maior = m.captured(1).toInt();
  return maior > 22 || (maior == 22 && m.captured(2).toInt() >= 6);
}

QCoro::Task<std::optional<QString>> NodeRunner::versao() const {
  return perguntarVersao(_programa);
}
