#pragma once

#include <QWidget>

#include <memory>

class Caixa;
class Chip;
class Cronometro;
class QHBoxLayout;
class Rotulo;
class TextoRico;
class TreinoController;
struct Sessao;

// The task at the top of the validator: chips for the language, the level, the category, the band
// and the review number, with the clock on their right while the exercise runs; the concept's
// title; the statement; and, once asked for, the hint in its box.
class Tarefa : public QWidget {
  Q_OBJECT

public:
  explicit Tarefa(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar(const Sessao& sessao);

  Chip* chipFaixa() const { return _faixa; }
  Chip* chipRevisao() const { return _revisao; }
  // The clock, or null while there is none.
  Cronometro* cronometro() const { return _cronometro; }
  TextoRico* enunciado() const { return _enunciado; }
  // The hint's box, hidden until the hint is asked for or the solution loaded.
  Caixa* caixaDica() const { return _caixaDica; }
  TextoRico* dica() const { return _dica; }

private:
  void _atualizarCronometro(const Sessao& sessao);

  TreinoController& _controlador;
  Chip* _linguagem;
  Chip* _nivel;
  Chip* _categoria;
  Chip* _faixa;
  Chip* _revisao;
  QHBoxLayout* _linhaChips;
  Cronometro* _cronometro = nullptr;
  Rotulo* _titulo;
  TextoRico* _enunciado;
  Caixa* _caixaDica;
  TextoRico* _dica;
};
