#include "runner/node_runner.h"

#include "runner/fluxo_limitado.h"
#include "runner/harness.h"
#include "runner/processo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

using namespace std::chrono_literals;

const QString NodeRunner::mensagemSemNode = QStringLiteral(
    "Node.js não foi encontrado. Instale o Node 22 ou superior (https://nodejs.org) e reabra o app.");
const QString NodeRunner::mensagemSemTestes = QStringLiteral("O código terminou antes de rodar os testes.");
const QString NodeRunner::mensagemResultadoIlegivel = QStringLiteral(
    "Não deu para ler o resultado dos testes: o programa escreveu na saída depois que eles rodaram.");

QString NodeRunner::mensagemTempoEsgotado(std::chrono::milliseconds tempo) {
  return QStringLiteral("Tempo esgotado (%1 s). Verifique se há um loop infinito.")
      .arg(std::chrono::duration_cast<std::chrono::seconds>(tempo).count());
}

NodeRunner::NodeRunner(std::chrono::milliseconds tempo, QString programa)
    : _tempo(tempo), _programa(std::move(programa)) {}

namespace {

// Time left for the output streams once the process has exited or been killed.
constexpr auto tempoDosFluxos = 2s;

void gravar(const QString& caminho, const QString& texto) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.flush())
    throw std::runtime_error("não foi possível gravar " + caminho.toStdString());
}

// A coroutine of its own, taking everything by value, so that nothing of the runner is touched
// after the first suspension.
QCoro::Task<ResultadoExecucao> rodar(std::chrono::milliseconds tempo, QString programa, QString codigo,
                                     Linguagem linguagem, QString nome, std::optional<QString> preambulo,
                                     QStringList chamadas) {
  // Removed with everything in it when this frame ends, on every path.
  QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/lumora_XXXXXX"));
  if (!pasta.isValid())
    throw std::runtime_error("não foi possível criar a pasta temporária: " +
                             pasta.errorString().toStdString());
  const QString arquivo = pasta.filePath(nome + u'.' + extensaoExecucao(linguagem));
  gravar(arquivo, montarHarness(codigo, chamadas));

  QStringList argumentos{QStringLiteral("--no-warnings")};
  if (linguagem == Linguagem::ts)
    argumentos << QStringLiteral("--experimental-strip-types");
  if (preambulo) {
    const QString caminho = pasta.filePath(QStringLiteral("__preambulo.mjs"));
    gravar(caminho, *preambulo);
    argumentos << QStringLiteral("--import") << QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded);
  }
  argumentos << arquivo;

  FluxoLimitado saida(FluxoLimitado::limitePadrao, QByteArray(marcadorResultado));
  FluxoLimitado erros;
  QProcess processo;
  processo.setProgram(programa);
  processo.setArguments(argumentos);
  processo.setWorkingDirectory(pasta.path());
  processo.setStandardInputFile(QProcess::nullDevice());
  isolarGrupo(processo);
  QObject::connect(&processo, &QProcess::readyReadStandardOutput,
                   [&] { saida.acrescentar(processo.readAllStandardOutput()); });
  QObject::connect(&processo, &QProcess::readyReadStandardError,
                   [&] { erros.acrescentar(processo.readAllStandardError()); });
  processo.start();
  if (!co_await aguardarInicio(processo))
    co_return ResultadoExecucao{QString(), QString(), NodeRunner::mensagemSemNode, std::nullopt};

  const bool esgotou = !co_await aguardarFim(processo, tempo);
  if (esgotou) {
    matarTudo(processo);
    co_await aguardarFim(processo, tempoDosFluxos);
  }
  saida.acrescentar(processo.readAllStandardOutput());
  erros.acrescentar(processo.readAllStandardError());

  if (esgotou)
    co_return ResultadoExecucao{saida.texto(), QString(), NodeRunner::mensagemTempoEsgotado(tempo),
                                std::nullopt};

  SaidaLida lida = lerSaida(saida.texto());
  // One result per call, or the line was not the harness's own (the program wrote the marker
  // itself after the tests ran).
  if (lida.resultados && !chamadas.isEmpty() &&
      lida.resultados->size() != static_cast<size_t>(chamadas.size())) {
    lida.resultados.reset();
    lida.ilegivel = true;
  }
  const QString nomeExibido = nome + u'.' + extensao(linguagem);
  ResultadoExecucao r{std::move(lida.stdout), limparErros(erros.texto(), arquivo, nomeExibido), std::nullopt,
                      std::move(lida.resultados)};
  if (lida.ilegivel)
    r.fatal = NodeRunner::mensagemResultadoIlegivel;
  else if (!chamadas.isEmpty() && !r.resultados)
    r.fatal = r.stderr.isEmpty() ? NodeRunner::mensagemSemTestes : primeiraLinhaUtil(r.stderr);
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
    co_await aguardarFim(processo, tempoDosFluxos);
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

QCoro::Task<std::optional<QString>> NodeRunner::versao() const {
  return perguntarVersao(_programa);
}
