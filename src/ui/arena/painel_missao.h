#pragma once

#include <QWidget>

class BotaoRotulado;
class Chip;
class EstadoArena;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;
class RegistroBatalha;
class Rotulo;
class TextoRico;

// The mission of the open phase: its name and topic, story, objective, commands and the hint,
// scrolling above the battle log. "💡 Ver dica" stays in view under the scrolling part until the
// hint is asked for; the hint then closes the scrolling part, brought into view. The log takes its
// share only once it has lines; empty, it keeps just its heading. On a narrow panel each command
// stands over its description.
class PainelMissao : public QWidget {
  Q_OBJECT

public:
  explicit PainelMissao(EstadoArena& estado, QWidget* pai = nullptr);

  void atualizar();

  Rotulo* nome() const { return _nome; }
  Chip* assunto() const { return _assunto; }
  TextoRico* historia() const { return _historia; }
  TextoRico* objetivo() const { return _objetivo; }
  // The commands as (what to write, what it does), in order.
  QList<QPair<QString, QString>> comandos() const;
  BotaoRotulado* verDica() const { return _verDica; }
  TextoRico* dica() const { return _dica; }
  RegistroBatalha* registro() const { return _registro; }
  QScrollArea* rolagem() const { return _rolagem; }

  // Below this width the commands stand over their descriptions.
  static constexpr int larguraComandosEmPe = 400;
  // Below this height, or with the commands standing, the parts stand closer together.
  static constexpr int alturaFolgada = 420;

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _montarMissao();
  QWidget* _montarRegistro();
  void _montarComandos();
  void _ajustarAltura();

  EstadoArena& _estado;
  qsizetype _faseMostrada = -1;
  bool _comandosEmPe = false;
  bool _dicaAberta = false;
  QVBoxLayout* _coluna = nullptr;
  QVBoxLayout* _colunaMissao = nullptr;
  QScrollArea* _rolagem = nullptr;
  QWidget* _caixaRegistro = nullptr;
  QWidget* _rodapeDica = nullptr;
  Rotulo* _nome = nullptr;
  Chip* _assunto = nullptr;
  TextoRico* _historia = nullptr;
  TextoRico* _objetivo = nullptr;
  QGridLayout* _comandos = nullptr;
  BotaoRotulado* _verDica = nullptr;
  TextoRico* _dica = nullptr;
  RegistroBatalha* _registro = nullptr;
};
