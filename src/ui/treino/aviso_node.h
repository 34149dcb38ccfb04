#pragma once

#include "ui/componentes/caixa.h"

#include <optional>

class QLabel;

// The warning shown when Node.js cannot run the exercises: a box in the failure colours saying
// what is missing and where to get it.
class AvisoNode : public Caixa {
  Q_OBJECT

public:
  // Node.js could not be run at all.
  static const QString texto;
  // The Node.js found is too old for TypeScript (its version in place of %1).
  static const QString textoAntigo;

  explicit AvisoNode(QWidget* pai = nullptr);

  // Shows the warning that fits the version of Node.js found (none: not found), or hides it.
  void mostrar(const std::optional<QString>& versaoNode);

private:
  QLabel* _mensagem;
};
