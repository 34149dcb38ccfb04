#pragma once

#include <QStringList>
#include <QWidget>

// The boot log: the script lines printed so far ("PRONTO." in white, the rest in phosphor green),
// the blinking block cursor, and the progress bar at the bottom.
class VisaoBoot : public QWidget {
public:
  explicit VisaoBoot(QWidget* pai = nullptr);

  void mostrar(const QStringList& linhas, qsizetype total, bool cursor);

  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QStringList _linhas;
  qsizetype _total = 0;
  bool _cursor = true;
};
