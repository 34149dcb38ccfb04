#pragma once

#include "audio/saida_som.h"
#include "audio/som.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Plays the sound effects. Each effect is synthesised on first use and cached; the output device is
// opened on the first effect allowed to sound and keeps four buffers of 551 samples queued, which an
// 8 ms timer refills in ring order as the device finishes them, mixing every effect still playing.
// Several effects may sound at once. Without a device every call stays silent and the next `tocar`
// tries to open it again.
class Sons : public QObject {
  Q_OBJECT

public:
  using Relogio = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr int amostrasPorBloco = 551; // 25 ms
  static constexpr int blocos = 4;

  // Plays through ALSA.
  explicit Sons(QObject* parent = nullptr);
  // Plays through the given output; `relogio` (the steady clock when empty) times the light effects.
  explicit Sons(std::unique_ptr<SaidaSom> saida, Relogio relogio = {}, QObject* parent = nullptr);
  ~Sons() override;

  bool ligado() const { return _ligado; }
  // Switching off closes the device and drops every effect in flight; switching on waits for `tocar`.
  void setLigado(bool ligado);

  // Starts an effect and returns at once; never fails. A light effect (`boot`, `tecla`, `clique`) is
  // dropped while a longer effect is sounding.
  void tocar(Som som);

private:
  struct Tocando {
    const std::vector<std::uint8_t>* amostras;
    size_t posicao;
  };
  struct Bloco {
    std::array<std::uint8_t, amostrasPorBloco> amostras;
    std::uint64_t envio; // the output's number for this buffer's last submission
  };

  bool _abrirSaida();
  void _encher(Bloco& bloco);
  void _alimentar();
  void _fecharSaida();
  const std::vector<std::uint8_t>& _amostras(Som som);

  std::unique_ptr<SaidaSom> _saida;
  Relogio _agora;
  bool _ligado = true;
  std::vector<Bloco> _blocos; // empty while no device is open
  int _proximo = 0;           // the buffer expected back from the device next
  QTimer _relogio;
  std::array<std::vector<std::uint8_t>, todosOsSons.size()> _cache;
  std::vector<Tocando> _tocando;
  std::chrono::steady_clock::time_point _ocupadoAte;
};
