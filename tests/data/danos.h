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

// Bytes over the header of the page that holds the memory states: the file opens and its schema
// reads, but that table's page is damaged.
inline bool estragarPagina(const QString& arquivo) {
  const QVariant raiz = ConexaoDireta(arquivo).valor(
      QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'estado_memoria'"));
  QFile f(arquivo);
  if (!raiz.isValid() || !f.open(QIODevice::ReadWrite) || !f.seek(16))
    return false;
  const QByteArray tamanho = f.read(2);
  if (tamanho.size() != 2)
    return false;
  // The page size, big-endian; 1 stands for 65536.
  const qint64 valor = static_cast<uchar>(tamanho.at(0)) << 8 | static_cast<uchar>(tamanho.at(1));
  const qint64 pagina = valor == 1 ? 65536 : valor;
  return f.seek((raiz.toLongLong() - 1) * pagina) && f.write(QByteArray(40, '\x7F')) == 40;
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
