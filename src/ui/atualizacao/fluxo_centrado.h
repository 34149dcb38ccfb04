#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in a row, centred, moving to a new centred row whenever the width runs out.
// An item with height-for-width (a word-wrapping label) wider than a whole row wraps inside it.
class FluxoCentrado : public QLayout {
public:
  explicit FluxoCentrado(QWidget* pai = nullptr, int espaco = 0);
  ~FluxoCentrado() override;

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
};
