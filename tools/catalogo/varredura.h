#pragma once

#include "domain/modelo.h"

#include <QCoroTask>
#include <QTextStream>

#include <vector>

class NodeRunner;
class ServicoDiagnosticos;

// Validates every variant of the given concepts for a range of seeds: each solution must pass all
// its tests (and, in TypeScript, type-check with no error), and no starter code may already pass
// them. Prints one line per failure, one per concept and a summary; the result is the number of
// variants that failed.
QCoro::Task<int> varrer(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                        std::vector<const Conceito*> selecionados, qint64 primeira, qint64 ultima,
                        int paralelos, QTextStream& saida);

// Validates the code of a file against one variant and prints the terminal, each test's state
// and what it received, and the summary line. The result is true when every test passed.
QCoro::Task<bool> validarArquivo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                 const Conceito& conceito, qint64 semente, QString codigo, QTextStream& saida,
                                 QTextStream& erro);
