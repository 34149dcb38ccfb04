#pragma once

#include "arena/batalha.h"

#include <QString>

#include <vector>

// One battle to run: the phase's id, the code and the seed.
struct Pedido {
  QString fase;
  QString codigo;
  qint64 semente = 1;
};

// A runner with time to spare: on a loaded machine a battle may take longer than the application's
// 3 seconds, and the battles of these tests end by themselves (the time-out has a test of its own).
NodeRunner runnerSemPressa();

// Runs every battle with real Node.js, two at a time (the machine's two cores), and returns the
// results in the order of the requests.
std::vector<ResultadoBatalha> batalharEmPares(const NodeRunner& runner, const std::vector<Pedido>& pedidos);

// The events of a battle as one-line accounts.
QStringList relatos(const ResultadoBatalha& r);
