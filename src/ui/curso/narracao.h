#pragma once

#include <QWidget>

#include <utility>

class Pastilha;
class QGraphicsOpacityEffect;
class QVariantAnimation;
class TextoRico;
struct Passo;

// The visualiser's top bar: the step counter k/N, the repetition badge when the step has one, and
// the narration, which fades from the old text to the new one over 250 ms when the step changes.
class Narracao : public QWidget {
  Q_OBJECT

public:
  static constexpr int duracaoMs = 250;

  explicit Narracao(QWidget* pai = nullptr);

  // Shows step `indice` of `total`; `identidade` (seed and step index) tells a new step.
  void mostrar(const Passo& passo, int indice, int total, std::pair<int, int> identidade);

  Pastilha* contador() const { return _contador; }
  // Hidden while the step has no repetition badge.
  Pastilha* volta() const { return _volta; }
  // The narration shown now (the one fading in).
  TextoRico* texto() const { return _texto; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void _cobrir();

  Pastilha* _contador;
  Pastilha* _volta;
  QWidget* _area;
  TextoRico* _texto;
  TextoRico* _anterior;
  QGraphicsOpacityEffect* _opacidadeTexto;
  QGraphicsOpacityEffect* _opacidadeAnterior;
  QVariantAnimation* _troca;
  std::pair<int, int> _identidade{-1, -1};
};
