#pragma once

#include <QString>

class QTextDocument;
struct Paleta;

// What the highlighter left on a document: per code unit, the token class whose colour it got
// and the severity of its underline ("0" none, "1" warning, "2" error). Line breaks read as the
// class of the construct around them, so the classes compare with the whole-text classes.
struct Pintura {
  QString classes;
  QString niveis;
};

Pintura pintura(const QTextDocument& doc, const Paleta& paleta);
