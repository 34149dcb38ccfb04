#pragma once

#include <QWidget>

class CodigoController;
class QLabel;

// The bar under the editor: error and warning counts, caret position and selection size,
// indentation, encoding, language, and the list of shortcuts in a tooltip. It follows the
// controller it is given.
class BarraStatus : public QWidget {
  Q_OBJECT

public:
  explicit BarraStatus(CodigoController& controlador, QWidget* pai = nullptr);

protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void _atualizar();

  CodigoController& _controlador;
  QLabel* _contagem;
  QLabel* _posicao;
  QLabel* _linguagem;
  QLabel* _atalhos;
};
