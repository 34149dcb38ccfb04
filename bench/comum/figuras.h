#pragma once

// Figures of repeated measurements for the benchmarks that judge a screen's work: each stretch is
// timed in the thread's CPU time, which a machine busy with other work does not inflate, and in
// wall-clock time, printed beside it.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <stdlib.h>
#include <thread>
#include <time.h>

struct Figura {
  double mediana;
  double p95;
  double maximo;
};

inline Figura figura(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto em = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5))];
  };
  return {em(0.5), em(0.95), ms.back()};
}

inline double relogioMs(clockid_t relogio) {
  timespec t{};
  clock_gettime(relogio, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One measured stretch, in the thread's CPU time and in wall-clock time.
struct Medida {
  std::vector<double> cpu;
  std::vector<double> parede;
};

template <typename F> void medir(Medida& m, bool guardar, F&& trecho) {
  const double c0 = relogioMs(CLOCK_THREAD_CPUTIME_ID);
  const double p0 = relogioMs(CLOCK_MONOTONIC);
  trecho();
  if (!guardar)
    return;
  m.cpu.push_back(relogioMs(CLOCK_THREAD_CPUTIME_ID) - c0);
  m.parede.push_back(relogioMs(CLOCK_MONOTONIC) - p0);
}

// Prints a figure; true when its CPU time keeps within the limits.
inline bool relatar(const char* nome, const Medida& m, std::optional<double> limiteMediana,
                    double limiteP95) {
  const Figura cpu = figura(m.cpu);
  const Figura parede = figura(m.parede);
  std::printf("%s, %zu medidas\n  CPU:     mediana %6.2f ms, p95 %6.2f ms, máximo %6.2f ms\n"
              "  relógio: mediana %6.2f ms, p95 %6.2f ms, máximo %6.2f ms\n",
              nome, m.cpu.size(), cpu.mediana, cpu.p95, cpu.maximo, parede.mediana, parede.p95,
              parede.maximo);
  bool ok = true;
  if (limiteMediana && cpu.mediana > *limiteMediana) {
    std::printf("  ACIMA DO LIMITE: mediana acima de %.0f ms\n", *limiteMediana);
    ok = false;
  }
  if (cpu.p95 > limiteP95) {
    std::printf("  ACIMA DO LIMITE: p95 acima de %.0f ms\n", limiteP95);
    ok = false;
  }
  return ok;
}

// The machine's load beside the figures.
inline void imprimirCarga() {
  double carga[1] = {0};
  getloadavg(carga, 1);
  std::printf("carga da máquina: %.1f em %u núcleos\n", carga[0], std::thread::hardware_concurrency());
}
