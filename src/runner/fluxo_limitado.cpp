/*
 * Accumulates decoded output up to a limit counted in bytes, before decoding.
 */
#include "runner/fluxo_limitado.h"

const QString FluxoLimitado::nota = QStringLiteral("\n[saída cortada: só o primeiro 1 MiB foi mantido]");

FluxoLimitado::FluxoLimitado(qsizetype limite) : _limite(limite) {}

void FluxoLimitado::acrescentar(QByteArrayView dados) {
  // With room for 10 bytes, a chunk of 16 has its first 10 decoded and the other 6 mark the text
  // as cut.
  const qsizetype cabe = std::min(dados.size(), _limite - _bytesMantidos);
  if (cabe > 0) {
    _mantido += _decodificador.decode(dados.first(cabe));
    _bytesMantidos += cabe;
  }
  if (cabe < dados.size())
    _cortado = true;
}

QString FluxoLimitado::texto() const {
  return _cortado ? _mantido + nota : _mantido;
}
