#pragma once

#include <QWidget>

class BotaoRotulado;
class Chip;
class EstadoArena;
class QGridLayout;
class RegistroBatalha;
class Rotulo;
class TextoRico;

// The mission of the open phase: its name and topic, story, objective, commands and the hint
// (behind "💡 Ver dica" until asked for), scrolling above the battle log.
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

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  QWidget* _montarMissao();
  QWidget* _montarRegistro();
  void _montarComandos();

  EstadoArena& _estado;
  qsizetype _faseMostrada = -1;
  Rotulo* _nome = nullptr;
  Chip* _assunto = nullptr;
  TextoRico* _historia = nullptr;
  TextoRico* _objetivo = nullptr;
  QGridLayout* _comandos = nullptr;
  BotaoRotulado* _verDica = nullptr;
  TextoRico* _dica = nullptr;
  RegistroBatalha* _registro = nullptr;
};
