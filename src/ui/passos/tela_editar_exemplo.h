#pragma once

#include "editor/codigo_controller.h"

#include <QWidget>

class Botao;
class CodeEditor;
class Rotulo;
class ServicoDiagnosticos;

// "Editar e visualizar": a lesson's example in a code editor of its own, for the learner to change
// and to step through ("Passo a passo", F6 or F5, opens the step-by-step screen on what the editor
// holds). "Restaurar o exemplo" puts the lesson's text back. It is pushed on the screen stack;
// Escape twice (once to leave the editor) or the back button goes back to the lesson.
class TelaEditarExemplo : public QWidget {
  Q_OBJECT

public:
  TelaEditarExemplo(ServicoDiagnosticos& servico, QString licao, QString exemplo, QWidget* pai = nullptr);

  CodigoController& codigo() { return _codigo; }
  CodeEditor* editor() const { return _editor; }
  Botao* passoAPasso() const { return _passoAPasso; }
  Botao* restaurar() const { return _restaurar; }
  Rotulo* titulo() const { return _titulo; }

private:
  void _visualizar();

  ServicoDiagnosticos& _servico;
  const QString _licao;
  const QString _exemplo;
  CodigoController _codigo;
  Rotulo* _titulo;
  CodeEditor* _editor;
  Botao* _passoAPasso;
  Botao* _restaurar;
};

// Opens the screen on top of the screen stack that holds `lugar`; null when there is none.
TelaEditarExemplo* abrirEditarExemplo(QWidget* lugar, ServicoDiagnosticos& servico, QString licao,
                                      QString exemplo);
