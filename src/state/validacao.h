#pragma once

#include "domain/modelo.h"
#include "state/avaliacao.h"

#include <QCoroTask>

#include <optional>
#include <vector>

class NodeRunner;
class ServicoDiagnosticos;

// One validation of a piece of code against a variant, as the training screen does it: for
// TypeScript the type check first (errors block the run), then the run with every test call and
// the comparison.
struct Validacao {
  Avaliacao avaliacao;
  std::vector<LinhaTerminal> terminal;
  // Present when the code ran.
  std::optional<ResultadoExecucao> execucao;
  // The type errors that blocked the run.
  std::vector<Diagnostico> errosDeTipo;
  // TypeScript only: why the type check could not be made.
  std::optional<QString> semVerificacao;
};

// The errors among the diagnostics (warnings never block a run).
std::vector<Diagnostico> errosDeTipo(const std::vector<Diagnostico>& diagnosticos);

// The validation stopped by `erros` (at least one): every test fails and the terminal lists them.
Validacao validacaoBloqueada(const Variacao& variacao, std::vector<Diagnostico> erros, const QString& codigo);

// Runs the code with every test call of the variant, in order.
QCoro::Task<ResultadoExecucao> executarTestes(const NodeRunner& runner, Linguagem linguagem,
                                              Variacao variacao, QString codigo);

// The validation of a run made by executarTestes.
Validacao validacaoDaExecucao(const Variacao& variacao, Linguagem linguagem, ResultadoExecucao execucao);

// All of it in one go.
QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo);
