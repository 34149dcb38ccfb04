#pragma once

#include "domain/modelo.h"

#include <QList>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextLayout>

struct Paleta;

// How code is coloured: token colours from the palette, italic comments, and wavy underlines
// where diagnostics lie (errors over warnings).

// Severity while painting: 0 none, 1 warning, 2 error.
struct MarcaDiagnostico {
  qsizetype inicio = 0;
  qsizetype fim = 0;
  unsigned char nivel = 0;
};

// The text each diagnostic underlines in a text of `comprimento` code units, in list order:
// its range clamped to the text; an empty or out-of-range range marks one character (the last
// one when it lies at the end).
QList<MarcaDiagnostico> marcasDeDiagnostico(qsizetype comprimento, const QList<Diagnostico>& diagnosticos);

// Format of a piece of token class `classe` (0..7) under severity `nivel`.
QTextCharFormat formatoDoTrecho(int classe, int nivel, const Paleta& paleta);

// A maximal piece of text over which the token class and the severity stay the same.
struct Trecho {
  qsizetype inicio = 0;
  qsizetype comprimento = 0;
  unsigned char classe = 0;
  unsigned char nivel = 0;
  friend bool operator==(const Trecho&, const Trecho&) = default;
};
// Cuts `comprimento` code units with their classes and severities (none when `niveis` is null)
// into pieces.
QList<Trecho> trechos(const unsigned char* classes, const unsigned char* niveis, qsizetype comprimento);

// Colouring for read-only code views: one run per maximal piece of equal token class, class
// colour and italic comments, no diagnostics (class-0 runs carry an empty format). Callers
// colour line by line and draw the runs with their own base style.
QList<QTextLayout::FormatRange> realcar(QStringView texto, const Paleta& paleta);
