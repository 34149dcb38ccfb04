#pragma once

// A stretch of source text: lines and columns from 1, columns in UTF-16 units, the end column just
// past the last character. Line 0: it points at no line.
struct Posicao {
  int linha = 0;
  int coluna = 0;
  int linhaFim = 0;
  int colunaFim = 0;

  friend bool operator==(const Posicao&, const Posicao&) = default;
};
