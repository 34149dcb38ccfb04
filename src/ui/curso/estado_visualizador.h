#pragma once

#include "curso/roteiro.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <variant>

class Aleatorio;

// What the visualiser shows and how it plays: the seed and its script (or a fixed run of steps), the
// step shown, automatic play and its speed. The widgets draw from it and call its operations; it
// needs no window.
//
// A step change runs `aoPassar`; reaching the last step pauses and runs `aoTerminar`, each time it
// is reached anew. Automatic play moves one step per delay (3000 ms divided by the speed factor)
// through a one-shot timer owned here, so nothing fires once the object is gone.
class EstadoVisualizador : public QObject {
  Q_OBJECT

public:
  using Gerador = std::function<Roteiro(Aleatorio&)>;
  // A fixed run of steps, each made when it is shown (a recorded run of the learner's own code,
  // thousands of steps long): the text they point into, how many there are (at least one) and the
  // maker of step k.
  struct Sequencia {
    QString codigo;
    int total = 1;
    std::function<Passo(int)> passo;
  };
  // A lesson's generator, a new script per seed, or a fixed run.
  using Fonte = std::variant<Gerador, Sequencia>;

  struct Velocidade {
    double fator;
    QString rotulo;
  };
  // In cycling order: 1x, 2x, 0,5x.
  static const std::array<Velocidade, 3>& velocidades();
  static constexpr std::chrono::milliseconds atrasoBase{3000};

  // The script of seed 1 is generated here.
  EstadoVisualizador(Fonte fonte, std::function<void()> aoPassar, std::function<void()> aoTerminar,
                     QObject* pai = nullptr);

  int semente() const { return _semente; }
  // The script; for a fixed run, only its text.
  const Roteiro& roteiro() const { return _roteiro; }
  int passoAtual() const { return _passoAtual; }
  int totalPassos() const { return _total; }
  const Passo& passo() const { return _passo; }
  // A new seed gives new data: false for a fixed run.
  bool sorteavel() const { return static_cast<bool>(_gerador); }
  bool noInicio() const { return _passoAtual == 0; }
  bool noFim() const { return _passoAtual == totalPassos() - 1; }
  bool tocando() const { return _tocando; }
  // Index into velocidades().
  int velocidade() const { return _velocidade; }
  // The delay between automatic steps at the current speed.
  std::chrono::milliseconds atraso() const;
  // The pending automatic step: its timer, inactive while nothing is scheduled.
  const QTimer& agendamento() const { return _timer; }

  // Shows step k; nothing happens outside the script or on the step already shown.
  void irPara(int k);
  // Pauses, then moves one step (d is 1 or -1).
  void passoManual(int d);
  void pausar();
  // From the last step it starts over; then moves one step at once and goes on by itself.
  void tocar();
  void alternar();
  // Pauses and goes back to the first step.
  void recomecar();
  // Pauses and goes to the last step.
  void irAoFim();
  // The slider: pauses and goes to the nearest whole step.
  void deslizar(double posicao);
  // Next speed of the table, wrapping around; a pending step keeps its delay.
  void trocarVelocidade();
  // Pauses and replaces the script by the one of the next seed, from its first step; nothing for a
  // fixed run.
  void sortear();

Q_SIGNALS:
  // Emitted once after every operation that changed something, before the callbacks run.
  void mudou();

private:
  // What an operation did, for the one notification and the callbacks at its end.
  struct Efeito {
    bool mudou = false;
    bool passou = false;
    bool terminou = false;
    Efeito& operator|=(const Efeito& o);
  };

  Efeito _mover(int k);
  // Makes the step shown, _passoAtual, into _passo.
  void _fazerPasso();
  // Pauses, then shows step k.
  void _pararEIr(int k);
  bool _parar();
  void _agendar();
  void _disparar();
  // Notifies and runs the callbacks; touches nothing of this object after notifying, since a
  // listener or a callback may delete it.
  void _concluir(const Efeito& efeito);

  Gerador _gerador;
  std::function<Passo(int)> _fazer;
  std::function<void()> _aoPassar;
  std::function<void()> _aoTerminar;
  int _semente = 1;
  Roteiro _roteiro;
  int _total = 0;
  int _passoAtual = 0;
  Passo _passo;
  bool _tocando = false;
  int _velocidade = 0;
  QTimer _timer;
};
