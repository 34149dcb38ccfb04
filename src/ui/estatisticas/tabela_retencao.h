#pragma once

#include "estatisticas/por_dia.h"

#include <QWidget>

#include <array>

class Rotulo;

// The retention table: per period (today, yesterday, 7, 30 and 365 days), the scored reviews and
// the shares recalled and solved at the first try, with what they count in a line below.
class TabelaRetencao : public QWidget {
  Q_OBJECT

public:
  explicit TabelaRetencao(QWidget* pai = nullptr);

  void atualizar(const std::array<Periodo, 5>& periodos);
  // The cell of period `linha` (0 is today) and column `coluna` (reviews, recalled, first try).
  Rotulo* celula(int linha, int coluna) const;

private:
  std::array<std::array<Rotulo*, 3>, 5> _celulas{};
};
