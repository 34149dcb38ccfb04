#pragma once

#include "domain/modelo.h"
#include "passos/gravacao.h"
#include "runner/localizar_node.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

class ServicoDiagnosticos;

// What to record: the learner's program as it is in the editor, and optionally one test call
// evaluated after it (as the tests do).
struct PedidoGravacao {
  QString codigo;
  Linguagem linguagem = Linguagem::js;
  std::optional<QString> chamada;
  int limite = 2000;
  // The exercise's own module loaded before the program (the simulated network of the fetch
  // exercises), as its validation loads it; never recorded.
  std::optional<QString> preambulo;
};

// How the recorded run is made; the defaults are the application's.
struct OpcoesGravacao {
  QString programa = localizarNode();
  // The run's time limit, as for every run of the learner's code.
  std::chrono::milliseconds tempo = std::chrono::seconds(3);
};

// The step limits a learner can choose: the default and the long one.
inline constexpr int limitePadraoDePassos = 2000;
inline constexpr int limiteLongoDePassos = 10000;

// The program as the diagnostics server instrumented it, or why it could not (the reply as it
// came: the instrumented text and its tables, or the place of the error that stops it).
struct ProgramaInstrumentado {
  QJsonObject resposta;
  std::optional<QString> falha;
};

// The first half of gravarPassos: the server's instrumentation of `pedido`.
QCoro::Task<ProgramaInstrumentado> instrumentarPrograma(ServicoDiagnosticos& servico, PedidoGravacao pedido);
// The second half: the recorded run of an instrumented program and its reading.
QCoro::Task<Gravacao> gravarInstrumentado(ProgramaInstrumentado programa, PedidoGravacao pedido,
                                          OpcoesGravacao opcoes = {});

// Records a run of the learner's program step by step: the diagnostics server instruments it (see
// tools/diagnosticos/instrumentar.cjs), Node.js runs it under the run supervisor beside the
// recording runtime (passos.mjs), and the steps it wrote are read into a Gravacao. A program the
// server cannot instrument (a syntax error, TypeScript that Node.js does not strip) is run as it is,
// and its recording is the error Node.js gives. Never throws for anything the program does; a
// failure to prepare the run's folder propagates.
QCoro::Task<Gravacao> gravarPassos(ServicoDiagnosticos& servico, PedidoGravacao pedido,
                                   OpcoesGravacao opcoes = {});

// The text a recording of `pedido` shows: the program, and under it the test call.
QString codigoMostrado(const PedidoGravacao& pedido);
