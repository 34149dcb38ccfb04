#pragma once

#include "estatisticas/calibracao.h"
#include "ui/estatisticas/grafico.h"

// Predicted against measured recall, per band of prediction: a point at the band's mean prediction
// and its measured recall, with the measure's 95 % interval as a vertical bar and the band's count
// beside it, over the diagonal where the two would agree.
class GraficoCalibracao : public Grafico {
  Q_OBJECT

public:
  explicit GraficoCalibracao(QWidget* pai = nullptr);

  void definir(const Calibracao& calibracao);

  int quantidade() const override { return static_cast<int>(_calibracao.faixas.size()); }
  QString descricao(int i) const override;
  QSize sizeHint() const override { return {520, 320}; }
  QSize minimumSizeHint() const override { return {280, 260}; }
  bool hasHeightForWidth() const override { return false; }

protected:
  void desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const override;
  int indiceEm(const QPointF& ponto, const QRectF& area) const override;

private:
  QRectF _plano(const QRectF& area) const;

  Calibracao _calibracao;
};
