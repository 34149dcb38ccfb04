#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

// Why a store could not be used, as far as recovering it is concerned. Only damage is the file's
// own: a disk that fails or is full, a permission, a read-only file or folder pass when the cause
// is mended, and the file must stay where it is.
enum class CausaErroBanco {
  outra,
  // Not a database (not SQLite, or not the store's), damaged, or failing the integrity check.
  danificado,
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
  bool arquivoDanificado() const { return _causa == CausaErroBanco::danificado; }

private:
  QString _motivo;
  CausaErroBanco _causa;
};

// The error of a failed SQL operation: what was being done, SQLite's reason in Portuguese followed
// by its own words, and the cause.
ErroBanco falhaSql(const QString& acao, const QSqlError& erro);
