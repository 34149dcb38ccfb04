#include "runner/node_runner.h"

#include "runner/harness.h"
#include "runner/pasta_execucao.h"
#include "runner/processo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <utility>
#include <vector>

using namespace std::chrono_literals;

const QString NodeRunner::mensagemSemNode = QStringLiteral(
    "Node.js não foi encontrado. Instale o Node 22 ou superior (https://nodejs.org) e reabra o app.");
const QString NodeRunner::mensagemSemTestes = QStringLiteral("O código terminou antes de rodar os testes.");
const QString NodeRunner::mensagemResultadoIlegivel =
    QStringLiteral("Não deu para ler o resultado dos testes.");
const QString NodeRunner::avisoContinuou =
    QStringLiteral("(o programa continuou rodando depois dos testes e foi parado)");

QString NodeRunner::mensagemMemoriaEsgotada() {
  return QStringLiteral("Memória esgotada (limite %1 MB)").arg(limiteDeMemoriaMb);
}

QString NodeRunner::mensagemTempoEsgotado(std::chrono::milliseconds tempo) {
  return QStringLiteral("Tempo esgotado (%1 s). Verifique se há um loop infinito.")
      .arg(std::chrono::duration_cast<std::chrono::seconds>(tempo).count());
}

NodeRunner::NodeRunner(std::chrono::milliseconds tempo, QString programa)
    : _tempo(tempo), _programa(std::move(programa)) {}

NodeRunner NodeRunner::comProcessosFilhos() const {
  NodeRunner r = *this;
  r._processosFilhos = true;
  return r;
}

