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
#include <optional>
#include <vector>

// Plays the sound effects. Each effect is synthesised on first use and cached; the output device is
// opened by the first effect allowed to sound, which starts in its first buffer. While anything
// plays, four buffers of 551 samples circulate: an 8 ms timer refills them in ring order as the
// device finishes them, mixing every effect still playing. Several effects may sound at once. Once
// the device has played everything, the timer stops, and after about a second of silence the device
// is closed; the next effect opens it again. Without a device every call stays silent and the next
// `tocar` tries to open it again.
class Sons : public QObject {
  Q_OBJECT

public:
  using Relogio = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr int amostrasPorBloco = 551; // 25 ms
  static constexpr int blocos = 4;
  // Silence after which the device is closed.
  static constexpr std::chrono::milliseconds esperaAteFechar{1000};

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
    // The output's number for this buffer while the device holds it; none once it is played.
    std::optional<std::uint64_t> envio;
  };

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
  QTimer _fechamento;
  std::array<std::vector<std::uint8_t>, todosOsSons.size()> _cache;
  std::vector<Tocando> _tocando;
  std::chrono::steady_clock::time_point _ocupadoAte;
};
