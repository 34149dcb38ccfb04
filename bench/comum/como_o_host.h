#pragma once

// What the benchmarks that measure the program from outside share: the application library started
// the way the host starts it, and this process's figures from /proc.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QList>
#include <QMainWindow>

#include <cstdio>

#include <unistd.h>

// Loads `pasta`/data/libapp.so and builds the application inside the window, as the host does. The
// library stays loaded for the rest of the process.
inline bool comoOHost(QMainWindow& janela, const QString& pasta) {
  using Entrada = bool (*)(QMainWindow*);
  static QLibrary biblioteca;
  biblioteca.setFileName(QDir(pasta).filePath(QStringLiteral("data/libapp.so")));
  const auto entrada = reinterpret_cast<Entrada>(biblioteca.resolve("lumora_entrada"));
  if (!entrada) {
    std::fprintf(stderr, "bench: %s\n", qUtf8Printable(biblioteca.errorString()));
    return false;
  }
  janela.resize(1440, 900);
  janela.move(10, 10);
  return entrada(&janela);
}

// The fields of /proc/self/stat after the command name, the first being the state (field 3).
inline QList<QByteArray> camposDoStat() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly))
    return {};
  const QByteArray linha = stat.readAll();
  // The command name may hold spaces; the fields after it are counted from its closing bracket.
  return linha.mid(linha.lastIndexOf(')') + 2).split(' ');
}

// Clock ticks of /proc, in milliseconds.
inline double msDeTiques(const QByteArray& tiques) {
  return tiques.toDouble() * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}
