#pragma once

#include "ui/curso/disposicao_por_largura.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The visualiser's console: "CONSOLE" over a box on `terminalFundo` with the lines printed so far,
// the newest standing out, or "(nada impresso ainda)" before the first. Never lower than two lines;
// its height follows its lines at its width, for a scroll area around it.
class VistaConsole : public QWidget {
  Q_OBJECT

public:
  explicit VistaConsole(QWidget* pai = nullptr);
  ~VistaConsole() override;

  void mostrar(const QStringList& linhas);
  // The lines as shown: "(nada impresso ainda)" alone when nothing was printed.
  QStringList linhas() const;
  // The height with room for two lines, below which it never goes.
  static int alturaMinima();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  struct Disposicao;
  Disposicao _dispor(int largura) const;
  const Disposicao& _disposicao();

  QStringList _impressas;
  DisposicaoPorLargura<Disposicao> _cache;
};
