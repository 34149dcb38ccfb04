/*
 * Renders in two passes: the first adds up the notes' lengths to size the buffer, the second
 * writes each note behind the last. The oscillator state and the write index live outside the note
 * loop, which keeps joined notes continuous.
 */
#include "audio/sintese.h"

#include "domain/aleatorio.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t sementeRuido = 7;
constexpr int maxTransicao = 66; // fade length cap: 3 ms

int amostrasDe(const Nota& nota) {
  // Rounds down: 25 ms gives 551 samples. The product must fit an int, so a note can last about 97
  // s.
  return nota.ms * taxaAmostragem / 1000;
}

} // namespace

std::vector<std::uint8_t> sintetizar(const std::vector<Nota>& notas) {
  size_t total = 0;
  for (const Nota& nota : notas)
    total += static_cast<size_t>(std::max(0, amostrasDe(nota)));
  std::vector<std::uint8_t> amostras(total, silencio);

  Aleatorio fonte(sementeRuido);
  double fase = 0.0;
  double nivel = 1.0;
  size_t i = 0;
  for (const Nota& nota : notas) {
    const int quantas = amostrasDe(nota);
    // At least 1, since a one-sample note would otherwise divide by zero in the envelope.
    const int transicao = std::max(1, std::min(quantas / 2, maxTransicao));
    for (int j = 0; j < quantas; ++j, ++i) {
      // The loop header still advances `i`, so a rest keeps its prefilled silence.
      if (nota.freqInicio <= 0)
        continue;
      const double t = static_cast<double>(j) / quantas;
      const double f = nota.freqInicio + (nota.freqFim - nota.freqInicio) * t;
      fase = std::fmod(fase + f / taxaAmostragem, 1.0);
      double v;
      if (nota.ruido) {
        // Bounded by the note's length so a very low frequency cannot overflow the whole number.
        const double passo = std::max(1.0, std::trunc(taxaAmostragem / (f * 8.0)));
        const int periodo = static_cast<int>(std::min(passo, static_cast<double>(quantas)));
        if (j % periodo == 0)
          nivel = fonte.booleano() ? -1.0 : 1.0;
        v = nivel;
      } else {
        v = fase < nota.ciclo ? 1.0 : -1.0;
      }
      const double envelope = std::min(1.0, static_cast<double>(std::min(j, quantas - j)) / transicao);
      const double decaimento = 1 - 0.55 * t;
      // Peaks about 28 steps from silence, leaving room to mix four effects without clipping.
      const double valor = std::round(v * decaimento * envelope * 0.22 * 127 + 128);
      amostras[i] = static_cast<std::uint8_t>(std::clamp(valor, 0.0, 255.0));
    }
  }
  return amostras;
}
