#include "state/validacao.h"

#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

std::vector<Diagnostico> errosDeTipo(const std::vector<Diagnostico>& diagnosticos) {
  std::vector<Diagnostico> erros;
  for (const Diagnostico& d : diagnosticos)
    if (d.erro)
      erros.push_back(d);
  return erros;
}

Validacao validacaoBloqueada(const Variacao& variacao, std::vector<Diagnostico> erros,
                             const QString& codigo) {
  Validacao v;
  v.avaliacao = bloqueadaPorTipos(variacao.testes, erros.front());
  v.terminal = linhasDeErrosDeTipo(variacao.funcao, erros, codigo);
  v.errosDeTipo = std::move(erros);
  return v;
}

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
  v.terminal = linhasDaValidacao(variacao.funcao + u'.' + extensao(linguagem), execucao, v.avaliacao);
  if (semVerificacao)
    v.terminal.insert(v.terminal.begin() + 1, linhaSemVerificacao(*semVerificacao));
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
  return {LinhaTerminal{QStringLiteral("$ node ") + nomeArquivo +
                            (validacao ? QStringLiteral("   # validação") : QString()),
                        TipoLinha::comando},
          LinhaTerminal{motivo, TipoLinha::erro}};
}

LinhaTerminal linhaSemVerificacao(const QString& falha) {
  return LinhaTerminal{QStringLiteral("os tipos não foram verificados: ") + falha, TipoLinha::erro};
}

QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo,
                                     std::optional<QString> versaoNode) {
  if (std::optional<QString> motivo = impedimentoDoNode(linguagem, versaoNode)) {
    Validacao v;
    v.terminal = linhasDoImpedimento(variacao.funcao + u'.' + extensao(linguagem), true, *motivo);
    v.impedimento = std::move(motivo);
    co_return v;
  }
  std::optional<QString> semVerificacao;
  if (linguagem == Linguagem::ts) {
    const QStringList usados(variacao.funcao);
    const Verificacao verificacao = co_await diagnosticos.verificar(codigo, Linguagem::ts, usados);
    semVerificacao = verificacao.falha;
    if (std::vector<Diagnostico> erros = errosDeTipo(verificacao.diagnosticos); !erros.empty())
      co_return validacaoBloqueada(variacao, std::move(erros), codigo);
  }
  ResultadoExecucao execucao = co_await executarTestes(runner, linguagem, variacao, codigo);
  co_return validacaoDaExecucao(variacao, linguagem, std::move(execucao), std::move(semVerificacao));
}
