#pragma once

#include "domain/modelo.h"
#include "ui/componentes/tinta.h"

#include <QWidget>

// The small marks of the editor panel's header.

// A 7-point dot and a text in the given colour, 12 points, semi-bold: "2 erros".
class Contagem : public QWidget {
  Q_OBJECT

public:
  Contagem(Tinta tinta, QWidget* pai = nullptr);

  const QString& texto() const { return _texto; }
  void setTexto(const QString& texto);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  Tinta _tinta;
  QString _texto;
};

// The language badge: "JS" on the JavaScript yellow or "TS" on the TypeScript blue.
class IconeLinguagem : public QWidget {
  Q_OBJECT

public:
  explicit IconeLinguagem(QWidget* pai = nullptr);

  Linguagem linguagem() const { return _linguagem; }
  void setLinguagem(Linguagem linguagem);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  Linguagem _linguagem = Linguagem::js;
};
