/*
 * Describes each effect as a short list of notes and answers questions about it. The lists are
 * built together on the first lookup and kept in a table indexed by the enum value; `duracaoMs`
 * reads them through `notas`, so lengths follow any change made to the notes.
 */
#include "audio/som.h"

#include <numeric>

namespace {

// Equal start and end frequencies make the slide flat.
Nota tom(double freq, int ms, double ciclo) {
  return {freq, freq, ms, ciclo, false};
}

Nota deslize(double inicio, double fim, int ms, double ciclo) {
  return {inicio, fim, ms, ciclo, false};
}

// The duty cycle is only a filler here: `sintetizar` does not read it for noise.
Nota ruido(double inicio, double fim, int ms) {
  return {inicio, fim, ms, 0.5, true};
}

// The zero start frequency is what makes `sintetizar` leave silence.
Nota pausa(int ms) {
  return {0, 0, ms, 0.5, false};
}

std::vector<Nota> montar(Som som) {
  switch (som) {
  case Som::clique: return {tom(1200, 25, 0.25)};
  case Som::executar: return {tom(880, 35, 0.25), tom(1320, 45, 0.25)};
  case Som::boot: return {tom(1175, 55, 0.25)};
  case Som::tecla: return {ruido(900, 900, 16)};
  case Som::iniciar:
    return {tom(783.99, 60, 0.25),
            tom(1046.5, 60, 0.25),
            tom(1318.5, 60, 0.25),
            tom(1568, 90, 0.25),
            pausa(30),
            deslize(1568, 2093, 200, 0.25)};
  // The falling noise frequency lengthens the time each random level is held, from 3 samples at
  // 900 Hz to 9 near 300 Hz, so the hit gets duller.
  case Som::golpe: return {ruido(900, 300, 30), deslize(180, 90, 60, 0.25)};
  case Som::golpeForte: return {ruido(600, 120, 50), deslize(110, 55, 160, 0.5)};
  case Som::cura:
    return {tom(1046.5, 50, 0.25), tom(1318.5, 50, 0.25), tom(1568, 50, 0.25), tom(2093, 140, 0.125)};
  case Som::escudo: return {tom(1568, 40, 0.5), deslize(1975, 1760, 120, 0.125)};
  case Som::cartucho:
    return {ruido(120, 120, 45), pausa(35), deslize(440, 880, 50, 0.25), tom(1320, 70, 0.25)};
  case Som::dica: return {tom(1568, 50, 0.125), pausa(15), tom(2093, 80, 0.125)};
  case Som::acerto:
    return {tom(523.25, 70, 0.5), tom(659.25, 70, 0.5), tom(783.99, 70, 0.5), tom(1046.5, 180, 0.5)};
  case Som::perfeito:
    return {tom(523.25, 55, 0.5),
            tom(659.25, 55, 0.5),
            tom(783.99, 55, 0.5),
            tom(1046.5, 55, 0.5),
            tom(1318.5, 55, 0.5),
            tom(1568, 55, 0.5),
            pausa(40),
            tom(1046.5, 70, 0.5),
            tom(1568, 260, 0.5)};
  case Som::erro: return {tom(196, 110, 0.5), pausa(20), deslize(147, 110, 240, 0.5)};
  case Som::solucao:
    return {tom(392, 150, 0.5), tom(330, 150, 0.5), tom(262, 150, 0.5), ruido(196, 196, 120),
            deslize(196, 98, 380, 0.5)};
  }
  return {};
}

const std::array<std::vector<Nota>, todosOsSons.size()>& tabela() {
  static const auto t = [] {
    std::array<std::vector<Nota>, todosOsSons.size()> r;
    for (const Som s : todosOsSons)
      r[static_cast<size_t>(s)] = montar(s);
    return r;
  }();
  return t;
}

} // namespace

// The reference stays valid for the rest of the run. The index is not checked, so `som` must be a
// declared member.
const std::vector<Nota>& notas(Som som) {
  return tabela()[static_cast<size_t>(som)];
}

// Rests count too: `cartucho` gives 45 + 35 + 50 + 70 = 200 ms. `Sons::tocar` uses the sum to
// decide how long light effects are held back.
int duracaoMs(Som som) {
  const auto& n = notas(som);
  return std::accumulate(n.begin(), n.end(), 0, [](int total, const Nota& nota) { return total + nota.ms; });
}

bool leve(Som som) {
  return som == Som::boot || som == Som::tecla || som == Som::clique;
}

// A value outside the enum falls through to a null string.
QString nome(Som som) {
  switch (som) {
  case Som::executar: return QStringLiteral("executar");
  case Som::acerto: return QStringLiteral("acerto");
  case Som::perfeito: return QStringLiteral("perfeito");
  case Som::erro: return QStringLiteral("erro");
  case Som::dica: return QStringLiteral("dica");
  case Som::solucao: return QStringLiteral("solucao");
  case Som::cartucho: return QStringLiteral("cartucho");
  case Som::clique: return QStringLiteral("clique");
  case Som::boot: return QStringLiteral("boot");
  case Som::tecla: return QStringLiteral("tecla");
  case Som::iniciar: return QStringLiteral("iniciar");
  case Som::golpe: return QStringLiteral("golpe");
  case Som::golpeForte: return QStringLiteral("golpeForte");
  case Som::cura: return QStringLiteral("cura");
  case Som::escudo: return QStringLiteral("escudo");
  }
  return {};
}
