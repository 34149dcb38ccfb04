#pragma once

#include "ui/componentes/tinta.h"

#include "ui/componentes/controle.h"

#include <functional>

class QVariantAnimation;
class QVBoxLayout;
class Rotulo;

// One of the start page's three ways in: on `superficie`, the icon and small capital tag in the
// card's colour, the title, the pitch, a block of live progress, and at the bottom a filled button
// in the card's colour. A click anywhere on it, or Enter or Space once Tab brought the focus
// there, runs its action. Under the mouse it rises, its border thickens into its colour and a soft
// shadow of that colour appears, all animated.
class Caminho : public Controle {
  Q_OBJECT

public:
  struct Dados {
    Tinta cor;
    // A Material icon name.
    QString icone;
    QString rotulo;
    QString titulo;
    QString descricao;
  };

  static constexpr int duracaoMs = 180;
  static constexpr int subida = 4;

  // The card owns `conteudo` from now on.
  Caminho(const Dados& dados, QWidget* conteudo, std::function<void()> aoTocar, QWidget* pai = nullptr);

  const Dados& dados() const { return _dados; }
  // The button's label.
  QString botao() const;
  void setBotao(const QString& texto);
  // Where the button is drawn.
  QWidget* areaDoBotao() const { return _botao; }
  QWidget* conteudo() const { return _conteudo; }
  // True while the mouse is over the card.
  bool sobre() const { return _sobre; }
  // From 0 (resting) to 1 (risen), following the mouse over 180 ms.
  qreal elevacao() const { return _elevacao; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  void _definirSobre(bool sobre);
  void _elevar(qreal valor);
  // The card's body for the current elevation, inside the room kept for the shadow and the ring.
  QRectF _corpo() const;

  Dados _dados;
  QWidget* _conteudo;
  QWidget* _botao;
  QVBoxLayout* _coluna;
  QVariantAnimation* _animacao;
  bool _sobre = false;
  qreal _elevacao = 0;
};
