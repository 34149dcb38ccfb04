#pragma once

#include <QWidget>

class Rotulo;
struct Estatisticas;

// The summary row: reviews today, reviews in the last 7 days, days in a row with reviews, and the
// knowledge estimate with a line saying what it is. Four cards of equal width.
class ResumoEstatisticas : public QWidget {
  Q_OBJECT

public:
  explicit ResumoEstatisticas(QWidget* pai = nullptr);

  void atualizar(const Estatisticas& e);

  Rotulo* hoje() const { return _hoje; }
  Rotulo* semana() const { return _semana; }
  Rotulo* diasSeguidos() const { return _diasSeguidos; }
  Rotulo* conhecimento() const { return _conhecimento; }

private:
  Rotulo* _hoje;
  Rotulo* _semana;
  Rotulo* _diasSeguidos;
  Rotulo* _conhecimento;
};
