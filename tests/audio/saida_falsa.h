#pragma once

#include "audio/saida_som.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Output for tests: records every call and every submitted buffer; the test decides when the "device"
// has played a buffer. Buffer numbers are positions in `envios`.
class SaidaFalsa final : public SaidaSom {
public:
  struct Envio {
    std::vector<std::uint8_t> amostras;
    bool feito = false;
  };

  bool recusar = false;     // abrir fails while set
  bool instantanea = false; // every buffer counts as played the moment it is queued
  bool aberta = false;
  int tentativas = 0;   // calls of abrir
  int consultas = 0;    // calls of concluido
  QStringList chamadas; // "abrir", "resetar", "fechar" in order
  std::vector<Envio> envios;

  bool abrir() override {
    ++tentativas;
    chamadas << QStringLiteral("abrir");
    aberta = !recusar;
    return aberta;
  }

  std::uint64_t escrever(std::span<const std::uint8_t> amostras) override {
    envios.push_back({{amostras.begin(), amostras.end()}, instantanea || !aberta});
    return envios.size() - 1;
  }

  bool concluido(std::uint64_t buffer) override {
    ++consultas;
    return buffer >= envios.size() || envios[buffer].feito;
  }

  void resetar() override {
    chamadas << QStringLiteral("resetar");
    for (Envio& e : envios)
      e.feito = true;
  }

  void fechar() override {
    chamadas << QStringLiteral("fechar");
    aberta = false;
  }

  // The device has played everything submitted so far.
  void tocarTudo() {
    for (Envio& e : envios)
      e.feito = true;
  }
};
