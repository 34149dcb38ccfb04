/*
 * Decides whether exercise code may run, runs it against the variant's tests and packs the outcome
 * into one Validacao. validarCodigo fixes the order: the Node.js version, the diagnostics check
 * when one is needed, then the run; the first step that blocks ends the validation. The steps are
 * free functions that share no state, so a caller can also drive them one by one in that order.
 */
#include "state/validacao.h"

#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

namespace {

// Goes by the code alone and ignores the `erro` flag, so a rule diagnostic blocks whatever its
// severity.
bool ehRegra(const Diagnostico& d) {
  return d.codigo == ServicoDiagnosticos::codigoRestricao;
}

} // namespace

std::vector<Diagnostico> errosDeTipo(const std::vector<Diagnostico>& diagnosticos) {
  std::vector<Diagnostico> erros;
  for (const Diagnostico& d : diagnosticos)
    if (d.erro && !ehRegra(d))
      erros.push_back(d);
  return erros;
}

bool precisaVerificar(Linguagem linguagem, const Variacao& variacao) {
  return linguagem == Linguagem::ts || !variacao.restricoes.empty();
}

// Rules come before types: TypeScript code with one broken rule and two type errors is reported
// with the rule only, and errosDeTipo stays empty. In JavaScript only a rule can block; other
// diagnostics give none.
std::optional<Validacao> validacaoBloqueada(const Variacao& variacao, Linguagem linguagem,
                                            const std::vector<Diagnostico>& diagnosticos,
                                            const QString& codigo) {
  Validacao v;
  for (const Diagnostico& d : diagnosticos)
    if (ehRegra(d))
      v.regrasQuebradas.push_back(d);
  if (!v.regrasQuebradas.empty()) {
    // The first broken rule stands for all of them in the evaluation, while the terminal gets the
    // whole list. front() relies on the test for emptiness above.
    v.avaliacao = bloqueadaPorRegra(variacao.testes, v.regrasQuebradas.front());
    v.terminal = linhasDeRegrasQuebradas(variacao.funcao + u'.' + extensao(linguagem), v.regrasQuebradas);
    return v;
  }
  if (linguagem != Linguagem::ts)
    return std::nullopt;
  v.errosDeTipo = errosDeTipo(diagnosticos);
  if (v.errosDeTipo.empty())
    return std::nullopt;
  v.avaliacao = bloqueadaPorTipos(variacao.testes, v.errosDeTipo.front());
  v.terminal = linhasDeErrosDeTipo(variacao.funcao, v.errosDeTipo, codigo);
  return v;
}

// The variant and the code are taken by value so that the coroutine owns them while it is
// suspended; the runner is only referenced and must outlive the task.
QCoro::Task<ResultadoExecucao> executarTestes(const NodeRunner& runner, Linguagem linguagem,
                                              Variacao variacao, QString codigo) {
  QStringList chamadas;
  for (const Teste& t : variacao.testes)
    chamadas << t.chamada;
  co_return co_await runner.executar(codigo, linguagem, variacao.funcao, variacao.preambulo, chamadas);
}

Validacao validacaoDaExecucao(const Variacao& variacao, Linguagem linguagem, ResultadoExecucao execucao,
                              std::optional<QString> semVerificacao) {
  Validacao v;
  v.avaliacao = avaliar(variacao.testes, execucao);
  const QString arquivo = variacao.funcao + u'.' + extensao(linguagem);
  // The execution is stored in this branch too, so its presence alone does not show that the tests
  // ran: look at `impedimento` first. A `semVerificacao` passed in is dropped here.
  if (execucao.impedimento) {
    v.terminal = linhasDoImpedimento(arquivo, true, *execucao.impedimento);
    v.impedimento = execucao.impedimento;
    v.execucao = std::move(execucao);
    return v;
  }
  v.terminal = linhasDaValidacao(arquivo, execucao, v.avaliacao);
  // [command, results] becomes [command, notice, results]; the position begin() + 1 needs
  // linhasDaValidacao to have given at least one line.
  if (semVerificacao)
    v.terminal.insert(v.terminal.begin() + 1, linhaSemVerificacao(linguagem, *semVerificacao));
  // Moved only now, because the evaluation and the terminal lines above read it.
  v.execucao = std::move(execucao);
  v.semVerificacao = std::move(semVerificacao);
  return v;
}

std::optional<QString> impedimentoDoNode(Linguagem linguagem, const std::optional<QString>& versaoNode) {
  if (linguagem != Linguagem::ts || !versaoNode || NodeRunner::rodaTypeScript(*versaoNode))
    return std::nullopt;
  return QStringLiteral("Os exercícios de TypeScript precisam do Node.js 22.6 ou mais novo, e o encontrado "
                        "é o %1. Rode scripts/setup.sh e abra o Lumora com scripts/rodar.sh (eles instalam "
                        "e usam o Node 22 do projeto), ou instale um Node.js novo (https://nodejs.org). "
                        "Nada foi executado nem contado como erro.")
      .arg(*versaoNode);
}

std::vector<LinhaTerminal> linhasDoImpedimento(const QString& nomeArquivo, bool validacao,
                                               const QString& motivo) {
  return {linhaDeComando(nomeArquivo, validacao), LinhaTerminal{motivo, TipoLinha::erro}};
}

LinhaTerminal linhaSemVerificacao(Linguagem linguagem, const QString& falha) {
  // By precisaVerificar, JavaScript is checked only for its rules, so the language is enough to
  // choose the text; TypeScript mentions the types even when the statement also has rules.
  return LinhaTerminal{(linguagem == Linguagem::ts
                            ? QStringLiteral("os tipos não foram verificados: ")
                            : QStringLiteral("as regras do enunciado não foram verificadas: ")) +
                           falha,
                       TipoLinha::erro};
}

QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo,
                                     std::optional<QString> versaoNode) {
  if (std::optional<QString> motivo = impedimentoDoNode(linguagem, versaoNode)) {
    Validacao v;
    // The terminal copies the reason before the next line moves it away.
    v.terminal = linhasDoImpedimento(variacao.funcao + u'.' + extensao(linguagem), true, *motivo);
    v.impedimento = std::move(motivo);
    co_return v;
  }
  std::optional<QString> semVerificacao;
  if (precisaVerificar(linguagem, variacao)) {
    const Verificacao verificacao =
        co_await diagnosticos.verificar(codigo, linguagem, QStringList(variacao.funcao), variacao.restricoes);
    // A failed check does not end the validation: unless the diagnostics block it, the code still
    // runs and the failure travels on to the terminal.
    semVerificacao = verificacao.falha;
    if (std::optional<Validacao> bloqueada =
            validacaoBloqueada(variacao, linguagem, verificacao.diagnosticos, codigo))
      co_return std::move(*bloqueada);
  }
  ResultadoExecucao execucao = co_await executarTestes(runner, linguagem, variacao, codigo);
  co_return validacaoDaExecucao(variacao, linguagem, std::move(execucao), std::move(semVerificacao));
}
