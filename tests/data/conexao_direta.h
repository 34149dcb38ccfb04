#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTest>
#include <QVariantList>

// A second connection to a database file, for reading and arranging what the store's own
// operations cannot show. Closes and unregisters itself when it goes.
class ConexaoDireta {
public:
  explicit ConexaoDireta(const QString& arquivo)
      : _nome(QStringLiteral("direta-") + QString::number(reinterpret_cast<quintptr>(this), 16)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _nome);
    db.setDatabaseName(arquivo);
    if (!db.open())
      qFatal("conexão direta: %s", qPrintable(db.lastError().text()));
  }
  ~ConexaoDireta() {
    QSqlDatabase::database(_nome, false).close();
    QSqlDatabase::removeDatabase(_nome);
  }
  ConexaoDireta(const ConexaoDireta&) = delete;
  ConexaoDireta& operator=(const ConexaoDireta&) = delete;

  // Every row of a query, each as its list of column values.
  QList<QVariantList> linhas(const QString& sql, const QVariantList& valores = {}) const {
    QSqlQuery q(QSqlDatabase::database(_nome, false));
    q.prepare(sql);
    for (const QVariant& v : valores)
      q.addBindValue(v);
    if (!q.exec())
      qFatal("conexão direta: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    QList<QVariantList> resultado;
    while (q.next()) {
      QVariantList linha;
      for (int i = 0; i < q.record().count(); ++i)
        linha.append(q.value(i));
      resultado.append(linha);
    }
    return resultado;
  }

  // The first column of the first row.
  QVariant valor(const QString& sql, const QVariantList& valores = {}) const {
    const QList<QVariantList> l = linhas(sql, valores);
    return l.isEmpty() ? QVariant() : l.first().value(0);
  }

  qint64 contar(const QString& tabela) const {
    return valor(QStringLiteral("SELECT count(*) FROM ") + tabela).toLongLong();
  }

private:
  QString _nome;
};
