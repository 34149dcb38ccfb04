#pragma once

#include "domain/modelo.h"
#include "ui/componentes/botao.h"

// One concept in the deck, 228 points wide: title, level marks and language; band and when it comes
// back; a bar of its stability; category and a summary of its state. The open concept's card has an
// accent border. Clicking it opens a new variation of the concept.
class CartaBaralho : public Botao {
  Q_OBJECT

public:
  static constexpr int largura = 228;
  static constexpr int altura = 94;

  CartaBaralho(const Conceito& conceito, std::function<void()> acao, QWidget* pai = nullptr);

  const Conceito& conceito() const { return _conceito; }
  bool aberta() const { return _aberta; }
  // What the card shows of the concept's state; repaints only when it changed.
  void setDados(const EstadoMemoria& estado, bool aberta, qint64 agora);

  // The texts as drawn, for whoever reads the card without looking at it.
  QString textoVolta() const;
  QString textoResumo() const;
  double preenchimento() const;

  QSize sizeHint() const override { return QSize(largura, altura); }

protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;

private:
  struct Desenho;
  Desenho _desenho() const;

  const Conceito& _conceito;
  EstadoMemoria _estado;
  bool _aberta = false;
  qint64 _agora = 0;
};
