#pragma once

#include "domain/modelo.h"

#include <QString>

#include <optional>
#include <vector>

// The grading of one validation and the terminal lines the training screen shows for a run, as
// pure functions of the run result, the variant's tests and the diagnostics.

// Every test of a validation, each `ok` or `falha` (with what was received), and how many passed.
struct Avaliacao {
  std::vector<TesteNaTela> testes;
  qint64 passaram = 0;

  bool todosPassaram() const { return passaram == static_cast<qint64>(testes.size()); }
};

// Compares result i with test i by canonical text. Without results every test fails with the run's
// fatal message (or "erro"); a call that threw fails with its error text; a value JSON cannot carry
// fails with its inspection form and avisoDeInspecao; a wrong value fails with "undefined" or its
// JSON text (invisible characters the expected value lacks written as escapes) followed by
// avisoDeTipo.
Avaliacao avaliar(const std::vector<Teste>& testes, const ResultadoExecucao& resultado);

// Every test fails because the code did not type-check; the text names the first error's line.
Avaliacao bloqueadaPorTipos(const std::vector<Teste>& testes, const Diagnostico& primeiroErro);

// Every test fails because the code breaks a rule of the statement; the text is the rule's message.
Avaliacao bloqueadaPorRegra(const std::vector<Teste>& testes, const Diagnostico& regra);

// A hint for a wrong value that is the expected number written as text, or the expected text's
// number; empty otherwise.
QString avisoDeTipo(const Valor& recebido, const Valor& esperado);

// A hint for a value JSON cannot carry, from its inspection form (a Map, a Set, a BigInt, a
// function, a promise).
QString avisoDeInspecao(const QString& inspecao);

// A beginner's explanation of a TypeScript error by its code (and, for 2322, its source line in
// `texto`); none when there is no explanation.
std::optional<QString> explicarErroDeTipo(const Diagnostico& diagnostico, const QString& texto);

// "$ node FILE", followed by "   # validação" for a validation.
LinhaTerminal linhaDeComando(const QString& nomeArquivo, bool validacao);

// The lines of a run result: its output, the first 12 lines of its error output (its hint lines as
// commands), its fatal message when `mostrarFatal` holds and there is no error output, and its
// note.
std::vector<LinhaTerminal> linhasDoResultado(const ResultadoExecucao& resultado, bool mostrarFatal = true);

// The terminal of a free run: "$ node FILE", the result's lines, and "(sem saída)" when nothing
// at all came out.
std::vector<LinhaTerminal> linhasDaExecucao(const QString& nomeArquivo, const ResultadoExecucao& resultado);

// The terminal of a validation: "$ node FILE   # validação", the result's lines (the fatal
// message only when there were no results), and the "passed/total testes passaram" line.
std::vector<LinhaTerminal> linhasDaValidacao(const QString& nomeArquivo, const ResultadoExecucao& resultado,
                                             const Avaliacao& avaliacao);

// The terminal of a validation stopped by the statement's rules: "$ node FILE   # validação" and
// one line per broken rule ("Regra do enunciado: sem `Math.pow`."), however often it is broken.
std::vector<LinhaTerminal> linhasDeRegrasQuebradas(const QString& nomeArquivo,
                                                   const std::vector<Diagnostico>& regras);

// The terminal of a validation stopped by type errors: "$ tsc --noEmit FUNCAO.ts", the first 8
// errors each with its "  dica: " line when there is one, and the count of all errors.
std::vector<LinhaTerminal> linhasDeErrosDeTipo(const QString& funcao, const std::vector<Diagnostico>& erros,
                                               const QString& texto);
