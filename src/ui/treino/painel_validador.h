#pragma once

#include "domain/modelo.h"
#include "ui/componentes/painel.h"

#include <memory>
#include <vector>

class LinhaTeste;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class Resultado;
class Rotulo;
class Tarefa;
class Terminal;
class TreinoController;
struct Sessao;

// The "Validador" panel: without an exercise, "Tudo revisado" and when the next review is due;
// with one, the count of passed tests in the header, the task and the tests in a scrolling list,
// the terminal under it and, once the exercise is closed, the result. In a short panel the
// terminal gives up height before the list does, and after a validation the list scrolls to the
// tests, so their outcome is in view.
class PainelValidador : public Painel {
  Q_OBJECT

public:
  // The height the list of the task and the tests keeps however short the panel gets.
  static constexpr int alturaMinimaLista = 96;
  // The height the list keeps before the terminal gives up any: about three tests.
  static constexpr int alturaDesejadaLista = 230;

  explicit PainelValidador(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();

  Rotulo* contagem() const { return _contagem; }
  QWidget* vazio() const { return _vazio; }
  Rotulo* proximaRevisao() const { return _proximaRevisao; }
  Tarefa* tarefa() const { return _tarefa; }
  const std::vector<LinhaTeste*>& linhas() const { return _linhas; }
  Terminal* terminal() const { return _terminal; }
  Resultado* resultado() const { return _resultado; }
  QScrollArea* lista() const { return _lista; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _montarVazio();
  QWidget* _montarExercicio();
  void _atualizarVazio();
  void _atualizarExercicio(const std::shared_ptr<const Sessao>& sessao);
  void _dimensionarTerminal();
  void _rolarParaOsTestes();

  TreinoController& _controlador;
  Rotulo* _contagem;
  QStackedLayout* _telas;
  QWidget* _vazio = nullptr;
  Rotulo* _proximaRevisao = nullptr;
  QScrollArea* _moldura = nullptr;
  QScrollArea* _lista = nullptr;
  QWidget* _exercicio = nullptr;
  Tarefa* _tarefa = nullptr;
  QVBoxLayout* _colunaLista = nullptr;
  std::vector<LinhaTeste*> _linhas;
  Terminal* _terminal = nullptr;
  Resultado* _resultado = nullptr;
  // The session shown last (held, so that a new one never takes its address) and whether a run was
  // going on then.
  std::shared_ptr<const Sessao> _sessaoMostrada;
  bool _estavaOcupado = false;
  std::vector<EstadoTeste> _estadosMostrados;
  // The list was scrolled to the tests after a validation, and the learner has not scrolled since.
  bool _nosTestes = false;
};
