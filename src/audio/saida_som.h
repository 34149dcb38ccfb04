#pragma once

#include <cstdint>
#include <span>

// A sound output device with waveOut's shape: open the default device for 8-bit unsigned mono samples at
// 22050 Hz, queue buffers one behind the other, poll each buffer's "done" flag, reset, close. Everything
// is called from one thread and nothing blocks.
class SaidaSom {
public:
  virtual ~SaidaSom() = default;

  // Opens the default device. False when there is no usable device; nothing is open then, and a later
  // call may try again.
  virtual bool abrir() = 0;
  // Queues a copy of the samples behind every buffer queued before and returns the buffer's number,
  // which only grows while the device is open.
  virtual std::uint64_t escrever(std::span<const std::uint8_t> amostras) = 0;
  // The buffer's done flag: set once the device has played it, or dropped it in `resetar`.
  virtual bool concluido(std::uint64_t buffer) = 0;
  // Stops playback at once; every queued buffer becomes done.
  virtual void resetar() = 0;
  // Closes the device; `abrir` may open it again.
  virtual void fechar() = 0;
};
