#pragma once

#include <QWidget>

#include <array>

class BotaoConfirmar;
class BotaoFantasma;
class Medidor;
class Rotulo;
class SeletorNivel;
class TreinoController;

// The header of the training screen, a wrapping row of four groups: the back button with the title
// and its subtitle; the counters (due reviews and one per band); the level selector; the sound
// switch, the simulated clock, "Avançar 1 dia", "Zerar progresso" and the way to the statistics.
class Cabecalho : public QWidget {
  Q_OBJECT

public:
  explicit Cabecalho(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();

  Medidor* pendentes() const { return _pendentes; }
  Medidor* faixa(int i) const { return _faixas.at(i); }
  SeletorNivel* seletor() const { return _seletor; }
  BotaoFantasma* som() const { return _som; }
  Rotulo* relogio() const { return _relogio; }
  BotaoFantasma* avancar() const { return _avancar; }
  BotaoConfirmar* zerar() const { return _zerar; }
  BotaoFantasma* estatisticas() const { return _estatisticas; }

private:
  QWidget* _titulo();
  QWidget* _contadores();
  QWidget* _controles();

  TreinoController& _controlador;
  Medidor* _pendentes = nullptr;
  std::array<Medidor*, 4> _faixas{};
  SeletorNivel* _seletor = nullptr;
  BotaoFantasma* _som = nullptr;
  Rotulo* _relogio = nullptr;
  BotaoFantasma* _avancar = nullptr;
  BotaoConfirmar* _zerar = nullptr;
  BotaoFantasma* _estatisticas = nullptr;
};
