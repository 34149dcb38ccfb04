#pragma once

#include "ui/componentes/tinta.h"

#include <QWidget>

#include <optional>

// A counter pill on `superficie` with a `borda` border: an optional 8-point dot, the label, then
// the number in monospace semi-bold.
class Medidor : public QWidget {
  Q_OBJECT

public:
  Medidor(const QString& rotulo, qint64 numero, std::optional<Tinta> ponto = std::nullopt,
          QWidget* pai = nullptr);

  qint64 numero() const { return _numero; }
  void setNumero(qint64 numero);
  // The start page's chip: filled with `superficieAlt`, no border, the label in `texto`.
  void setPreenchido();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  struct Medidas;
  Medidas _medir() const;

  QString _rotulo;
  qint64 _numero;
  std::optional<Tinta> _ponto;
  bool _preenchido = false;
};
