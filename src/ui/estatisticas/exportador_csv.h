#pragma once

#include <QObject>
#include <QString>

class QThread;

// Writes the store's reviews as CSV on a thread of its own (exportarRevisoesCsv), so the screen
// keeps answering while a long history is written, and reports its progress and its end here.
class ExportadorCsv : public QObject {
  Q_OBJECT

public:
  explicit ExportadorCsv(QObject* pai = nullptr);
  // Waits for an export still running: it only reads the store and writes its own file.
  ~ExportadorCsv() override;

  // Starts writing; nothing happens while an export runs.
  void exportar(const QString& arquivoBanco, const QString& destino);
  bool exportando() const { return _thread != nullptr; }

Q_SIGNALS:
  // Per cent of the reviews written.
  void progresso(int porcento);
  // The notice to show: how many reviews went where, or why none did.
  void terminou(bool ok, const QString& mensagem);

private:
  void _terminar(bool ok, const QString& mensagem);

  QThread* _thread = nullptr;
};
