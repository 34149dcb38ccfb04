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

Validacao validacaoDaExecucao(const Variacao& variacao, Linguagem linguagem, ResultadoExecucao execucao) {
  Validacao v;
  v.avaliacao = avaliar(variacao.testes, execucao);
  v.terminal = linhasDaValidacao(variacao.funcao + u'.' + extensao(linguagem), execucao, v.avaliacao);
  v.execucao = std::move(execucao);
  return v;
}

QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo) {
  std::optional<QString> semVerificacao;
  if (linguagem == Linguagem::ts) {
    const QStringList usados(variacao.funcao);
    const auto todos = co_await diagnosticos.analisar(codigo, Linguagem::ts, usados);
    if (!todos)
      semVerificacao = diagnosticos.indisponivel().value_or(QString());
    else if (std::vector<Diagnostico> erros = errosDeTipo(*todos); !erros.empty())
      co_return validacaoBloqueada(variacao, std::move(erros), codigo);
  }
  ResultadoExecucao execucao = co_await executarTestes(runner, linguagem, variacao, codigo);
  Validacao v = validacaoDaExecucao(variacao, linguagem, std::move(execucao));
  v.semVerificacao = std::move(semVerificacao);
  co_return v;
}
