#pragma once

#include "conexao_direta.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Ways to damage a store file, for the tests of what the program does with one.

// Bytes over the header and schema page: the file no longer opens.
inline bool estragarCabecalho(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadWrite) || !f.seek(100))
    return false;
  return f.write(QByteArray(200, '\xA5')) == 200;
}

// Replaces the file with bytes that are no database at all.
inline bool trocarPorLixo(const QString& arquivo) {
  QByteArray lixo;
  for (int i = 0; i < 5000; ++i)
    lixo.append(static_cast<char>((i * 7919) % 251));
  QFile f(arquivo);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(lixo) == lixo.size();
}

// Makes the index of the reviews describe another column than its entries hold: every page
// reads and every query works, but SQLite's integrity check fails (the store needs a review row).
inline void estragarIndice(const QString& arquivo) {
  ConexaoDireta direta(arquivo);
  direta.linhas(QStringLiteral("PRAGMA writable_schema = ON"));
  direta.linhas(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX idx_revisoes_conceito ON "
                               "revisoes(semente)' WHERE name = 'idx_revisoes_conceito'"));
  direta.linhas(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// The whole file, to show that it was kept as it was.
inline QByteArray bytesDe(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
