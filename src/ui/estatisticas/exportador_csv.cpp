/*
 * Runs one export at a time on a worker thread and brings its reports back to the object's own
 * thread as queued calls. A non-null _thread marks an export in progress, from exportar until
 * _terminar.
 */
#include "ui/estatisticas/exportador_csv.h"

#include "data/erro_banco.h"
#include "data/exportacao_csv.h"

#include <QDir>
#include <QThread>

ExportadorCsv::ExportadorCsv(QObject* pai) : QObject(pai) {}

// The worker's function uses `this`, so the object must outlive it.
ExportadorCsv::~ExportadorCsv() {
  if (_thread) {
    _thread->wait();
    delete _thread;
  }
}

void ExportadorCsv::exportar(const QString& arquivoBanco, const QString& destino) {
  if (_thread)
    return;
  // Its reports are queued to this object, which waits for the thread before it goes.
  _thread = QThread::create([this, arquivoBanco, destino] {
    bool ok = true;
    QString mensagem;
    try {
      const qint64 linhas = exportarRevisoesCsv(arquivoBanco, destino, [this](qint64 feitas, qint64 total) {
        // 50 of 200 gives 25; an empty store counts as 100, which avoids dividing by zero.
        const int porcento = total > 0 ? static_cast<int>(feitas * 100 / total) : 100;
        QMetaObject::invokeMethod(
            this, [this, porcento] { Q_EMIT progresso(porcento); }, Qt::QueuedConnection);
      });
      const QString onde = QDir::toNativeSeparators(destino);
      mensagem = linhas == 1 ? QStringLiteral("1 revisão exportada para %1.").arg(onde)
                             : QStringLiteral("%1 revisões exportadas para %2.").arg(linhas).arg(onde);
    } catch (const ErroBanco& e) {
      ok = false;
      mensagem = QStringLiteral("Não foi possível exportar as revisões: ") + e.motivo() + u'.';
    }
    QMetaObject::invokeMethod(
        this, [this, ok, mensagem] { _terminar(ok, mensagem); }, Qt::QueuedConnection);
  });
  _thread->start(QThread::LowPriority);
}

// The report is queued just before the worker returns, hence the wait. _thread is cleared before
// the signal, so a receiver may start another export at once.
void ExportadorCsv::_terminar(bool ok, const QString& mensagem) {
  if (_thread) {
    _thread->wait();
    delete _thread;
    _thread = nullptr;
  }
  Q_EMIT terminou(ok, mensagem);
}
