#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QProcess;

// A Node.js startup snapshot of the diagnostics server: its heap with the compiler loaded and the
// libraries parsed, from which a server starts ready in a fraction of a plain start. Snapshots are
// kept in the user's cache, one per Node.js binary, server script and package versions.

// The cache folder for snapshots (lumora/diagnosticos under the XDG cache folder).
QString pastaDeRetratos();

// The snapshot file for `programa` running `script` (with the modules beside it), in `pasta`; none
// when the program cannot be found or the script cannot be read. The name changes with whatever the snapshot
// depends on, so a stale one is never used.
std::optional<QString> arquivoDoRetrato(const QString& programa, const QString& script, const QString& pasta);

// Writes one snapshot in the background, with the lowest priority: Node builds it into a temporary
// file beside `destino`, which replaces any other snapshot of the folder once Node has finished
// well. Destroying the object stops the build and leaves nothing behind.
class GravacaoRetrato : public QObject {
  Q_OBJECT

public:
  GravacaoRetrato(const QString& programa, const QString& script, QString destino, QObject* pai = nullptr);
  ~GravacaoRetrato() override;

  // Some service, of this program or another, is building the snapshot `destino` now.
  static bool emCurso(const QString& destino);

Q_SIGNALS:
  void concluida(bool gravado);

private:
  void _aoTerminar(bool ok);

  QString _destino;
  QString _temporario;
  QProcess* _node;
};
