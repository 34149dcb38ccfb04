#pragma once

#include <QtGlobal>

#include <vector>

// One variant per API concept, pinned: what the user sees first and the first test.
struct Fixacao {
  const char* id;
  qint64 semente;
  const char* enunciado;
  const char* codigoInicial;
  const char* chamada;
  const char* esperado; // display text
  const char* rotulo;
};

const std::vector<Fixacao>& fixacoes();