namespace {

// The syntax check of the user's file alone needs no more than parsing.
constexpr auto tempoDaChecagem = 10s;

// Room for Node.js itself (its code, its own buffers) on top of the heap in the data segment.
constexpr qint64 folgaDeDados = 256;

QStringList argumentosBase(Linguagem linguagem) {
  QStringList a{QStringLiteral("--no-warnings")};
  if (linguagem == Linguagem::ts)
    a << QStringLiteral("--experimental-strip-types");
  return a;
}

// Node's permission model for a run in `pasta`: files only there, no child processes (unless
// asked for) and no workers, add-ons or WASI. A bare import still finds what the user installed in
// a node_modules above the run, the only other thing read. The network stays open: the server
// exercises need it. `permissao` is the flag's name, which older releases of Node 22 spell
// differently.
QStringList confinamento(const QString& pasta, const QString& permissao, bool processosFilhos) {
  QStringList a{QStringLiteral("--max-old-space-size=%1").arg(NodeRunner::limiteDeMemoriaMb), permissao,
                QStringLiteral("--allow-fs-read=") + pasta, QStringLiteral("--allow-fs-write=") + pasta};
  for (QDir acima(pasta); acima.cdUp();)
    a << QStringLiteral("--allow-fs-read=") + acima.filePath(QStringLiteral("node_modules"));
  if (processosFilhos)
    a << QStringLiteral("--allow-child-process");
  return a;
}

// Node.js gave up for want of memory: the heap's limit or the data segment's.
bool semMemoria(const Corrida& c) {
  static const QRegularExpression aviso(QStringLiteral("out of memory|Allocation failed|bad_alloc"));
  return c.codigo > 128 && aviso.match(c.erros).hasMatch();
}

// A syntax error of a run may come from the user's code meeting what was appended to it (a block
// left open swallows the test calls). The user's file is then parsed alone, in a folder of its own,
// and its own error, at its own line and cleaned for the user, is the one to show. None when the
// file alone parses.
QCoro::Task<std::optional<QString>> erroDoArquivoSozinho(QString programa, QString codigo,
                                                         Linguagem linguagem, QString nomeArquivo,
                                                         QString nomeExibido) {
  Arquivos arquivos;
  arquivos.emplace_back(QStringLiteral("__checagem.mjs"), montarChecagem(nomeArquivo));
  arquivos.emplace_back(nomeArquivo, codigo);
  const Rodada r = co_await rodarConfinado(programa, linguagem, std::move(arquivos), std::nullopt,
                                           tempoDaChecagem, QByteArray(), false);
  const Corrida& c = r.corrida;
  if (r.motivo || !c.iniciou || c.impedimento || c.esgotou || c.erros.trimmed().isEmpty())
    co_return std::nullopt;
  co_return limparErros(c.erros, QFileInfo(r.arquivo).dir().filePath(nomeArquivo), nomeExibido);
}

ResultadoExecucao naoPreparada(const QString& motivo) {
  const QString mensagem = mensagemDePreparo(motivo);
  return ResultadoExecucao{QString(), QString(), mensagem, std::nullopt, std::nullopt, mensagem};
}

// A coroutine of its own, taking everything by value, so that nothing of the runner is touched
// after the first suspension.
QCoro::Task<ResultadoExecucao> rodar(std::chrono::milliseconds tempo, QString programa, bool processosFilhos,
                                     QString codigo, Linguagem linguagem, QString nome,
                                     std::optional<QString> preambulo, QStringList chamadas) {
  const QString nomeArquivo = nome + u'.' + extensaoExecucao(linguagem);
  const QByteArray marca = chamadas.isEmpty() ? QByteArray() : novaMarca();
  Arquivos arquivos{{nomeArquivo, montarArquivo(codigo, linguagem, chamadas)}};
  if (linguagem == Linguagem::js)
    arquivos.emplace_back(QLatin1String(arquivoCommonJs), textoCommonJs());
  if (!chamadas.isEmpty())
    arquivos.emplace_back(QLatin1String(arquivoHarness), montarHarness(marca, chamadas));
  // Made apart from the co_await, whose argument objects GCC 12 may destroy twice.
  QCoro::Task<Rodada> rodando = rodarConfinado(programa, linguagem, std::move(arquivos), std::move(preambulo),
                                               tempo, marca, processosFilhos);
  const Rodada rodada = co_await std::move(rodando);
  const Corrida& c = rodada.corrida;
  if (rodada.motivo)
    co_return naoPreparada(*rodada.motivo);
  if (c.impedimento)
    co_return naoPreparada(*c.impedimento);
  if (!c.iniciou)
    co_return ResultadoExecucao{QString(), QString(), NodeRunner::mensagemSemNode, std::nullopt};

  std::optional<ResultadosLidos> lidos;
  if (c.resultado)
    lidos = lerResultados(*c.resultado, chamadas.size());
  if (c.esgotou && !lidos)
    co_return ResultadoExecucao{c.saida, QString(), NodeRunner::mensagemTempoEsgotado(tempo), std::nullopt};
  if (semMemoria(c) && !lidos)
    co_return ResultadoExecucao{lerSaida(c.saida), QString(), NodeRunner::mensagemMemoriaEsgotada(),
                                std::nullopt};

  const QString nomeExibido = nome + u'.' + extensao(linguagem);
  QString erros = limparErros(c.erros, rodada.arquivo, nomeExibido);
  static const QRegularExpression erroDeSintaxe(QStringLiteral("^SyntaxError\\b"),
                                                QRegularExpression::MultilineOption);
  if (!lidos && erroDeSintaxe.match(erros).hasMatch())
    if (const std::optional<QString> proprio =
            co_await erroDoArquivoSozinho(programa, codigo, linguagem, nomeArquivo, nomeExibido))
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

QCoro::Task<Rodada> rodarConfinado(QString programa, Linguagem linguagem, Arquivos arquivos,
                                   std::optional<QString> preambulo, std::chrono::milliseconds tempo,
                                   QByteArray marca, bool processosFilhos) {
  if (preambulo)
    arquivos.emplace_back(QLatin1String(arquivoPreambulo), *preambulo);
  const QStringList permissoes{QStringLiteral("--permission"), QStringLiteral("--experimental-permission")};
  Rodada r;
  for (const QString& permissao : permissoes) {
    PastaDeExecucao pasta;
    for (const auto& [nome, texto] : arquivos)
      if (!pasta.gravar(nome, texto))
        break;
    if (pasta.motivo()) {
      r.motivo = pasta.motivo();
      co_return r;
    }
    QStringList argumentos =
        argumentosBase(linguagem) + confinamento(pasta.caminho(), permissao, processosFilhos);
    if (preambulo)
      argumentos
          << QStringLiteral("--import")
          << QUrl::fromLocalFile(pasta.arquivo(QLatin1String(arquivoPreambulo))).toString(QUrl::FullyEncoded);
    r.arquivo = pasta.arquivo(arquivos.front().first);
    argumentos << r.arquivo;
    // Made apart from the co_await, whose argument objects GCC 12 may destroy twice.
    QCoro::Task<Corrida> corrida = correr(programa, argumentos, pasta.caminho(), tempo, marca,
                                          (NodeRunner::limiteDeMemoriaMb + folgaDeDados) * 1024 * 1024);
    r.corrida = co_await std::move(corrida);
    // A Node.js 22 older than 22.13 knows the permission model by its experimental name only.
    const bool opcaoDesconhecida =
        r.corrida.codigo == 9 && r.corrida.erros.contains(QStringLiteral("bad option: ") + permissao);
    if (!opcaoDesconhecida)
      break;
  }
  co_return r;
}

QCoro::Task<ResultadoExecucao> NodeRunner::executar(QString codigo, Linguagem linguagem, QString nome,
                                                    std::optional<QString> preambulo,
                                                    QStringList chamadas) const {
  return rodar(_tempo, _programa, _processosFilhos, std::move(codigo), linguagem, std::move(nome),
               std::move(preambulo), std::move(chamadas));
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
