#pragma once

#include <QElapsedTimer>
#include <QLocale>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <vector>

// What the benchmarks print goes to standard output, line by line.
inline QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

inline double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "12,3 ms", as the program writes numbers.
inline QString ms(double x) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 1) + QStringLiteral(" ms");
}

// How long `f` takes, in milliseconds.
inline double cronometrar(auto&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}
