#include "passos/servico/gravador_passos.h"

#include "domain/texto_embutido.h"
#include "passos/leitura_passos.h"
#include "runner/harness.h"
#include "runner/node_runner.h"
#include "runner/processo.h"
#include "runner/servico_diagnosticos.h"
#include "runner/supervisor.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextosDosPassos() {
  Q_INIT_RESOURCE(passos_js);
}

namespace {

void escreverArquivo(const QString& caminho, const QString& texto) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.flush())
    throw std::runtime_error("não foi possível gravar " + caminho.toStdString());
}

QString embutido(const QString& nome) {
  static const bool registrado = (registrarTextosDosPassos(), true);
  Q_UNUSED(registrado);
  return textoEmbutido(QStringLiteral(":/js/") + nome);
}

// The recording runtime, in the two files the instrumented program imports.
void escreverRuntime(const QTemporaryDir& pasta, int limite) {
  static const QString passos = embutido(QStringLiteral("passos.mjs"));
  static const QString valores = embutido(QStringLiteral("passos_valores.mjs"));
  escreverArquivo(pasta.filePath(QStringLiteral("__passos.mjs")),
                  QString(passos)
                      .replace(QStringLiteral("__LIMITE__"), QString::number(limite))
                      .replace(QStringLiteral("__CANAL__"), QString::number(descritorDoCanal)));
  escreverArquivo(pasta.filePath(QStringLiteral("__passos_valores.mjs")), valores);
}

// The runner's hint for an error line, without its "dica:" lead.
std::optional<QString> dica(const QString& linha) {
  std::optional<QString> d = dicaDoErro(linha);
  if (d) {
    *d = d->trimmed();
    if (d->startsWith(QLatin1String("dica: ")))
      d->remove(0, 6);
  }
  return d;
}

Gravacao semPassos(const PedidoGravacao& pedido, QString falha) {
  Gravacao g;
  g.codigo = codigoMostrado(pedido);
  g.limite = pedido.limite;
  g.falha = std::move(falha);
  return g;
}

} // namespace

QString codigoMostrado(const PedidoGravacao& pedido) {
  if (!pedido.chamada || pedido.chamada->trimmed().isEmpty())
    return pedido.codigo;
  return pedido.codigo + QStringLiteral("\n\n// chamada do teste\n") + pedido.chamada->trimmed();
}

QCoro::Task<ProgramaInstrumentado> instrumentarPrograma(ServicoDiagnosticos& servico, PedidoGravacao pedido) {
  QJsonObject campos{{QStringLiteral("tipo"), QStringLiteral("instrumentar")},
                     {QStringLiteral("lang"),
                      pedido.linguagem == Linguagem::ts ? QStringLiteral("ts") : QStringLiteral("js")},
                     {QStringLiteral("texto"), pedido.codigo}};
  if (pedido.chamada && !pedido.chamada->trimmed().isEmpty())
    campos.insert(QStringLiteral("chamada"), pedido.chamada->trimmed());
  auto [resposta, falha] = co_await servico.pedir(campos);
  if (!resposta)
    co_return ProgramaInstrumentado{{},
                                    QStringLiteral("Não deu para preparar o passo a passo: %1.")
                                        .arg(falha.value_or(QStringLiteral("o verificador não respondeu")))};
  if (resposta->contains(QLatin1String("erro")))
    co_return ProgramaInstrumentado{{}, resposta->value(QLatin1String("erro")).toString()};
  co_return ProgramaInstrumentado{std::move(*resposta), std::nullopt};
}

QCoro::Task<Gravacao> gravarPassos(ServicoDiagnosticos& servico, PedidoGravacao pedido,
                                   OpcoesGravacao opcoes) {
  ProgramaInstrumentado programa = co_await instrumentarPrograma(servico, pedido);
  co_return co_await gravarInstrumentado(std::move(programa), std::move(pedido), std::move(opcoes));
}

QCoro::Task<Gravacao> gravarInstrumentado(ProgramaInstrumentado programa, PedidoGravacao pedido,
                                          OpcoesGravacao opcoes) {
  pedido.limite = std::clamp(pedido.limite, 2, limiteLongoDePassos);
  if (programa.falha)
    co_return semPassos(pedido, *programa.falha);
  const bool ts = pedido.linguagem == Linguagem::ts;
  const QJsonObject& resposta = programa.resposta;
  // Removed with everything in it when this frame ends; the run's supervisor removes it too.
  QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/lumora_XXXXXX"));
  if (!pasta.isValid())
    throw std::runtime_error("não foi possível criar a pasta temporária: " +
                             pasta.errorString().toStdString());
  // A program that cannot be instrumented runs as it is written, so that Node.js says what is
  // wrong with it.
  const bool original = resposta.value(QLatin1String("original")).toBool();
  QStringList argumentos{QStringLiteral("--no-warnings")};
  QString arquivo;
  if (original) {
    arquivo = pasta.filePath(QStringLiteral("programa.") + extensaoExecucao(pedido.linguagem));
    escreverArquivo(arquivo, montarHarness(pedido.codigo, pedido.linguagem, {}, {}));
    if (ts)
      argumentos << QStringLiteral("--experimental-strip-types");
  } else {
    arquivo = pasta.filePath(QStringLiteral("programa.mjs"));
    escreverArquivo(arquivo, montarHarness(resposta.value(QLatin1String("instrumentado")).toString(),
                                           pedido.linguagem, {}, {}));
    escreverRuntime(pasta, pedido.limite);
  }
  if (!ts)
    escreverArquivo(pasta.filePath(QLatin1String(arquivoCommonJs)), textoCommonJs());
  argumentos << arquivo;

  const Corrida c = co_await correr(opcoes.programa, argumentos, pasta.path(), opcoes.tempo, novaMarca());
  if (!c.iniciou)
    co_return semPassos(pedido, NodeRunner::mensagemSemNode);

  DesfechoDaExecucao desfecho;
  if (c.esgotou)
    desfecho.tempoEsgotado = NodeRunner::mensagemTempoEsgotado(opcoes.tempo);
  static const QRegularExpression nomeDeErro(QStringLiteral("^\\w*Error\\b"));
  const QString erros =
      limparErros(c.erros, arquivo, QStringLiteral("programa.") + extensao(pedido.linguagem));
  if (const QString linha = primeiraLinhaUtil(erros); nomeDeErro.match(linha).hasMatch())
    desfecho.erro = linha;
  if (original) {
    const int linha = resposta.value(QLatin1String("linha")).toInt();
    const int coluna = resposta.value(QLatin1String("coluna")).toInt();
    desfecho.posicaoDoErro = Posicao{linha, coluna, linha, coluna + 1};
  }
  const std::optional<TabelasPassos> tabelas =
      original ? std::nullopt : TabelasPassos::ler(resposta.value(QLatin1String("tabelas")).toObject());
  LeitorPassos leitor(tabelas.value_or(TabelasPassos{}), pedido.limite, dica);
  leitor.lerTudo(c.canal);
  const QJsonValue linhaChamada = resposta.value(QLatin1String("linhaDaChamada"));
  co_return leitor.concluir(codigoMostrado(pedido),
                            linhaChamada.isDouble() ? std::optional<int>(linhaChamada.toInt()) : std::nullopt,
                            desfecho);
}
