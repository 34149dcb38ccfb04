#pragma once

#include <QWidget>

class EstadoAtualizacao;
class QLabel;
class QPushButton;

// One centred line at the bottom of the start page: the running version, the state of the last
// update check, and a button that checks again.
class RodapeVersao : public QWidget {
  Q_OBJECT

public:
  explicit RodapeVersao(EstadoAtualizacao& estado, QWidget* pai = nullptr);

protected:
  void changeEvent(QEvent* evento) override;

private:
  void _atualizar();
  void _estilizar();

  EstadoAtualizacao& _estado;
  QLabel* _versao;
  QLabel* _status;
  QPushButton* _verificar;
};
