/*
 * Plays 8-bit mono samples on ALSA's default device, with the library loaded at run time so that
 * the program also starts without it. escrever() queues samples and _bombear() hands them to the
 * device without blocking; no thread is started here, so the queue moves only when escrever() or
 * concluido() is called. Positions are running totals with _tocados <= _escritos <= _enviados, and
 * the total that escrever() returns is the mark concluido() compares. Without an open device,
 * samples count as played at once.
 */
#include "audio/saida_alsa.h"

#include "audio/sintese.h"

#include <algorithm>
#include <cerrno>
#include <dlfcn.h>

namespace {

// The few values of ALSA's enumerations that are used.
constexpr int fluxoReproducao = 0;   // SND_PCM_STREAM_PLAYBACK
constexpr int modoSemBloqueio = 1;   // SND_PCM_NONBLOCK
constexpr int formatoU8 = 1;         // SND_PCM_FORMAT_U8
constexpr int acessoIntercalado = 3; // SND_PCM_ACCESS_RW_INTERLEAVED
constexpr int estadoPreparado = 2;   // SND_PCM_STATE_PREPARED
// Room for the four queued buffers (about 100 ms) with some to spare.
constexpr unsigned latenciaUs = 150000;

using FnAbrir = int (*)(void** pcm, const char* nome, int fluxo, int modo);
using FnParametros = int (*)(void* pcm, int formato, int acesso, unsigned canais, unsigned taxa,
                             int reamostrar, unsigned latenciaUs);
using FnEscrever = long (*)(void* pcm, const void* quadros, unsigned long quantos);
using FnAtraso = int (*)(void* pcm, long* quadros);
using FnRecuperar = int (*)(void* pcm, int erro, int silencioso);
using FnPcm = int (*)(void* pcm);
using FnTratador = void (*)(const char* arquivo, int linha, const char* funcao, int erro, const char* formato,
                            ...);
using FnDefinirTratador = int (*)(FnTratador);

// Variadic because the handler type ALSA expects is.
void calar(const char*, int, const char*, int, const char*, ...) {}

template <typename F> bool resolver(void* biblioteca, const char* nome, F& funcao) {
  void* const endereco = dlsym(biblioteca, nome);
  funcao = reinterpret_cast<F>(endereco);
  return endereco != nullptr;
}

} // namespace

// Owns the library handle: the function pointers are valid only while this object lives.
struct SaidaAlsa::Biblioteca {
  void* alca = nullptr;
  FnAbrir abrir = nullptr;
  FnParametros parametros = nullptr;
  FnEscrever escrever = nullptr;
  FnAtraso atraso = nullptr;
  FnRecuperar recuperar = nullptr;
  FnPcm estado = nullptr;
  FnPcm iniciar = nullptr;
  FnPcm descartar = nullptr;
  FnPcm preparar = nullptr;
  FnPcm fechar = nullptr;

  explicit Biblioteca(void* a) : alca(a) {}
  ~Biblioteca() { dlclose(alca); }
  Biblioteca(const Biblioteca&) = delete;
  Biblioteca& operator=(const Biblioteca&) = delete;
};

SaidaAlsa::SaidaAlsa(std::string biblioteca) : _nomeBiblioteca(std::move(biblioteca)) {}

// The stream is closed here, before the members go, because closing it calls into the library that
// _biblioteca unloads.
SaidaAlsa::~SaidaAlsa() {
  fechar();
}

// Loading is tried once. A failure is remembered, so later calls of abrir() return quickly without
// searching for the library again.
bool SaidaAlsa::_carregar() {
  if (_biblioteca)
    return true;
  if (_tentouCarregar)
    return false;
  _tentouCarregar = true;
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call.
  void* const alca = dlopen(_nomeBiblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!alca)
    return false;
  auto b = std::make_unique<Biblioteca>(alca);
  FnDefinirTratador definirTratador = nullptr;
  const bool completa =
      resolver(alca, "snd_pcm_open", b->abrir) && resolver(alca, "snd_pcm_set_params", b->parametros) &&
      resolver(alca, "snd_pcm_writei", b->escrever) && resolver(alca, "snd_pcm_delay", b->atraso) &&
      resolver(alca, "snd_pcm_recover", b->recuperar) && resolver(alca, "snd_pcm_state", b->estado) &&
      resolver(alca, "snd_pcm_start", b->iniciar) && resolver(alca, "snd_pcm_drop", b->descartar) &&
      resolver(alca, "snd_pcm_prepare", b->preparar) && resolver(alca, "snd_pcm_close", b->fechar) &&
      resolver(alca, "snd_lib_error_set_handler", definirTratador);
  // Returning drops `b`, which unloads the incomplete library.
  if (!completa)
    return false;
  // ALSA reports a missing card on stderr; the player is meant to be silent.
  definirTratador(calar);
  _biblioteca = std::move(b);
  return true;
}

