#pragma once

#include "estatisticas/por_dia.h"
#include "ui/estatisticas/grafico.h"

#include <vector>

// A year of days, one square each, a column per week from Sunday down to Saturday, coloured by the
// day's reviews (none, then four shades up to the year's busiest day). Left and Right move a week,
// Up and Down a day.
class CalendarioAnual : public Grafico {
  Q_OBJECT

public:
  explicit CalendarioAnual(QWidget* pai = nullptr);

  void definir(std::vector<DiaDeRevisoes> dias);

  int quantidade() const override { return static_cast<int>(_dias.size()); }
  QString descricao(int i) const override;
  // The shade of a day, 0 (none) to 4.
  int nivel(int i) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const override;
  int indiceEm(const QPointF& ponto, const QRectF& area) const override;
  std::optional<int> aposTecla(int tecla, int atual) const override;

private:
  struct Grade {
    QPointF origem;
    qreal passo = 0;
    qreal lado = 0;
  };
  Grade _grade(const QRectF& area) const;
  // The week column and the weekday row of day `i`.
  int _coluna(int i) const;
  int _linha(int i) const;
  int _semanas() const;

  std::vector<DiaDeRevisoes> _dias;
  qint64 _maximo = 0;
};
