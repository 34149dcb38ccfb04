#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

// Why a store could not be used, as far as recovering it is concerned.
enum class CausaErroBanco {
  outra,
  // Not a database, damaged, or failing the integrity check.
  danificado,
  // The file is there but cannot be read.
  ilegivel,
};

// A failed database operation. The text says, in Portuguese, what was being done and what is wrong.
class ErroBanco : public std::runtime_error {
public:
  explicit ErroBanco(const QString& motivo, CausaErroBanco causa = CausaErroBanco::outra);
  // `acao` (what was being done) followed by ": " and `motivo`; only `motivo` when `acao` is empty.
  ErroBanco(const QString& acao, const QString& motivo, CausaErroBanco causa);

  QString texto() const;
  // What is wrong, without what was being done.
  const QString& motivo() const { return _motivo; }
  CausaErroBanco causa() const { return _causa; }
  // The file itself cannot be used as it is: only putting it aside lets the program go on.
  bool arquivoInutilizavel() const { return _causa != CausaErroBanco::outra; }

private:
  QString _motivo;
  CausaErroBanco _causa;
};

// The error of a failed SQL operation: what was being done, SQLite's reason in Portuguese followed
// by its own words, and the cause.
ErroBanco falhaSql(const QString& acao, const QSqlError& erro);
