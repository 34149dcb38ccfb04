#include "runner/fluxo_limitado.h"

const QString FluxoLimitado::nota = QStringLiteral("\n[saída cortada: só o primeiro 1 MiB foi mantido]");

FluxoLimitado::FluxoLimitado(qsizetype limite, QByteArray marcador, qsizetype limiteCauda)
    : _limite(limite), _marcador(std::move(marcador)), _limiteCauda(limiteCauda) {}

void FluxoLimitado::acrescentar(QByteArrayView dados) {
  const qsizetype cabe = std::min(dados.size(), _limite - _bytesMantidos);
  if (cabe > 0) {
    const QByteArrayView mantidos = dados.first(cabe);
    _mantido += _decodificador.decode(mantidos);
    _bytesMantidos += cabe;
    _recente = (_recente + mantidos.toByteArray()).right(std::max<qsizetype>(_marcador.size() - 1, 0));
    dados = dados.sliced(cabe);
  }
  if (!dados.isEmpty())
    descartar(dados);
}

void FluxoLimitado::descartar(QByteArrayView dados) {
  _cortado = true;
  if (_marcador.isEmpty())
    return;
  const QByteArray janela = _recente + dados.toByteArray();
  const qsizetype achado = janela.lastIndexOf(_marcador);
  if (achado >= 0)
    _cauda = janela.mid(achado);
  else if (!_cauda.isEmpty())
    _cauda += dados.toByteArray();
  // A tail that outgrows the bound is cut like the rest, keeping at least the marker: what
  // follows it is then not a readable result, and the run says so.
  _cauda.truncate(std::max(_limiteCauda, _marcador.size()));
  _recente = janela.right(_marcador.size() - 1);
}

QString FluxoLimitado::texto() const {
  if (!_cortado)
    return _mantido;
  return _mantido + nota + QString::fromUtf8(_cauda);
}
