#pragma once

#include "ui/componentes/tinta.h"
#include "ui/tema/paleta.h"

#include <QLabel>

// A wrapping paragraph of marked text: backtick code spans and double-asterisk bold
// (marcacao.h). It follows the theme; texts are not selectable.
class TextoRico : public QLabel {
  Q_OBJECT

public:
  TextoRico(const QString& texto, qreal tamanho, Tinta tinta = Tinta(&Paleta::texto),
            qreal alturaLinha = 1.55, QWidget* pai = nullptr);

  const QString& texto() const { return _texto; }
  void setTexto(const QString& texto);

protected:
  void changeEvent(QEvent* e) override;

private:
  void _montar();

  QString _texto;
  qreal _tamanho;
  Tinta _tinta;
  qreal _alturaLinha;
};
