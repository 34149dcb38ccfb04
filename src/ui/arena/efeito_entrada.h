#pragma once

#include <QGraphicsEffect>

// Draws a widget grown or shrunk about its centre and faded, for entrances: at progress t the
// opacity is t (kept within 0…1) and the scale `inicial` + (1 − `inicial`) × t.
class EfeitoEntrada : public QGraphicsEffect {
  Q_OBJECT

public:
  explicit EfeitoEntrada(qreal inicial, QObject* pai = nullptr);

  qreal progresso() const { return _progresso; }
  void setProgresso(qreal t);

protected:
  void draw(QPainter* p) override;

private:
  qreal _inicial;
  qreal _progresso = 0;
};
