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

QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo);
