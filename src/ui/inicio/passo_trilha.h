#pragma once

#include "ui/componentes/controle.h"

#include <functional>

struct Licao;

// One step of the start page's lesson path: a rounded chip with a disc (a check mark once the
// lesson is done, else its number) and the lesson's title. A click, or Enter or Space once Tab
// brought the focus there, opens the course at that lesson.
class PassoTrilha : public Controle {
  Q_OBJECT

public:
  // `numero` counts from 1.
  PassoTrilha(int numero, const Licao& licao, std::function<void()> aoTocar, QWidget* pai = nullptr);

  const Licao& licao() const { return _licao; }
  int numero() const { return _numero; }
  bool concluida() const { return _concluida; }
  void setConcluida(bool concluida);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  int _numero;
  const Licao& _licao;
  bool _concluida = false;
};
