/*
 * Runs a learner's program once in Node.js and turns what it wrote into a recording. The
 * diagnostics service first instruments the code; the result is written out with the recording
 * runtime, run confined under a time limit, and the records from its channel go through
 * LeitorPassos. Failures before the program starts come back as a recording without steps that
 * carries a message, while errors and timeouts during the run go to the reader as its outcome. The
 * two stages can be called apart, or chained by gravarPassos.
 */
#include "passos/servico/gravador_passos.h"

#include "domain/texto_embutido.h"
#include "passos/leitura_passos.h"
#include "runner/harness.h"
#include "runner/node_runner.h"
#include "runner/pasta_execucao.h"
#include "runner/processo.h"
#include "runner/servico_diagnosticos.h"
#include "runner/supervisor.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextosDosPassos() {
  Q_INIT_RESOURCE(passos_js);
}

namespace {

QString embutido(const QString& nome) {
  // The static makes the registration happen once, on the first call, and before the resource is
  // read.
  static const bool registrado = (registrarTextosDosPassos(), true);
  Q_UNUSED(registrado);
  return textoEmbutido(QStringLiteral(":/js/") + nome);
}

// The recording runtime, in the two files the instrumented program imports.
void acrescentarRuntime(Arquivos& arquivos, int limite, const QByteArray& marca) {
  // The texts are read once and kept with their placeholders; the replacements are made on a copy,
  // since the limit and the mark differ between runs.
  static const QString passos = embutido(QStringLiteral("passos.mjs"));
  static const QString valores = embutido(QStringLiteral("passos_valores.mjs"));
  arquivos.emplace_back(QStringLiteral("__passos.mjs"),
                        QString(passos)
                            .replace(QStringLiteral("__LIMITE__"), QString::number(limite))
                            .replace(QStringLiteral("__CANAL__"), QString::number(descritorDoCanal))
                            .replace(QStringLiteral("__MARCA__"), QString::fromLatin1(marca)));
  arquivos.emplace_back(QStringLiteral("__passos_valores.mjs"), valores);
}

// The runner's hint for an error line, without its "dica:" lead.
std::optional<QString> dica(const QString& linha) {
  std::optional<QString> d = dicaDoErro(linha);
  // Trimmed first, so that the lead is found at the very start; 6 is the length of "dica: ".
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
  // A call of blanks alone counts as none, the same test instrumentarPrograma makes, so the code
  // shown and the code instrumented agree on whether there is a call.
  if (!pedido.chamada || pedido.chamada->trimmed().isEmpty())
    return pedido.codigo;
  return pedido.codigo + QStringLiteral("\n\n// chamada do teste\n") + pedido.chamada->trimmed();
}

// The request is taken by value because the coroutine may be suspended while the service answers;
// the service is a reference and must outlive the task.
QCoro::Task<ProgramaInstrumentado> instrumentarPrograma(ServicoDiagnosticos& servico, PedidoGravacao pedido) {
  QJsonObject campos{{QStringLiteral("tipo"), QStringLiteral("instrumentar")},
                     {QStringLiteral("lang"),
                      pedido.linguagem == Linguagem::ts ? QStringLiteral("ts") : QStringLiteral("js")},
                     {QStringLiteral("texto"), pedido.codigo}};
  if (pedido.chamada && !pedido.chamada->trimmed().isEmpty())
    campos.insert(QStringLiteral("chamada"), pedido.chamada->trimmed());
  auto [resposta, falha] = co_await servico.pedir(campos);
  // No answer is wrapped in a sentence with the reason, or a default one; an "erro" field is the
  // service's own message and is passed on as it is.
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
  // The request is copied here because it is needed again below, where it can be moved.
  ProgramaInstrumentado programa = co_await instrumentarPrograma(servico, pedido);
  // Made apart from the co_await, whose argument objects GCC 12 may destroy twice.
  QCoro::Task<Gravacao> gravando =
      gravarInstrumentado(std::move(programa), std::move(pedido), std::move(opcoes));
  co_return co_await std::move(gravando);
}

QCoro::Task<Gravacao> gravarInstrumentado(ProgramaInstrumentado programa, PedidoGravacao pedido,
                                          OpcoesGravacao opcoes) {
  // Done before anything else, so that the runtime, the reader and a recording without steps all
  // work with the same limit.
  pedido.limite = std::clamp(pedido.limite, 2, limiteLongoDePassos);
  if (programa.falha)
    co_return semPassos(pedido, *programa.falha);
  const bool ts = pedido.linguagem == Linguagem::ts;
  const QJsonObject& resposta = programa.resposta;
  // A program that cannot be instrumented runs as it is written, so that Node.js says what is
  // wrong with it. The instrumented one is JavaScript whatever the learner wrote.
  const bool original = resposta.value(QLatin1String("original")).toBool();
  const QString nome = original ? QStringLiteral("programa.") + extensaoExecucao(pedido.linguagem)
                                : QStringLiteral("programa.mjs");
  Arquivos arquivos{{nome, montarArquivo(original ? pedido.codigo
                                                  : resposta.value(QLatin1String("instrumentado")).toString(),
                                         pedido.linguagem, {})}};
  // The same mark goes into the runtime's text and to the runner, so both sides agree on it.
  const QByteArray marca = novaMarca();
  if (!original)
    acrescentarRuntime(arquivos, pedido.limite, marca);
  if (!ts)
    arquivos.emplace_back(QLatin1String(arquivoCommonJs), textoCommonJs());

  // Made apart from the co_await, whose argument objects GCC 12 may destroy twice.
  QCoro::Task<Rodada> rodando =
      rodarConfinado(opcoes.programa, original ? pedido.linguagem : Linguagem::js, std::move(arquivos),
                     pedido.preambulo, opcoes.tempo, marca, false);
  const Rodada rodada = co_await std::move(rodando);
  // The checks go from the earliest failure to the latest: the preparation, what kept the run from
  // happening, then a Node.js that did not start. Past them, the program did run.
  if (rodada.motivo)
    co_return semPassos(pedido, mensagemDePreparo(*rodada.motivo));
  const Corrida& c = rodada.corrida;
  if (c.impedimento)
    co_return semPassos(pedido, mensagemDePreparo(*c.impedimento));
  if (!c.iniciou)
    co_return semPassos(pedido, NodeRunner::mensagemSemNode);
  const QString arquivo = rodada.arquivo;

  DesfechoDaExecucao desfecho;
  if (c.esgotou)
    desfecho.tempoEsgotado = NodeRunner::mensagemTempoEsgotado(opcoes.tempo);
  // The first useful line counts as an error only if it begins with a word ending in "Error":
  // "TypeError: x" does, a warning does not.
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
  // A program run as written has no tables; the reader then gets empty ones, as it does when the
  // tables cannot be read.
  const std::optional<TabelasPassos> tabelas =
      original ? std::nullopt : TabelasPassos::ler(resposta.value(QLatin1String("tabelas")).toObject());
  LeitorPassos leitor(tabelas.value_or(TabelasPassos{}), pedido.limite, dica);
  // The records after the marker; the line they make never ends, so the run lasts as long as the
  // program does.
  QByteArray registros = c.canal;
  // The records are split by the byte 0x1E, but the reader takes lines, hence the newlines.
  registros.replace('\x1e', '\n');
  leitor.lerTudo(registros);
  const QJsonValue linhaChamada = resposta.value(QLatin1String("linhaDaChamada"));
  // The call's line is passed on only when the answer holds a number; otherwise it is absent, not
  // 0.
  co_return leitor.concluir(codigoMostrado(pedido),
                            linhaChamada.isDouble() ? std::optional<int>(linhaChamada.toInt()) : std::nullopt,
                            desfecho);
}
