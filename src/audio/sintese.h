#pragma once

#include "audio/som.h"

#include <cstdint>
#include <vector>

// Samples per second of every effect and of the output device.
inline constexpr int taxaAmostragem = 22050;
// Unsigned 8-bit sample value of silence.
inline constexpr std::uint8_t silencio = 128;

// Renders notes into 8-bit unsigned mono samples: pulse waves with a duty cycle or noise, each note with
// a short linear fade in and out and a decay to 45 %. The pulse phase and the noise level carry on from
// note to note (rests leave both alone), and the noise source is reseeded on every call, so the same
// notes always give the same samples.
std::vector<std::uint8_t> sintetizar(const std::vector<Nota>& notas);
