#pragma once

#include "ui/componentes/tinta.h"

#include <QLabel>

// A plain-text label in a colour of the palette, kept when the theme changes. Its text is never
// read as markup. It wraps when asked (asking for the width of its text on one line and wrapping
// only when given less); `setElidir` keeps it on one line cut with an ellipsis. A font size with a
// half is drawn exactly (texto_exato.h), unless the text is selectable, which Qt draws itself.
class Rotulo : public QLabel {
  Q_OBJECT

public:
  Rotulo(const QString& texto, const QFont& fonte, Tinta tinta, QWidget* pai = nullptr);

  void setTinta(Tinta tinta);
  void setElidir(bool elidir);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int largura) const override;

protected:
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void _aplicarCor();
  // Drawn and measured here rather than by QLabel.
  bool _exato() const;
  int _flags() const;
  // Room around the text: the contents margins and the label's margin.
  QMargins _recuo() const;

  Tinta _tinta;
  bool _elidir = false;
};

// Letter spacing in logical pixels, as the small capitalised headings use.
QFont comEspacamento(QFont fonte, qreal espacamento);
