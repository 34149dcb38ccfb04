#include "domain/agendador.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double msPorMinuto = 60'000;
constexpr double msPorDia = 86'400'000;

// Stability and difficulty of a first review, by rating (index 0 is never selected).
constexpr std::array<double, 5> s0{0.0, 0.007, 0.5, 2.0, 5.0};
constexpr std::array<double, 5> d0{0.0, 7.0, 6.0, 5.0, 3.5};

// One decimal digit with a decimal comma; exact ties go up, as JavaScript's toFixed does.
QString umDecimal(double x) {
  return QString::number(x, 'f', 1).replace(u'.', u',');
}

// Whole number nearest to x (halves away from zero), as text.
QString inteiro(double x) {
  return QString::number(static_cast<qint64>(std::round(x)));
}

// agora + ms, held at the first or last representable moment when the sum would pass it. Those lie
// far beyond any real date; holding them only stops a wrap-around that would make a concept
// learnt for ages due at once.
qint64 somarLimitado(qint64 agora, double ms) {
  constexpr double limite = 9.0e18;
  qint64 soma = 0;
  if (ms < limite && ms > -limite && !__builtin_add_overflow(agora, static_cast<qint64>(ms), &soma))
    return soma;
  return ms > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

Pontuacao pontuar(qint64 falhas, qint64 segundos, bool usouDica, bool viuSolucao) {
  if (viuSolucao)
    return Pontuacao{0, 1};
  const double passos = std::round((static_cast<double>(segundos) - 120) / 30);
  const double penalidade = std::clamp(2 * passos, 0.0, 25.0);
  // In reals, so that an absurd failure count cannot overflow on its way to the floor of 10.
  const double bruta = 100 - 15 * static_cast<double>(falhas) - (usouDica ? 20 : 0) - penalidade;
  const auto nota = static_cast<qint64>(std::clamp(bruta, 10.0, 100.0));
  const qint64 rating = nota >= 90 ? 4 : nota >= 65 ? 3 : 2;
  return Pontuacao{nota, rating};
}

void agendar(EstadoMemoria& estado, qint64 rating, qint64 agora) {
  if (rating < 1 || rating > 4)
    return;
  if (estado.repeticoes == 0) {
    estado.estabilidade = s0[rating];
    estado.dificuldade = d0[rating];
  } else if (rating == 1) {
    estado.estabilidade = std::max(estado.estabilidade * 0.25, 0.007);
    estado.dificuldade = std::clamp(estado.dificuldade + 1.2, 1.0, 10.0);
    ++estado.lapsos;
  } else {
    const double d = estado.dificuldade;
    const double fator = rating == 2 ? 0.5 : rating == 3 ? 1.6 : 2.8;
    estado.estabilidade *= fator * (11 - d) / 6 + 1;
    estado.dificuldade = std::clamp(d + static_cast<double>(3 - rating) * 0.6, 1.0, 10.0);
  }
  ++estado.repeticoes;
  estado.proximaRevisao = somarLimitado(agora, std::round(estado.estabilidade * msPorDia));
}

QString quando(qint64 momento, qint64 agora) {
  if (momento <= agora)
    return QStringLiteral("agora");
  qint64 ms = 0;
  if (__builtin_sub_overflow(momento, agora, &ms))
    ms = std::numeric_limits<qint64>::max();
  const double minutos = static_cast<double>(ms) / msPorMinuto;
  if (minutos < 60)
    return QStringLiteral("em ") + inteiro(std::clamp(std::round(minutos), 1.0, 59.0)) +
           QStringLiteral(" min");
  if (minutos < 1440)
    return QStringLiteral("em ") + inteiro(minutos / 60) + QStringLiteral(" h");
  const double dias = static_cast<double>(ms) / msPorDia;
  if (dias < 60)
    return QStringLiteral("em ") + inteiro(dias) + QStringLiteral(" d");
  return QStringLiteral("em ") + umDecimal(dias / 30) + QStringLiteral(" meses");
}

QString formatarEstabilidade(double estabilidade) {
  if (estabilidade >= 1)
    return umDecimal(estabilidade) + QStringLiteral(" d");
  return umDecimal(estabilidade * 24) + QStringLiteral(" h");
}
