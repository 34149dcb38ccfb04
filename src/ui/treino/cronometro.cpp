/*
 * Shows the time elapsed since a given start, worked out afresh from the clock function at each
 * tick, so late ticks add no drift.
 */
#include "ui/treino/cronometro.h"

#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/textos_treino.h"

#include <QTimer>

Cronometro::Cronometro(qint64 inicio, std::function<qint64()> agora, QWidget* pai)
    : Rotulo(QString(), estiloMono(QColor(), 12.5).fonte, &Paleta::textoSuave, pai), _inicio(inicio),
      _agora(std::move(agora)), _tique(new QTimer(this)) {
  _tique->setInterval(1000);
  connect(_tique, &QTimer::timeout, this, &Cronometro::_mostrar);
  _tique->start();
  _mostrar();
}

bool Cronometro::contando() const {
  return _tique->isActive();
}

// Integer division drops the unfinished second: 65,900 ms count as 65 seconds.
void Cronometro::_mostrar() {
  setText(mmss((_agora() - _inicio) / 1000));
}
