/*
 * Streams the reviews table from a read-only connection into a QSaveFile, one row at a time, so
 * memory does not grow with the table. The header comes from the query's own record, and header
 * and rows pass through the same gravar, which quotes each field with campoCsv. Nothing reaches
 * the destination before commit().
 */
#include "data/exportacao_csv.h"

#include "data/conexao.h"
#include "data/erro_banco.h"
#include "domain/valor.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// A stored value as it reads in a spreadsheet: whole numbers and texts as they are, reals in
// their shortest exact form, null as an empty field.
QString textoDoValor(const QVariant& v) {
  // Tested first because a null real would otherwise convert to 0 and look like a measured value.
  if (v.isNull())
    return {};
  if (v.typeId() == QMetaType::Double)
    return numeroJs(v.toDouble());
  return v.toString();
}

void gravar(QSaveFile& arquivo, const QStringList& campos, const QString& acao) {
  QStringList linha;
  linha.reserve(campos.size());
  for (const QString& c : campos)
    linha << campoCsv(c);
  const QByteArray bytes = (linha.join(u',') + QStringLiteral("\r\n")).toUtf8();
  // Compared in encoded bytes, not characters; a short write counts as a failure.
  if (arquivo.write(bytes) != bytes.size())
    throw ErroBanco(acao, arquivo.errorString(), CausaErroBanco::outra);
}

} // namespace

QString campoCsv(const QString& texto) {
  if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
    return texto;
  QString aspas = texto;
  // Inner quotes are doubled before the outer ones go on: a"b becomes "a""b".
  aspas.replace(u'"', QStringLiteral("\"\""));
  return u'"' + aspas + u'"';
}

qint64 exportarRevisoesCsv(const QString& arquivoBanco, const QString& destino,
                           const std::function<void(qint64, qint64)>& progresso) {
  const QString acao =
      QStringLiteral("não foi possível exportar as revisões para ") + QDir::toNativeSeparators(destino);
  if (!QFileInfo(arquivoBanco).isFile())
    throw ErroBanco(acao, QStringLiteral("o banco de dados não existe"), CausaErroBanco::outra);
  Conexao conexao(arquivoBanco, somenteLeitura);
  conexao.abrir(acao);
  const qint64 total =
      conexao.coluna(QStringLiteral("SELECT count(*) FROM revisoes"), acao).value(0).toLongLong();
  QSqlQuery consulta = conexao.executar(QStringLiteral("SELECT * FROM revisoes ORDER BY id"), {}, acao);

  QSaveFile arquivo(destino);
  if (!arquivo.open(QIODevice::WriteOnly))
    throw ErroBanco(acao, arquivo.errorString(), CausaErroBanco::outra);
  const QSqlRecord registro = consulta.record();
  QStringList campos;
  for (int i = 0; i < registro.count(); ++i)
    campos << registro.fieldName(i);
  gravar(arquivo, campos, acao);
  qint64 feitas = 0;
  while (consulta.next()) {
    // The header is already written, so its list is reused as the row's buffer, keeping one field
    // per column.
    for (int i = 0; i < campos.size(); ++i)
      campos[i] = textoDoValor(consulta.value(i));
    gravar(arquivo, campos, acao);
    ++feitas;
    // With 2500 rows progress is heard at 1000 and 2000, then at 2500 from the call after the
    // commit.
    if (progresso && feitas % 1000 == 0)
      progresso(feitas, total);
  }
  // Thrown before commit(), so the unfinished temporary file is dropped.
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
  if (!arquivo.commit())
    throw ErroBanco(acao, arquivo.errorString(), CausaErroBanco::outra);
  if (progresso)
    progresso(feitas, total);
  return feitas;
}
