#pragma once

#include "domain/modelo.h"

#include <QList>
#include <QWidget>

class CodigoController;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The diagnostics of a CodigoController as a clickable list under the editor; a click puts
// the caret on the diagnostic and gives the editor the focus. With no diagnostics it shows the
// notice it was given (such as the diagnostics service being unavailable), or nothing at all.
class PainelProblemas : public QWidget {
  Q_OBJECT

public:
  explicit PainelProblemas(CodigoController& controlador, const QString& indisponivel = QString(),
                           QWidget* pai = nullptr);

  void setIndisponivel(const QString& indisponivel);

protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void _atualizar();
  void _reconstruir();

  CodigoController& _controlador;
  QString _indisponivel;
  QList<Diagnostico> _mostrados;
  QLabel* _aviso;
  QScrollArea* _rolagem;
  QWidget* _lista;
  QVBoxLayout* _linhas;
};
