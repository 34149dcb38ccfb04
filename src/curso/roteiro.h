#pragma once

#include "curso/posicao.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// One variable as the memory panel shows it.
struct Variavel {
  QString valor;                 // formatted with mostrar
  QString tipo;                  // tipoJs of the value
  bool mudou = false;            // set since the previous step
  std::optional<QString> escopo; // label under the name: "callback", "for", "dobro", …

  friend bool operator==(const Variavel&, const Variavel&) = default;
};

// The array being walked.
struct Colecao {
  QString nome;
  QStringList itens;        // each item formatted with mostrar
  std::optional<int> atual; // index of the item being processed

  friend bool operator==(const Colecao&, const Colecao&) = default;
};

// One step of a script: what a debugger would show at that moment. A step owns copies of
// everything it holds, so it never changes after it is recorded.
struct Passo {
  int linha = 1;                 // first highlighted line, 1-based
  int ate = 1;                   // last highlighted line
  QString texto;                 // narration, with `code` and **bold** marks
  std::optional<QString> avalia; // evaluation bubble under line ate; the part after the last "→" stands out
  std::vector<std::pair<QString, Variavel>> variaveis; // in order of first definition
  QStringList console;                                 // every line printed so far
  std::optional<Colecao> colecao;
  QStringList pilha;             // bottom frame first; "global" alone outside calls
  std::optional<QString> volta;  // repetition badge: "volta 2 de 5", "chamada 1 de 3", …
  QStringList fila;              // what waits to resume: "temporizador de 100 ms", …
  std::optional<Posicao> trecho; // the exact stretch inside the lit lines, when they say too little

  // The variable with this name in the snapshot, or null.
  const Variavel* variavel(const QString& nome) const;

  friend bool operator==(const Passo&, const Passo&) = default;
};

// A lesson example: its source (lines separated by "\n", numbered from 1) and its steps.
struct Roteiro {
  QString codigo;
  std::vector<Passo> passos;

  friend bool operator==(const Roteiro&, const Roteiro&) = default;
};
