#pragma once

#include <QString>

#include <algorithm>

// Selection of the editor text by base (where it started) and extent (where the caret is),
// in UTF-16 code units. A negative offset means there is no selection at all.
struct Selecao {
  qsizetype base = -1;
  qsizetype extensao = -1;

  static Selecao em(qsizetype offset) { return {offset, offset}; }
  qsizetype inicio() const { return std::min(base, extensao); }
  qsizetype fim() const { return std::max(base, extensao); }
  bool valida() const { return inicio() >= 0; }
  bool recolhida() const { return base == extensao; }

  friend bool operator==(const Selecao&, const Selecao&) = default;
};

// The part of the text an input method is still composing; {-1, -1} when none.
struct Composicao {
  qsizetype inicio = -1;
  qsizetype fim = -1;

  bool ativa() const { return inicio >= 0 && fim > inicio; }

  friend bool operator==(const Composicao&, const Composicao&) = default;
};

// What the editor holds: the text, the selection and the composing range.
struct ValorEditor {
  QString texto;
  Selecao selecao;
  Composicao composicao;

  friend bool operator==(const ValorEditor&, const ValorEditor&) = default;
};
