/*
 * Keeps the playback state of a script or of a fixed run and moves through it by hand or by timer.
 * Operations first change the state through _mover and _parar, gathering what happened in an
 * Efeito, and hand that to _concluir as their last act. That order matters because a listener may
 * destroy the object during the notification. The timer is one-shot, so automatic play goes on
 * only while _disparar schedules the next step.
 */
#include "ui/curso/estado_visualizador.h"

#include "domain/aleatorio.h"

#include <algorithm>
#include <cmath>

namespace {

Roteiro gerar(const EstadoVisualizador::Gerador& gerador, int semente) {
  // The random source is built anew from the seed, so no state carries over from an earlier draw.
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return gerador(fonte);
}

} // namespace

const std::array<EstadoVisualizador::Velocidade, 3>& EstadoVisualizador::velocidades() {
  static const std::array<Velocidade, 3> tabela{Velocidade{1.0, QStringLiteral("1x")},
                                                Velocidade{2.0, QStringLiteral("2x")},
                                                Velocidade{0.5, QStringLiteral("0,5x")}};
  return tabela;
}

EstadoVisualizador::Efeito& EstadoVisualizador::Efeito::operator|=(const Efeito& o) {
  mudou = mudou || o.mudou;
  passou = passou || o.passou;
  terminou = terminou || o.terminou;
  return *this;
}

EstadoVisualizador::EstadoVisualizador(Fonte fonte, std::function<void()> aoPassar,
                                       std::function<void()> aoTerminar, QObject* pai)
    : QObject(pai), _aoPassar(std::move(aoPassar)), _aoTerminar(std::move(aoTerminar)) {
  if (auto* gerador = std::get_if<Gerador>(&fonte)) {
    _gerador = std::move(*gerador);
    _roteiro = gerar(_gerador, _semente);
    _total = static_cast<int>(_roteiro.passos.size());
  } else {
    auto& sequencia = std::get<Sequencia>(fonte);
    _roteiro.codigo = std::move(sequencia.codigo);
    // At least one step is assumed, since step 0 is made right below.
    _total = std::max(sequencia.total, 1);
    _fazer = std::move(sequencia.passo);
  }
  // The first step is made without any notification or callback, so the owner has to read it after
  // construction.
  _fazerPasso();
  _timer.setSingleShot(true);
  // Each speed's delay is the pace of the lesson; a coarse timer may fire up to 5 % early.
  _timer.setTimerType(Qt::PreciseTimer);
  connect(&_timer, &QTimer::timeout, this, &EstadoVisualizador::_disparar);
}

std::chrono::milliseconds EstadoVisualizador::atraso() const {
  // With a base of 3000 ms, factor 2 gives 1500 ms and factor 0.5 gives 6000 ms.
  const double fator = velocidades().at(static_cast<size_t>(_velocidade)).fator;
  return std::chrono::milliseconds(std::lround(static_cast<double>(atrasoBase.count()) / fator));
}

void EstadoVisualizador::irPara(int k) {
  _concluir(_mover(k));
}

void EstadoVisualizador::passoManual(int d) {
  _pararEIr(_passoAtual + d);
}

void EstadoVisualizador::_pararEIr(int k) {
  // Stopping counts as a change only if play was on, so going to the step already shown while
  // paused notifies nobody.
  Efeito e{_parar()};
  e |= _mover(k);
  _concluir(e);
}

void EstadoVisualizador::pausar() {
  _concluir(Efeito{_parar()});
}

void EstadoVisualizador::tocar() {
  if (noFim()) {
    // The rewind is not reported by itself: from the last of five steps, index 4, listeners are
    // next notified at index 1.
    _passoAtual = 0;
    _fazerPasso();
  }
  // Set before moving, because _mover clears it again when the move lands on the last step. With
  // two steps, playing from index 0 ends at index 1 with no timer started.
  _tocando = true;
  Efeito e{true};
  e |= _mover(_passoAtual + 1);
  // A script of one step has nowhere to go.
  if (_tocando && noFim())
    _tocando = false;
  if (_tocando)
    _agendar();
  _concluir(e);
}

void EstadoVisualizador::alternar() {
  if (_tocando)
    pausar();
  else
    tocar();
}

void EstadoVisualizador::recomecar() {
  _pararEIr(0);
}

void EstadoVisualizador::irAoFim() {
  _pararEIr(totalPassos() - 1);
}

void EstadoVisualizador::deslizar(double posicao) {
  _pararEIr(static_cast<int>(std::lround(posicao)));
}

void EstadoVisualizador::trocarVelocidade() {
  _velocidade = (_velocidade + 1) % static_cast<int>(velocidades().size());
  _concluir(Efeito{true});
}

void EstadoVisualizador::sortear() {
  if (!_gerador)
    return;
  _parar();
  ++_semente;
  _roteiro = gerar(_gerador, _semente);
  _total = static_cast<int>(_roteiro.passos.size());
  // The index goes back to 0 before the step is made, since the new script may be shorter than the
  // old one.
  _passoAtual = 0;
  _fazerPasso();
  _concluir(Efeito{true, true});
}

void EstadoVisualizador::_fazerPasso() {
  _passo = _fazer ? _fazer(_passoAtual) : _roteiro.passos.at(static_cast<size_t>(_passoAtual));
}

// Changes the state but notifies nobody; the caller must pass the result to _concluir. A refused
// move returns an empty Efeito, which callers also use to see that nothing moved.
EstadoVisualizador::Efeito EstadoVisualizador::_mover(int k) {
  if (k < 0 || k >= totalPassos() || k == _passoAtual)
    return {};
  _passoAtual = k;
  _fazerPasso();
  Efeito e{true, true};
  if (noFim()) {
    _parar();
    e.terminou = true;
  }
  return e;
}

bool EstadoVisualizador::_parar() {
  _timer.stop();
  const bool tocava = _tocando;
  _tocando = false;
  return tocava;
}

void EstadoVisualizador::_agendar() {
  _timer.start(atraso());
}

void EstadoVisualizador::_disparar() {
  if (!_tocando)
    return;
  Efeito e = _mover(_passoAtual + 1);
  // No step was left to move to, so play stops and this counts as a change only if it was on.
  if (!e.passou)
    e.mudou = _parar();
  if (_tocando)
    _agendar();
  _concluir(e);
}

void EstadoVisualizador::_concluir(const Efeito& efeito) {
  // Copies: they outlive this object if a listener deletes it.
  const std::function<void()> aoPassar = efeito.passou ? _aoPassar : nullptr;
  // The argument belongs to the caller and not to this object, and an empty function stands for a
  // callback that is not due.
  const std::function<void()> aoTerminar = efeito.terminou ? _aoTerminar : nullptr;
  if (efeito.mudou)
    Q_EMIT mudou();
  if (aoPassar)
    aoPassar();
  if (aoTerminar)
    aoTerminar();
}
