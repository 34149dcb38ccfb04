/*
 * Stretches one 64-bit seed into four state words and advances them with every raw draw. Bounded
 * and boolean draws take from that same sequence, so the order of calls decides which value each
 * caller gets.
 */
#include "domain/aleatorio.h"

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

} // namespace

Aleatorio::Aleatorio(std::uint64_t semente) {
  for (auto& s : _s)
    s = splitmix64(semente);
}

std::uint64_t Aleatorio::bruto() {
  const std::uint64_t resultado = rotl(_s[1] * 5, 7) * 9;
  const std::uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = rotl(_s[3], 45);
  return resultado;
}

qint64 Aleatorio::inteiro(qint64 n) {
  Q_ASSERT(n > 0);
  // For n = 3, teto is UINT64_MAX - 1, so a single raw value out of 2^64 is redrawn.
  const auto limite = static_cast<std::uint64_t>(n);
  // Reject the top partial block so every residue is equally likely.
  const std::uint64_t teto = UINT64_MAX - (UINT64_MAX % limite + 1) % limite;
  std::uint64_t x;
  do
    x = bruto();
  while (x > teto);
  return static_cast<qint64>(x % limite);
}

bool Aleatorio::booleano() {
  return (bruto() >> 63) != 0;
}
