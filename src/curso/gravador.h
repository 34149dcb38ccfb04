#pragma once

#include "curso/roteiro.h"
#include "curso/valor_js.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Records a lesson example step by step while the lesson code acts out the program's run.
// The lesson code writes colecao, pilha and volta directly; memory and console change only
// through set, apagar and log.
class Gravador {
public:
  explicit Gravador(QString codigo);

  // The array being walked; replaced by a new Colecao whenever it changes.
  std::optional<Colecao> colecao;
  // The call stack, bottom frame first.
  QStringList pilha{QStringLiteral("global")};
  // The repetition badge of the steps to come.
  std::optional<QString> volta;

  // Stores a value. Without escopo an existing variable keeps its scope (a new one has none);
  // an existing variable keeps its place, a new one goes last. Marks the name as changed.
  void set(const QString& nome, ValorJs valor, std::optional<QString> escopo = std::nullopt);
  // Removes a variable without marking anything; setting it again puts it last.
  void apagar(const QString& nome);
  // One console line, as console.log(a, b, c) writes it: texts as they are, other values
  // with inspecionar, joined by one space.
  void log(const std::vector<ValorJs>& valores);
  // Records a step with a snapshot of memory, console, stack, array and badge; ate defaults
  // to linha. Clears the changed marks.
  void passo(int linha, const QString& texto, std::optional<int> ate = std::nullopt,
             std::optional<QString> avalia = std::nullopt);

  Roteiro roteiro() const;

private:
  struct Entrada {
    QString nome;
    ValorJs valor;
    std::optional<QString> escopo;
  };

  QString _codigo;
  std::vector<Entrada> _variaveis;
  QStringList _console;
  std::vector<Passo> _passos;
  QSet<QString> _alteradas;
};
