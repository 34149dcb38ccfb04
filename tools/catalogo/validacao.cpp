/*
 * Runs one piece of code against one variant and gathers the terminal lines and test results.
 * TypeScript passes the diagnostics service first, and type errors end the work before the run;
 * JavaScript goes straight to it. The results come from comparing the execution with the expected
 * values.
 */
#include "validacao.h"

#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo) {
  Validacao v;
  if (linguagem == Linguagem::ts) {
    const QStringList usados{variacao.funcao};
    const auto todos = co_await diagnosticos.analisar(codigo, Linguagem::ts, usados);
    // No result means the check could not be made: the reason is kept and the code still runs.
    if (!todos)
      v.semVerificacao = diagnosticos.indisponivel().value_or(QString());
    else
      for (const Diagnostico& d : *todos)
        if (d.erro)
          v.errosDeTipo.push_back(d);
    if (!v.errosDeTipo.empty()) {
      v.avaliacao = bloqueadaPorTipos(variacao.testes, v.errosDeTipo.front());
      v.terminal = linhasDeErrosDeTipo(variacao.funcao, v.errosDeTipo, codigo);
      co_return v;
    }
  }
  QStringList chamadas;
  for (const Teste& t : variacao.testes)
    chamadas << t.chamada;
  v.execucao = co_await runner.executar(codigo, linguagem, variacao.funcao, variacao.preambulo, chamadas);
  v.avaliacao = avaliar(variacao.testes, *v.execucao);
  v.terminal = linhasDaValidacao(variacao.funcao + u'.' + extensao(linguagem), *v.execucao, v.avaliacao);
  co_return v;
}
