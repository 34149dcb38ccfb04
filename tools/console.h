#pragma once

#include <QTextStream>

// The standard output and error streams of the developer tools.

inline QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

inline QTextStream& erro() {
  static QTextStream s(stderr);
  return s;
}
