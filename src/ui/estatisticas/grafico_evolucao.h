#pragma once

#include "estatisticas/por_dia.h"
#include "ui/estatisticas/grafico.h"

#include <vector>

// Recall over the last 90 days: per day, the share of the scored reviews of the 7 days ending on it
// that were recalled, as a line against the schedule's 90 %, over faint bars of their count. Days
// without such reviews leave a gap.
class GraficoEvolucao : public GraficoDeFatias {
  Q_OBJECT

public:
  explicit GraficoEvolucao(QWidget* pai = nullptr);

  void definir(std::vector<PontoEvolucao> pontos);

  int quantidade() const override { return static_cast<int>(_pontos.size()); }
  QString descricao(int i) const override;
  QSize sizeHint() const override { return {520, 250}; }
  QSize minimumSizeHint() const override { return {300, 210}; }

protected:
  void desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const override;

private:
  std::vector<PontoEvolucao> _pontos;
  qint64 _maximo = 0;
};
