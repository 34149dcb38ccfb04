#pragma once

#include <QWidget>

class BotaoConfirmar;
class BotaoFantasma;
class Contadores;
class Fluxo;
class Medidor;
class Rotulo;
class SeletorNivel;
class TreinoController;

// The header of the training screen, a wrapping row of four groups: the back button with the title
// and its subtitle; the counters (due reviews and one per band); the level selector; the sound
// switch, the simulated clock, "Avançar 1 dia" and "Zerar progresso". Where the four groups would
// take more than two rows, the header is compact: the counters become one chip, the due reviews
// and a coloured dot and number per band, which names them in its tooltip; the subtitle moves into
// the title's tooltip and the groups stand closer.
class Cabecalho : public QWidget {
  Q_OBJECT

public:
  explicit Cabecalho(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();

  bool compacto() const { return _compacto; }

  Contadores* contadores() const { return _contadores; }
  Medidor* pendentes() const;
  Medidor* faixa(int i) const;
  SeletorNivel* seletor() const { return _seletor; }
  BotaoFantasma* som() const { return _som; }
  Rotulo* relogio() const { return _relogio; }
  BotaoFantasma* avancar() const { return _avancar; }
  BotaoConfirmar* zerar() const { return _zerar; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _titulo();
  QWidget* _controles();
  void _compactar(bool compacto);

  TreinoController& _controlador;
  QWidget* _grupoTitulo = nullptr;
  QWidget* _grupoControles = nullptr;
  Rotulo* _nome = nullptr;
  Rotulo* _subtitulo = nullptr;
  Contadores* _contadores = nullptr;
  Fluxo* _fluxo = nullptr;
  bool _compacto = false;
  SeletorNivel* _seletor = nullptr;
  BotaoFantasma* _som = nullptr;
  Rotulo* _relogio = nullptr;
  BotaoFantasma* _avancar = nullptr;
  BotaoConfirmar* _zerar = nullptr;
};
