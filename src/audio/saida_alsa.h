#pragma once

#include "audio/saida_som.h"

#include <memory>
#include <string>
#include <vector>

// The sound output over ALSA's libasound, loaded by name with dlopen the first time a device is opened:
// no link-time dependency and no ALSA headers. It opens the "default" playback device in non-blocking
// mode, so neither opening nor writing ever waits. A buffer's done flag is derived from how far the
// device has played the stream, which the device reports as the frames still queued. A missing library
// (or one without the functions used) keeps the output silent for the whole run; a missing device only
// fails that `abrir`. ALSA's own error messages are silenced.
class SaidaAlsa final : public SaidaSom {
public:
  explicit SaidaAlsa(std::string biblioteca = "libasound.so.2");
  ~SaidaAlsa() override;
  SaidaAlsa(const SaidaAlsa&) = delete;
  SaidaAlsa& operator=(const SaidaAlsa&) = delete;

  bool abrir() override;
  std::uint64_t escrever(std::span<const std::uint8_t> amostras) override;
  bool concluido(std::uint64_t buffer) override;
  void resetar() override;
  void fechar() override;

private:
  struct Biblioteca;

  bool _carregar();
  // Learns how far the device has played and hands it whatever it will take of the queued samples.
  void _bombear();
  // Every frame handed over so far counts as played.
  void _esvaziar();

  std::string _nomeBiblioteca;
  std::unique_ptr<Biblioteca> _biblioteca;
  bool _tentouCarregar = false;
  void* _pcm = nullptr;
  // Samples queued by `escrever` that the device has not taken yet.
  std::vector<std::uint8_t> _pendentes;
  // Frame counters over the whole stream: queued by the caller, taken by the device, played. A buffer's
  // number is the count queued at its end, so it is done once that many frames have been played.
  std::uint64_t _enviados = 0;
  std::uint64_t _escritos = 0;
  std::uint64_t _tocados = 0;
};
