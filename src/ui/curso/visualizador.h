#pragma once

#include "ui/curso/estado_visualizador.h"

#include <QWidget>

class ControlesVisualizador;
class Narracao;
class QScrollArea;
class VistaCodigo;
class VistaPaineis;

// A lesson's animated example: replays the script of its generator like a debugger, with the
// narration on top, the source beside the memory, array, stack and console panels, and the
// controls below. A click anywhere inside it gives it the keyboard: Space plays or pauses, the
// arrows step. Hidden under another screen it pauses.
class Visualizador : public QWidget {
  Q_OBJECT

public:
  static constexpr int altura = 600;

  Visualizador(EstadoVisualizador::Gerador gerador, std::function<void()> aoPassar,
               std::function<void()> aoTerminar, QWidget* pai = nullptr);

  EstadoVisualizador& estado() { return _estado; }
  Narracao* narracao() const { return _narracao; }
  VistaCodigo* codigo() const { return _codigo; }
  VistaPaineis* paineis() const { return _paineis; }
  ControlesVisualizador* controles() const { return _controles; }

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void _mostrar();
  bool _teclas(const QKeyEvent& e);

  EstadoVisualizador _estado;
  Narracao* _narracao;
  QScrollArea* _areaCodigo;
  VistaCodigo* _codigo;
  QScrollArea* _areaPaineis;
  VistaPaineis* _paineis;
  ControlesVisualizador* _controles;
  qsizetype _linhasImpressas = 0;
};
