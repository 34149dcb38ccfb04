#pragma once

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;
class Rotulo;

// A panel of the screens: a frame with corner radius 12 on `superficie` with a `borda` border; a
// header strip with the title in capitals (11 points, semi-bold, spaced, secondary colour) and
// whatever the owner puts on its right; a bottom border under the header; the body fills the rest.
class Painel : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal raio = 12;

  explicit Painel(const QString& titulo, QWidget* pai = nullptr);

  // Widgets added here sit on the right end of the header, in order.
  QHBoxLayout* final() const { return _final; }
  // The body's column, without margins.
  QVBoxLayout* corpo() const { return _corpo; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  QWidget* _cabecalho;
  QHBoxLayout* _final;
  QVBoxLayout* _corpo;
};
