#pragma once

#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

// Seeded pseudo-random source for the generators: xoshiro256** seeded through SplitMix64.
// Bounded draws use rejection sampling, so every n gets an unbiased result; the sequence is
// the same on every platform and standard library for the same seed.
class Aleatorio {
public:
  explicit Aleatorio(std::uint64_t semente);

  // Uniform whole number in [0, n); n must be positive.
  qint64 inteiro(qint64 n);
  // Uniform boolean.
  bool booleano();
  // Fisher–Yates shuffle in place, from the last position down, one draw per position.
  template <typename T> void embaralhar(std::vector<T>& lista) {
    for (auto i = static_cast<qint64>(lista.size()) - 1; i > 0; --i)
      std::swap(lista[static_cast<size_t>(i)], lista[static_cast<size_t>(inteiro(i + 1))]);
  }
  // Raw 64-bit output.
  std::uint64_t bruto();

private:
  std::uint64_t _s[4];
};
