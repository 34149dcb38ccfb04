#pragma once

#include "ui/componentes/tinta.h"

#include <QWidget>

#include <optional>
#include <vector>

// One counted thing of a Medidor: an optional 8-point dot, a label (may be empty) and the number.
struct ParteMedidor {
  QString rotulo;
  qint64 numero = 0;
  std::optional<Tinta> ponto;
};

// A counter pill on `superficie` with a `borda` border: per part an optional 8-point dot, the
// label, then the number in monospace semi-bold. Several parts side by side make a compact chip.
class Medidor : public QWidget {
  Q_OBJECT

public:
  Medidor(const QString& rotulo, qint64 numero, std::optional<Tinta> ponto = std::nullopt,
          QWidget* pai = nullptr);
  explicit Medidor(std::vector<ParteMedidor> partes, QWidget* pai = nullptr);

  qint64 numero(std::size_t parte = 0) const { return _partes.at(parte).numero; }
  void setNumero(qint64 numero, std::size_t parte = 0);
  // The start page's chip: filled with `superficieAlt`, no border, the label in `texto`.
  void setPreenchido();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  struct Lugar;
  // Where each part's label and number go, from the pill's left edge; and the pill's width.
  std::vector<Lugar> _medir(int* largura = nullptr) const;

  std::vector<ParteMedidor> _partes;
  bool _preenchido = false;
};
