#pragma once

#include <QMarginsF>
#include <QWidget>

#include <optional>

struct Paleta;

// A chart of the statistics screen, drawn with QPainter in the palette's colours, over a row of
// values. One value is selected (the last by default) and described in the caption line under the
// chart. Tab brings the focus here, as to any control; the arrow keys, Home and End then move the
// selection, which is highlighted while the chart holds the focus. The mouse shows the
// description of the value under it in a tooltip, and a click selects it.
class Grafico : public QWidget {
  Q_OBJECT

public:
  explicit Grafico(const QString& nome, QWidget* pai = nullptr);

  virtual int quantidade() const = 0;
  // What value `i` says, in a sentence.
  virtual QString descricao(int i) const = 0;

  // -1 when there are no values.
  int selecionado() const { return _selecionado; }
  void selecionar(int i);
  // The caption line's text: the selected value's description.
  QString legenda() const;

Q_SIGNALS:
  void selecaoMudou(int i);

protected:
  static constexpr int alturaLegenda = 24;
  static constexpr int margem = 4;

  // Paints the values in `area`, the widget less the ring's margin and the caption line.
  virtual void desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const = 0;
  // The value drawn at `ponto` of `area`, or -1.
  virtual int indiceEm(const QPointF& ponto, const QRectF& area) const = 0;
  // Where a key moves the selection from `atual` (kept within the values); none when the key is
  // not a move. Left and Right step by one, Home and End go to the ends.
  virtual std::optional<int> aposTecla(int tecla, int atual) const;
  // After new values: the selection goes back to the last one.
  void valoresMudaram();
  // The selection is drawn highlighted.
  bool destacado() const;
  QRectF areaDoDesenho() const;

  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;

private:
  int _selecionado = -1;
};

// A chart with one value per slot along the x axis, inside margins kept for its axes' labels.
class GraficoDeFatias : public Grafico {
  Q_OBJECT

public:
  GraficoDeFatias(const QString& nome, QMarginsF eixos, QWidget* pai = nullptr);

protected:
  // Where the values are drawn: `area` less the axes' margins.
  QRectF plano(const QRectF& area) const { return area.marginsRemoved(_eixos); }
  int indiceEm(const QPointF& ponto, const QRectF& area) const override;

private:
  QMarginsF _eixos;
};
