#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A user's home in a temporary folder, with the environment a program started from the desktop
// there has: no XDG variables (so the defaults under HOME), an offscreen display, no session bus
// and only the system's PATH, whatever node that holds.
class Casa {
public:
  // `pasta` is an existing, empty folder. A `dados` folder is given as XDG_DATA_HOME; by default the
  // data folder is the one under the home.
  explicit Casa(QString pasta, QString dados = {});

  const QString& home() const { return _home; }
  QString dados() const { return _dados.isEmpty() ? _home + QStringLiteral("/.local/share") : _dados; }
  // Where the installer puts the program.
  QString raiz() const { return dados() + QStringLiteral("/lumora"); }
  QString programa() const { return raiz() + QStringLiteral("/atual/lumora"); }
  QString atalho() const { return dados() + QStringLiteral("/applications/lumora.desktop"); }
  QString icone() const { return dados() + QStringLiteral("/icons/hicolor/256x256/apps/lumora.png"); }
  QString temporario() const { return _home + QStringLiteral("/tmp"); }
  QString cache() const { return _home + QStringLiteral("/.cache"); }
  // The file the installed program's updater reports to (LUMORA_TESTE_ATUALIZACAO).
  QString diario() const { return _home + QStringLiteral("/atualizacao.jsonl"); }
  QString registroDoInstalador() const {
    return _home + QStringLiteral("/.local/state/lumora/instalador.log");
  }

  QProcessEnvironment ambiente() const;
  // The name of the folder "atual" points to; empty without the link.
  QString atual() const;
  // The same of "anterior", the version kept to go back to.
  QString anterior() const;
  // The lines the updater wrote to the diary so far.
  QList<QJsonObject> linhasDoDiario() const;
  // Every entry under the home with its size or link target: what "nothing changed" compares.
  QStringList retrato() const;
  // The same of what the installer writes: the program folder, the desktop entry and the icon.
  QStringList retratoDaInstalacao() const;
  // The updater's download folders, in its cache folder and in the temporary folder; as process
  // `pid` sees them when given (it may run with other file systems mounted there).
  QStringList downloads(qint64 pid = 0) const;

  struct Resultado {
    int codigo = -1;
    QString saida;
    QString erros;
  };
  // Runs a program in this home and waits for it.
  Resultado rodar(const QString& programa, const QStringList& argumentos = {}) const;

private:
  QString _home;
  QString _dados;
};

// Runs a program with `ambiente` in `pasta` and waits for it (three minutes at most).
Casa::Resultado rodarCom(const QProcessEnvironment& ambiente, const QString& programa,
                         const QStringList& argumentos, const QString& pasta);

// Whether process `pid` is still there and not a zombie.
bool processoVivo(qint64 pid);
