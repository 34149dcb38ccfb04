#pragma once

#include <QString>

#include <array>
#include <vector>

// The program's sound effects; the position is the member's index.
enum class Som {
  executar,
  acerto,
  perfeito,
  erro,
  dica,
  solucao,
  cartucho,
  clique,
  boot,
  tecla,
  iniciar,
  golpe,
  golpeForte,
  cura,
  escudo,
};

inline constexpr std::array todosOsSons{Som::executar,   Som::acerto,  Som::perfeito, Som::erro,
                                        Som::dica,       Som::solucao, Som::cartucho, Som::clique,
                                        Som::boot,       Som::tecla,   Som::iniciar,  Som::golpe,
                                        Som::golpeForte, Som::cura,    Som::escudo};

// One segment of an effect. A start frequency of 0 makes it a rest.
struct Nota {
  double freqInicio = 0; // Hz; the frequency slides linearly to freqFim over the segment
  double freqFim = 0;    // Hz
  int ms = 0;
  double ciclo = 0.5; // fraction of each pulse period spent high
  bool ruido = false; // noise instead of a pulse wave
};

// The effect's notes in playing order.
const std::vector<Nota>& notas(Som som);
// Sum of the notes' lengths, in milliseconds.
int duracaoMs(Som som);
// Light effects (key clicks and ticks) give way to a longer effect that is sounding.
bool leve(Som som);
// Member name ("golpeForte", …).
QString nome(Som som);
