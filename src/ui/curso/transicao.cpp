/*
 * Computes gliding values from a clock and drives the repaints that make them visible. A
 * transition holds no timer: it works out its value whenever asked, so an owner starts it with
 * ir() and passes its fim() to Animador::ate() to get frames until then.
 */
#include "ui/curso/transicao.h"

#include <QVariantAnimation>

#include <algorithm>
#include <chrono>

Transicao::Transicao(double valor, int duracaoMs, QEasingCurve::Type curva)
    : _de(valor), _alvo(valor), _duracao(duracaoMs), _curva(curva) {}

void Transicao::ir(double alvo, qint64 agora) {
  if (alvo == _alvo)
    return;
  // Read before the target and start change, since valor() depends on both.
  _de = valor(agora);
  _alvo = alvo;
  _inicio = agora;
}

void Transicao::fixar(double valor) {
  _de = _alvo = valor;
  _inicio = 0;
}

double Transicao::valor(qint64 agora) const {
  if (_duracao <= 0 || agora >= fim())
    return _alvo;
  const double t = static_cast<double>(std::max<qint64>(agora - _inicio, 0)) / _duracao;
  return _de + (_alvo - _de) * _curva.valueForProgress(t);
}

Animador::Animador(std::function<void()> quadro, QObject* pai)
    : QObject(pai), _quadro(std::move(quadro)), _animacao(new QVariantAnimation(this)) {
  _animacao->setStartValue(0.0);
  _animacao->setEndValue(1.0);
  connect(_animacao, &QVariantAnimation::valueChanged, this, [this] { _quadro(); });
  connect(_animacao, &QVariantAnimation::finished, this, [this] { _quadro(); });
}

qint64 Animador::agora() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Animador::ate(qint64 fim) {
  const qint64 t = agora();
  // While frames run until 500, a request for 400 is ignored and one for 700 restarts the
  // animation with the time left.
  if (fim <= t || (ativo() && fim <= _fim))
    return;
  _fim = fim;
  _animacao->stop();
  _animacao->setDuration(static_cast<int>(fim - t));
  _animacao->start();
}

bool Animador::ativo() const {
  return _animacao->state() == QAbstractAnimation::Running;
}
