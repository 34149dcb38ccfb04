#pragma once

#include <QWidget>

#include <vector>

class BarraProgresso;
class Rotulo;
class TreinoController;

// The progress blocks inside the start page's cards. Each reads the controller when told to.

// The course: "C de 10 lições concluídas" above a thin bar of C ÷ 10.
class ProgressoCurso : public QWidget {
  Q_OBJECT

public:
  explicit ProgressoCurso(QWidget* pai = nullptr);

  void atualizar(const TreinoController& controlador);
  Rotulo* resumo() const { return _resumo; }
  BarraProgresso* barra() const { return _barra; }

private:
  Rotulo* _resumo;
  BarraProgresso* _barra;
};

// The arena: one star per phase in catalogue order, filled in `aviso` once won, outlined in
// `textoSuave` before; where the card is narrow they wrap into rows of even length, so no star
// stands alone on a row.
class EstrelasArena : public QWidget {
  Q_OBJECT

public:
  static constexpr int tamanho = 22;

  explicit EstrelasArena(QWidget* pai = nullptr);

  // How many of `quantas` stars go on a row `largura` wide.
  static int porLinha(int quantas, int largura);

  void atualizar(const TreinoController& controlador);
  // Per phase, whether it is won.
  const std::vector<bool>& vencidas() const { return _vencidas; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;

protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  int _porLinha(int largura) const;

  std::vector<bool> _vencidas;
};
