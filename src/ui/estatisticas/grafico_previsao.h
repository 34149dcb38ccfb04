#pragma once

#include "estatisticas/conceitos.h"
#include "ui/estatisticas/grafico.h"

#include <QDate>

#include <array>

// The coming load: one bar per day of the next 30, the concepts falling due that day; today's bar
// holds the overdue ones too and stands out.
class GraficoPrevisao : public GraficoDeFatias {
  Q_OBJECT

public:
  explicit GraficoPrevisao(QWidget* pai = nullptr);

  void definir(const std::array<qint64, diasDaPrevisao>& previsao, const QDate& hoje);

  int quantidade() const override { return diasDaPrevisao; }
  QString descricao(int i) const override;
  QSize sizeHint() const override { return {520, 250}; }
  QSize minimumSizeHint() const override { return {300, 210}; }

protected:
  void desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const override;

private:
  std::array<qint64, diasDaPrevisao> _previsao{};
  QDate _hoje;
  qint64 _maximo = 0;
};
