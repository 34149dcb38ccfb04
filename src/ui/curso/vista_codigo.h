#pragma once

#include "curso/posicao.h"
#include "ui/curso/transicao.h"

#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Paleta;
struct Passo;
struct Roteiro;

// Where the result of an evaluation starts: right after its last "→"; none without an arrow.
std::optional<qsizetype> inicioDoResultado(const QString& avalia);

// The visualiser's source view: numbered, coloured lines on `superficieAlt`. The step's lines are
// lit (accent background and left bar, text scaled up from its left edge), with the step's exact
// stretch, when it has one, on a stronger accent; the other lines are dimmed. Under
// the step's last line the evaluation bubble, whose final result stands out. Lines never wrap; the
// view asks for the room of its widest line so that a scroll area around it can scroll.
class VistaCodigo : public QWidget {
  Q_OBJECT

public:
  explicit VistaCodigo(QWidget* pai = nullptr);
  ~VistaCodigo() override;

  // Shows `passo` of `roteiro`. `identidade` (seed and step index) tells a new step, whose
  // changes animate and whose bubble enters anew, from the same step shown again.
  void mostrar(const Roteiro& roteiro, const Passo& passo, std::pair<int, int> identidade);

  // 1-based line; lit in the step shown.
  bool ativa(int linha) const;
  // The line the bubble sits under, when the step has one.
  std::optional<int> linhaDaBolha() const;
  // Where a line and the bubble stand once the transitions are over.
  QRect retanguloLinha(int linha) const;
  QRect retanguloBolha() const;
  // Where a line's text is painted once the transitions are over, its scale included.
  QRectF retanguloTexto(int linha) const;
  // The part of a lit line's text that belongs to the step's stretch, in the line's unscaled text
  // coordinates (0 at the text's left edge); none outside the stretch or without one.
  std::optional<std::pair<qreal, qreal>> faixaDoTrecho(int linha) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The scroll area's viewport, when it is the parent: its width bounds the bubble.
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  struct Linha;
  struct Bolha;

  void _prepararLinhas(const Paleta& p);
  void _prepararBolha();
  void _reajustarBolha();
  int _larguraVisivel() const;
  int _larguraBolha() const;
  int _alturaSlot(int i) const;
  int _xTexto() const;
  // The scale a line `largura` wide is painted at when its transition stands at `escala`: a lit
  // line grows only as far as the view shows it.
  qreal _escalaVisivel(qreal largura, qreal escala) const;

  QFont _fonte;
  QString _codigo;
  QStringList _textos;
  std::vector<std::unique_ptr<Linha>> _linhas;
  const Paleta* _paletaDasLinhas = nullptr;
  std::unique_ptr<Bolha> _bolha;
  int _inicio = 0;
  int _fim = -1;
  std::optional<Posicao> _trecho;
  std::optional<std::pair<int, int>> _identidade;
  Transicao _entrada{0, 300, QEasingCurve::OutCubic};
  Animador _animador;
  int _larguraTexto = 0;
};
