#pragma once

#include <QWidget>

#include <optional>
#include <vector>

class Caminho;
class Contadores;
class EstadoAtualizacao;
class EstrelasArena;
class Girador;
class PassoTrilha;
class ProgressoCurso;
class QStackedLayout;
class TreinoController;
class VisaoRecuperacao;

// The start page, first and bottom-most screen of the application: the update notice, the header,
// the three cards that lead to the course, the training and the arena with the learner's progress
// in each, the course's lesson path and the version footer, in one centred scrolling column. While
// the controller starts up it shows only a progress indicator, and only the start-up error (with
// the ways forward when the store file is the problem) when the start-up failed. It follows every
// change of the controller, so coming back from a screen opened here shows what changed there.
// Where the column is narrow the three cards stack instead of standing in a row.
class InicioPage : public QWidget {
  Q_OBJECT

public:
  static constexpr int larguraMaxima = 1360;
  // The three cards stand in a row from this width of the column; below it they stack.
  static constexpr int larguraEmFila = 900;

  InicioPage(TreinoController& controlador, EstadoAtualizacao& atualizacao, QWidget* pai = nullptr);

  Girador* carregando() const { return _carregando; }
  VisaoRecuperacao* erro() const { return _erro; }
  // The column shown once the controller has started; built after the first frame, or when the
  // start-up ends, whichever comes first. Null before.
  QWidget* conteudo() const { return _conteudo; }
  Caminho* curso() const { return _curso; }
  Caminho* treino() const { return _treino; }
  Caminho* arena() const { return _arena; }
  ProgressoCurso* progressoCurso() const { return _progressoCurso; }
  Contadores* contadores() const { return _contadores; }
  EstrelasArena* estrelas() const { return _estrelas; }
  const std::vector<PassoTrilha*>& passos() const { return _passos; }

protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  void _montarSeFalta();
  QWidget* _montarConteudo();
  QWidget* _cabecalho();
  QWidget* _caminhos();
  QWidget* _trilha();
  void _atualizar();
  void _abrirCurso(std::optional<QString> licao);

  TreinoController& _controlador;
  EstadoAtualizacao& _atualizacao;
  QStackedLayout* _estados;
  Girador* _carregando;
  VisaoRecuperacao* _erro;
  QWidget* _conteudo = nullptr;
  bool _montagemPedida = false;
  bool _jaMostrada = false;
  Caminho* _curso = nullptr;
  Caminho* _treino = nullptr;
  Caminho* _arena = nullptr;
  ProgressoCurso* _progressoCurso = nullptr;
  Contadores* _contadores = nullptr;
  EstrelasArena* _estrelas = nullptr;
  std::vector<PassoTrilha*> _passos;
};
