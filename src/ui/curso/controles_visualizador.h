#pragma once

#include <QWidget>

class Botao;
class BotaoIcone;
class Deslizador;
class EstadoVisualizador;

// The visualiser's bottom bar: "Recomeçar", previous step, play/pause, next step, the step slider,
// the speed and "🎲 Novos dados" (where there are new data to draw). Its buttons never take the focus from a
// click, so the keys keep going to the visualiser.
class ControlesVisualizador : public QWidget {
  Q_OBJECT

public:
  ControlesVisualizador(EstadoVisualizador& estado, QWidget* pai = nullptr);

  void atualizar();

  BotaoIcone* recomecar() const { return _recomecar; }
  BotaoIcone* anterior() const { return _anterior; }
  BotaoIcone* tocar() const { return _tocar; }
  BotaoIcone* proximo() const { return _proximo; }
  Deslizador* deslizador() const { return _deslizador; }
  Botao* velocidade() const { return _velocidade; }
  Botao* novosDados() const { return _novosDados; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  EstadoVisualizador& _estado;
  BotaoIcone* _recomecar;
  BotaoIcone* _anterior;
  BotaoIcone* _tocar;
  BotaoIcone* _proximo;
  Deslizador* _deslizador;
  Botao* _velocidade;
  Botao* _novosDados;
};
