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
  // Why nothing was run (a Node.js too old for TypeScript); no test was graded then.
  std::optional<QString> impedimento;
};

// Why code of this language cannot run on the Node.js of that version (TypeScript needs 22.6 or
// newer), or none; an unknown version does not stop anything.
std::optional<QString> impedimentoDoNode(Linguagem linguagem, const std::optional<QString>& versaoNode);

// The terminal of a run or validation that was not started: its command line and the reason.
std::vector<LinhaTerminal> linhasDoImpedimento(const QString& nomeArquivo, bool validacao,
                                               const QString& motivo);

// The terminal line saying that the types were not checked, and why.
LinhaTerminal linhaSemVerificacao(const QString& falha);

// The errors among the diagnostics (warnings never block a run).
std::vector<Diagnostico> errosDeTipo(const std::vector<Diagnostico>& diagnosticos);

// The validation stopped by `erros` (at least one): every test fails and the terminal lists them.
Validacao validacaoBloqueada(const Variacao& variacao, std::vector<Diagnostico> erros, const QString& codigo);

// Runs the code with every test call of the variant, in order.
QCoro::Task<ResultadoExecucao> executarTestes(const NodeRunner& runner, Linguagem linguagem,
                                              Variacao variacao, QString codigo);

// The validation of a run made by executarTestes; `semVerificacao`, when given, is said in the
// terminal right after the command line.
Validacao validacaoDaExecucao(const Variacao& variacao, Linguagem linguagem, ResultadoExecucao execucao,
                              std::optional<QString> semVerificacao = std::nullopt);

// All of it in one go, on a Node.js of version `versaoNode` (none when unknown).
QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo,
                                     std::optional<QString> versaoNode = std::nullopt);
