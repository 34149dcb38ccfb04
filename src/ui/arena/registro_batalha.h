#pragma once

#include "ui/arena/reproducao.h"

#include <QPlainTextEdit>

#include <vector>

// The battle log: one monospace line per entry on the terminal background, each in its own
// colour, the newest at the bottom; it follows its end as lines arrive. Lines that are too long
// for the panel wrap. The text can be selected and copied.
class RegistroBatalha : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit RegistroBatalha(QWidget* pai = nullptr);

  // Shows the log of `cena`, adding only the lines that are new since the last call.
  void definir(const Cena& cena);
  // The lines shown, in order.
  QStringList linhas() const;
  // The colour line i is shown in.
  QColor corDa(int i) const;

protected:
  void changeEvent(QEvent* e) override;

private:
  void _acrescentar(const LinhaRegistro& linha);
  void _aplicarTema();

  std::vector<LinhaRegistro> _mostradas;
  qint64 _limpezas = -1;
};
