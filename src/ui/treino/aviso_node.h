#pragma once

#include "ui/componentes/caixa.h"

// The warning shown when Node.js cannot be run: a box in the failure colours saying where to get it.
class AvisoNode : public Caixa {
  Q_OBJECT

public:
  static const QString texto;

  explicit AvisoNode(QWidget* pai = nullptr);
};
