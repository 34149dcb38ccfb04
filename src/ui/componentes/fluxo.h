#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in a row, moving to a new row whenever the width runs out; every row is
// aligned as asked (left, centred or right) and its items are centred on the row's height. An
// item with height-for-width (a word-wrapping label) wider than a whole row wraps inside it.
class Fluxo : public QLayout {
public:
  // `espaco` between the items of a row; `espacoLinhas` between rows (the same when negative).
  explicit Fluxo(QWidget* pai = nullptr, int espaco = 0, Qt::Alignment alinhamento = Qt::AlignLeft,
                 int espacoLinhas = -1);
  ~Fluxo() override;

  void setEspaco(int espaco);

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(_itens.size()); }
  QLayoutItem* itemAt(int i) const override { return _itens.value(i); }
  QLayoutItem* takeAt(int i) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& area) override;

private:
  // Places the items within `area` (when `aplicar`) and returns the height they take.
  int _arrumar(const QRect& area, bool aplicar) const;

  QList<QLayoutItem*> _itens;
  int _espaco;
  int _espacoLinhas;
  Qt::Alignment _alinhamento;
};

// Where Fluxo breaks items of these widths into rows within `largura`, `espaco` apart: the index of
// the first item of every row.
QList<int> inicioDasLinhas(const QList<int>& larguras, int espaco, int largura);
