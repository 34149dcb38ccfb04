#pragma once

#include <QWidget>

class GraficoCalibracao;
class QStackedLayout;
class Rotulo;
struct Calibracao;

// Whether the schedule's promise holds: the calibration chart with the two losses, each explained
// in one sentence, or "poucos dados ainda" below 30 scored reviews.
class PainelCalibracao : public QWidget {
  Q_OBJECT

public:
  explicit PainelCalibracao(QWidget* pai = nullptr);

  void atualizar(const Calibracao& c);

  GraficoCalibracao* grafico() const { return _grafico; }
  // The chart's place holder while there are too few reviews; hidden otherwise.
  QWidget* poucosDados() const { return _poucosDados; }
  Rotulo* perda() const { return _perda; }
  Rotulo* perdaBase() const { return _perdaBase; }

private:
  QStackedLayout* _paginas;
  GraficoCalibracao* _grafico;
  QWidget* _poucosDados;
  Rotulo* _faltam;
  QWidget* _perdas;
  Rotulo* _perda;
  Rotulo* _perdaBase;
  Rotulo* _rmse;
};
