#include "audio/sons.h"

#include "audio/saida_alsa.h"
#include "audio/sintese.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds intervaloAlimentacao{8};

} // namespace

Sons::Sons(QObject* parent) : Sons(std::make_unique<SaidaAlsa>(), {}, parent) {}

Sons::Sons(std::unique_ptr<SaidaSom> saida, Relogio relogio, QObject* parent)
    : QObject(parent), _saida(std::move(saida)),
      _agora(relogio ? std::move(relogio) : Relogio([] { return std::chrono::steady_clock::now(); })) {
  _relogio.setInterval(intervaloAlimentacao);
  connect(&_relogio, &QTimer::timeout, this, &Sons::_alimentar);
  _fechamento.setSingleShot(true);
  _fechamento.setInterval(esperaAteFechar);
  connect(&_fechamento, &QTimer::timeout, this, &Sons::_fecharSaida);
}

Sons::~Sons() {
  _fecharSaida();
}

void Sons::setLigado(bool ligado) {
  _ligado = ligado;
  if (!ligado)
    _fecharSaida();
}

void Sons::tocar(Som som) {
  if (!_ligado)
    return;
  const auto agora = _agora();
  if (leve(som)) {
    if (agora < _ocupadoAte)
      return;
  } else {
    _ocupadoAte = agora + std::chrono::milliseconds(duracaoMs(som));
  }
  if (_blocos.empty()) {
    if (!_saida->abrir())
      return;
    _blocos.resize(blocos);
    _proximo = 0;
  }
  _tocando.push_back({&_amostras(som), 0});
  _fechamento.stop();
  // After a pause the device waits for nothing: the effects asked for in this turn of the event loop
  // go into its free buffers together, at the end of the turn. Otherwise the next refill takes them.
  if (!_relogio.isActive()) {
    _relogio.start();
    QMetaObject::invokeMethod(this, &Sons::_alimentar, Qt::QueuedConnection);
  }
}

const std::vector<std::uint8_t>& Sons::_amostras(Som som) {
  auto& amostras = _cache[static_cast<size_t>(som)];
  if (amostras.empty())
    amostras = sintetizar(notas(som));
  return amostras;
}

void Sons::_encher(Bloco& bloco) {
  for (std::uint8_t& amostra : bloco.amostras) {
    int soma = 0;
    for (Tocando& t : _tocando)
      if (t.posicao < t.amostras->size())
        soma += (*t.amostras)[t.posicao++] - silencio;
    amostra = static_cast<std::uint8_t>(std::clamp(soma + silencio, 0, 255));
  }
  std::erase_if(_tocando, [](const Tocando& t) { return t.posicao >= t.amostras->size(); });
}

void Sons::_alimentar() {
  if (_blocos.empty())
    return;
  // At most one turn of the ring per call: an output that reports every buffer done at once (a null
  // device) must not keep the loop spinning.
  for (int vez = 0; vez < blocos && !_tocando.empty(); ++vez) {
    Bloco& bloco = _blocos[static_cast<size_t>(_proximo)];
    if (bloco.envio && !_saida->concluido(*bloco.envio))
      break;
    _encher(bloco);
    bloco.envio = _saida->escrever(bloco.amostras);
    _proximo = (_proximo + 1) % blocos;
  }
  if (!_tocando.empty())
    return;
  // Everything is handed over; the timer keeps watching until the device has played it all, then
  // stops, and the device is closed unless another effect comes soon.
  for (Bloco& bloco : _blocos)
    if (bloco.envio && _saida->concluido(*bloco.envio))
      bloco.envio.reset();
  if (std::none_of(_blocos.begin(), _blocos.end(), [](const Bloco& b) { return b.envio.has_value(); })) {
    _relogio.stop();
    _fechamento.start();
  }
}

void Sons::_fecharSaida() {
  // Nothing sounds any more, so light effects need not wait for what was cut off.
  _ocupadoAte = {};
  if (_blocos.empty())
    return;
  _relogio.stop();
  _fechamento.stop();
  _saida->resetar();
  _saida->fechar();
  _blocos.clear();
  _tocando.clear();
}
