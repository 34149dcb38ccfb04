#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What one program printed when run by Node.js: its console lines, or the error it threw.
struct SaidaNode {
  QStringList linhas;
  QString erro;
};

// Runs each program as a script of its own (a fresh global context) in real Node.js processes
// from PATH, many programs per process and two processes at a time, and returns what each
// printed through console.log, in order. An empty result means Node.js could not be run.
std::vector<SaidaNode> rodarNoNode(const QStringList& programas);
