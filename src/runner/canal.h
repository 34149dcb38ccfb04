#pragma once

#include <QByteArray>
#include <QObject>

#include <optional>

class QSocketNotifier;

// The pipe on which a run's harness writes its results, apart from everything the program itself
// prints. The results are one line that starts with the run's own marker; anything else on the
// pipe is ignored, and read only to be dropped: each chunk is looked at once, and what comes before
// the marker is never kept, however much of it there is. Without a marker there is no pipe.
class CanalDeResultados : public QObject {
  Q_OBJECT

public:
  // More than this is no result line a harness writes; a longer one is not kept.
  static constexpr qsizetype limite = 64 * 1024 * 1024;

  explicit CanalDeResultados(QByteArray marca);
  ~CanalDeResultados() override;

  // The write end for the child, or -1 without a marker.
  int escrita() const { return _escrita; }
  // Closes the parent's copy of the write end, once the child has its own.
  void fecharEscrita();
  // Reads whatever is left in the pipe.
  void lerTudo();
  // What follows the marker up to the end of its line, once that line is complete.
  std::optional<QByteArray> resultado() const;
  // Everything read so far, up to the limit.
  const QByteArray& dados() const { return _dados; }

Q_SIGNALS:
  // The result line is complete.
  void completou();

private:
  void _ler();
  void _receber(QByteArrayView pedaco);

  QByteArray _marca;
  int _leitura = -1;
  int _escrita = -1;
  QSocketNotifier* _aviso = nullptr;
  // Before the marker: the end of what came, too short to hold it whole, where it may begin.
  // After it: the result line so far.
  QByteArray _dados;
  bool _achou = false;
  bool _completo = false;
  // The result line grew past the limit: it is dropped.
  bool _excedeu = false;
};
