#pragma once

#include "domain/modelo.h"
#include "state/avaliacao.h"

#include <QCoroTask>

#include <optional>
#include <vector>

class NodeRunner;
class ServicoDiagnosticos;

// One validation of a piece of code against a variant, as the training screen does it: first, for
// TypeScript or a statement with rules, the check by the diagnostics server (a broken rule, or a
// type error in TypeScript, blocks the run), then the run with every test call and the comparison.
struct Validacao {
  Avaliacao avaliacao;
  std::vector<LinhaTerminal> terminal;
  // Present when the code ran.
  std::optional<ResultadoExecucao> execucao;
  // The broken rules of the statement that blocked the run, one diagnostic per place.
  std::vector<Diagnostico> regrasQuebradas;
  // The type errors that blocked the run.
  std::vector<Diagnostico> errosDeTipo;
  // Why the check before the run could not be made.
  std::optional<QString> semVerificacao;
  // Why nothing was run (a Node.js too old for TypeScript, a folder that could not be prepared);
  // nothing of it counts, though every test is marked failed with the reason.
  std::optional<QString> impedimento;
};

// Whether a validation asks the diagnostics server before it runs the code: for TypeScript's types,
// or for the rules of the statement.
bool precisaVerificar(Linguagem linguagem, const Variacao& variacao);

// The validation that the check's diagnostics stop, or none: a broken rule of the statement
// (rules are errors of ServicoDiagnosticos::codigoRestricao), else, in TypeScript, a type error.
std::optional<Validacao> validacaoBloqueada(const Variacao& variacao, Linguagem linguagem,
                                            const std::vector<Diagnostico>& diagnosticos,
                                            const QString& codigo);

// Why code of this language cannot run on the Node.js of that version (TypeScript needs 22.6 or
// newer), or none; an unknown version does not stop anything.
std::optional<QString> impedimentoDoNode(Linguagem linguagem, const std::optional<QString>& versaoNode);

// The terminal of a run or validation that was not started: its command line and the reason.
std::vector<LinhaTerminal> linhasDoImpedimento(const QString& nomeArquivo, bool validacao,
                                               const QString& motivo);

// The terminal line saying that the check before the run (the types, or the statement's rules in
// JavaScript) was not made, and why.
LinhaTerminal linhaSemVerificacao(Linguagem linguagem, const QString& falha);

// The errors among the diagnostics (warnings never block a run), but the statement's rules.
std::vector<Diagnostico> errosDeTipo(const std::vector<Diagnostico>& diagnosticos);

// Runs the code with every test call of the variant, in order.
QCoro::Task<ResultadoExecucao> executarTestes(const NodeRunner& runner, Linguagem linguagem,
                                              Variacao variacao, QString codigo);

// The validation of a run made by executarTestes; `semVerificacao`, when given, is said in the
// terminal right after the command line. A run that could not be prepared is an impedimento.
Validacao validacaoDaExecucao(const Variacao& variacao, Linguagem linguagem, ResultadoExecucao execucao,
                              std::optional<QString> semVerificacao = std::nullopt);

// All of it in one go, on a Node.js of version `versaoNode` (none when unknown).
QCoro::Task<Validacao> validarCodigo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                     Linguagem linguagem, Variacao variacao, QString codigo,
                                     std::optional<QString> versaoNode = std::nullopt);
