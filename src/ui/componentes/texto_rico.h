#pragma once

#include "ui/componentes/tinta.h"
#include "ui/tema/paleta.h"

#include <QLabel>

class QTextDocument;

// A wrapping paragraph of marked text: backtick code spans and double-asterisk bold
// (marcacao.h), the code in the text colour whatever the paragraph's. It follows the theme; texts
// are not selectable. It lays out and draws the text itself, at the exact sizes asked for, halves
// included (texto_exato.h).
class TextoRico : public QLabel {
  Q_OBJECT

public:
  TextoRico(const QString& texto, qreal tamanho, Tinta tinta = Tinta(&Paleta::texto),
            qreal alturaLinha = 1.55, QWidget* pai = nullptr);

  const QString& texto() const { return _texto; }
  void setTexto(const QString& texto);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int largura) const override;

protected:
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void _montar();
  // Lays the document out for `largura` pixels of this widget; returns its height in them.
  qreal _dispor(qreal largura) const;

  QString _texto;
  qreal _tamanho;
  Tinta _tinta;
  qreal _alturaLinha;
  // Sizes whole at this multiple; the document is drawn scaled down by it.
  int _fator;
  QTextDocument* _documento;
};
