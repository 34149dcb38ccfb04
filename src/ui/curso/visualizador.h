#pragma once

#include "ui/curso/estado_visualizador.h"

#include <QWidget>

class ControlesVisualizador;
class QHBoxLayout;
class QVBoxLayout;
class Narracao;
class QScrollArea;
class VistaCodigo;
class VistaConsole;
class VistaPaineis;

// A lesson's animated example: replays the script of its generator like a debugger, with the
// narration on top, the source beside the memory, array and stack panels over the console, and the
// controls below. A click anywhere inside it gives it the keyboard: Space plays or pauses, the
// arrows step, Home and End go to the first and the last step, wherever the focus is inside it.
// Hidden under another screen it pauses. It replays a lesson's scripts, or a fixed run of steps (the
// learner's own program, recorded), which has no "Novos dados".
//
// It is at most `altura` high and fits the height it is given (ajustarAltura); the code takes the
// width its widest line needs, as far as the panels keep `larguraMinimaPaineis`. The
// code, the panels and the console each scroll inside; the console keeps to the bottom of the
// panels' column, its newest line in view.
class Visualizador : public QWidget {
  Q_OBJECT

public:
  static constexpr int altura = 600;
  static constexpr int alturaMinima = 400;
  static constexpr int larguraMinimaPaineis = 300;

  Visualizador(EstadoVisualizador::Fonte fonte, std::function<void()> aoPassar,
               std::function<void()> aoTerminar, QWidget* pai = nullptr);

  // Fits it into `disponivel` pixels of height, between alturaMinima and altura.
  void ajustarAltura(int disponivel);

  EstadoVisualizador& estado() { return _estado; }
  Narracao* narracao() const { return _narracao; }
  VistaCodigo* codigo() const { return _codigo; }
  QScrollArea* areaCodigo() const { return _areaCodigo; }
  VistaPaineis* paineis() const { return _paineis; }
  QScrollArea* areaPaineis() const { return _areaPaineis; }
  VistaConsole* console() const { return _console; }
  QScrollArea* areaConsole() const { return _areaConsole; }
  ControlesVisualizador* controles() const { return _controles; }

Q_SIGNALS:
  // The keyboard came inside it: the page brings all of it into view, not just the focused part.
  void focoRecebido();

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void _mostrar();
  bool _teclas(const QKeyEvent& e);
  void _dividir();

  QHBoxLayout* _meio = nullptr;
  QVBoxLayout* _direita = nullptr;
  EstadoVisualizador _estado;
  Narracao* _narracao;
  QScrollArea* _areaCodigo;
  VistaCodigo* _codigo;
  QScrollArea* _areaPaineis;
  VistaPaineis* _paineis;
  QScrollArea* _areaConsole;
  VistaConsole* _console;
  ControlesVisualizador* _controles;
};
