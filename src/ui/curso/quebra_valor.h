#pragma once

#include <QStringList>

// The lines a JavaScript value, as the visualiser displays it, is shown on when it is wider than
// `colunas` characters. A line ends after a ", " that separates two items: those of the outermost
// list or object first, so an item that fits a line is never split between two; an item wider than
// a line is broken the same way between its own items, and only text with no such place left is cut
// at the column. Continuation lines are indented by the depth of the break.
QStringList quebrarValor(const QString& valor, int colunas);