bool SaidaAlsa::abrir() {
  if (_pcm)
    return true;
  if (!_carregar())
    return false;
  void* pcm = nullptr;
  // Opened without blocking, so a busy device is an error instead of a wait, and a full buffer
  // later answers -EAGAIN.
  if (_biblioteca->abrir(&pcm, "default", fluxoReproducao, modoSemBloqueio) < 0 || !pcm)
    return false;
  // One channel, with resampling allowed for devices that lack this rate. On failure the stream is
  // closed here, since _pcm is not set yet and fechar() would not reach it.
  if (_biblioteca->parametros(pcm, formatoU8, acessoIntercalado, 1, taxaAmostragem, 1, latenciaUs) < 0) {
    _biblioteca->fechar(pcm);
    return false;
  }
  _pcm = pcm;
  _esvaziar();
  return true;
}

// The result marks the end of these samples: with 1000 sent before, 100 more return 1100, and
// concluido(1100) holds once all of them have been played.
std::uint64_t SaidaAlsa::escrever(std::span<const std::uint8_t> amostras) {
  _enviados += amostras.size();
  if (!_pcm) {
    _esvaziar();
    return _enviados;
  }
  _pendentes.insert(_pendentes.end(), amostras.begin(), amostras.end());
  _bombear();
  return _enviados;
}

bool SaidaAlsa::concluido(std::uint64_t buffer) {
  // Polling also feeds the device, so a caller that merely waits for a buffer keeps the sound
  // going.
  _bombear();
  return buffer <= _tocados;
}

void SaidaAlsa::resetar() {
  if (!_pcm)
    return;
  // Dropping stops the sound at once but leaves the stream unable to take data; preparing it makes
  // it writable again.
  _biblioteca->descartar(_pcm);
  _biblioteca->preparar(_pcm);
  _esvaziar();
}

void SaidaAlsa::fechar() {
  if (!_pcm)
    return;
  _biblioteca->fechar(_pcm);
  _pcm = nullptr;
  _esvaziar();
}

// Everything sent so far counts as played, so nobody waits for discarded samples. _enviados is
// kept, because marks already handed out must stay comparable.
void SaidaAlsa::_esvaziar() {
  _pendentes.clear();
  _escritos = _enviados;
  _tocados = _enviados;
}

void SaidaAlsa::_bombear() {
  if (!_pcm)
    return;
  long naFila = 0;
  if (const int erro = _biblioteca->atraso(_pcm, &naFila); erro < 0) {
    // Underrun or suspension: what was handed over has been played or is lost; the stream restarts.
    _biblioteca->recuperar(_pcm, erro, 1);
    _tocados = _escritos;
  } else {
    // The device may count latency beyond our own frames; it never un-plays a frame.
    const auto aindaNaFila = std::min(static_cast<std::uint64_t>(std::max(0L, naFila)), _escritos - _tocados);
    // With 1000 written and 600 played, a delay of 300 gives 700 played. A delay of 500 is cut to
    // the 400 outstanding, and the count stays at 600.
    _tocados = _escritos - aindaNaFila;
  }

  size_t entregues = 0;
  while (entregues < _pendentes.size()) {
    // A frame is one byte in 8-bit mono, so frames, samples and bytes share the same count.
    const long n = _biblioteca->escrever(_pcm, _pendentes.data() + entregues, _pendentes.size() - entregues);
    if (n <= 0) {
      // -EAGAIN means the device is full. Other errors are recovered from, but the loop ends in
      // both cases and the rest waits for the next call.
      if (n < 0 && n != -EAGAIN)
        _biblioteca->recuperar(_pcm, static_cast<int>(n), 1);
      break;
    }
    entregues += static_cast<size_t>(n);
    _escritos += static_cast<std::uint64_t>(n);
  }
  // Only what the device accepted leaves the queue, which keeps _escritos plus the pending samples
  // equal to _enviados.
  _pendentes.erase(_pendentes.begin(), _pendentes.begin() + static_cast<std::ptrdiff_t>(entregues));
  // The stream does not start by itself until its buffer is nearly full, which four short buffers never do.
  if (_escritos > _tocados && _biblioteca->estado(_pcm) == estadoPreparado)
    _biblioteca->iniciar(_pcm);
}
