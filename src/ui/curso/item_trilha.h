#pragma once

#include "ui/componentes/controle.h"
#include "ui/curso/transicao.h"

#include <functional>

struct Licao;

// One lesson in the course's trail: a circle with the lesson number (a check once completed), the
// title and the one-line summary. The lesson shown is lit, the change fading over 200 ms; a click
// opens the lesson, as Enter or Space do once Tab brought the focus there.
class ItemTrilha : public Controle {
  Q_OBJECT

public:
  ItemTrilha(const Licao& licao, int numero, std::function<void()> acao, QWidget* pai = nullptr);

  void setEstado(bool atual, bool concluida);
  // Only the circle, for a narrow trail; the title and summary go to the tooltip.
  void setCompacto(bool compacto);
  bool atual() const { return _atual; }
  bool concluida() const { return _concluida; }
  const Licao& licao() const { return _licao; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  const Licao& _licao;
  int _numero;
  bool _atual = false;
  bool _concluida = false;
  bool _iniciado = false;
  bool _compacto = false;
  Transicao _luz{0, 200, QEasingCurve::OutCubic};
  Animador _animador;
};
