#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

// The small markup of statements, hints and lesson texts: a backtick opens and closes code, two
// asterisks open and close bold (outside code only).

struct TrechoMarcado {
  QString texto;
  bool codigo = false;
  bool negrito = false;

  friend bool operator==(const TrechoMarcado&, const TrechoMarcado&) = default;
};

// The text split at every backtick (odd pieces are code; an unpaired backtick makes code of the
// rest), and every other piece split at every "**" (odd parts are bold). Empty pieces are left out.
std::vector<TrechoMarcado> trechosMarcados(const QString& texto);

struct EstiloMarcado {
  // Size of the plain text in logical pixels; code is 1.5 smaller.
  qreal tamanho = 14;
  QColor cor;
  // Background of the code spans.
  QColor fundoCodigo;
  // Line height as a multiple of the size.
  qreal alturaLinha = 1.5;
  // Colour of the code spans: code reads as code in the text colour even inside a paragraph of
  // secondary text. The paragraph's colour when invalid.
  QColor corCodigo{};
};

// Rich text (Qt's HTML subset) for a label: code spans in the monospace face on their own
// background with one blank added on each side, bold stretches in weight 700. Every piece is
// escaped, so a text holding "<T>" or "&" shows it as it is. Line breaks are kept. Sizes are
// written `fator` times larger, for a document drawn scaled down (texto_exato.h); rich text takes
// whole pixel sizes only.
QString htmlMarcado(const QString& texto, const EstiloMarcado& estilo, int fator = 1);
