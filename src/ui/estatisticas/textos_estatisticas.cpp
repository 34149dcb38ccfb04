/*
 * Turns counts, shares and dates into Portuguese texts using its own name tables and separators,
 * without asking for a locale. Both date functions take the month from `mesAbreviado`, which
 * builds on `mes`, and `conhecimento` formats its estimate through `decimal`.
 */
#include "ui/estatisticas/textos_estatisticas.h"

#include "estatisticas/conceitos.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, 12> meses{"jan", "fev", "mar", "abr", "mai", "jun",
                                            "jul", "ago", "set", "out", "nov", "dez"};
constexpr std::array<const char*, 7> diasDaSemana{"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// "mar." for the abbreviated months; "maio" is short enough to keep whole.
QString mesAbreviado(int m) {
  return m == 5 ? QStringLiteral("maio") : textos_estatisticas::mes(m) + u'.';
}

} // namespace

namespace textos_estatisticas {

// Rounds to whole percents, so 0.874 gives 87; NaN and infinity get the same dash as no value. The
// no-break space keeps number and sign on one line.
QString porcento(std::optional<double> fracao) {
  if (!fracao || !std::isfinite(*fracao))
    return QStringLiteral("—");
  return QString::number(std::lround(*fracao * 100)) + QStringLiteral("\u00a0%");
}

QString decimal(double x, int casas) {
  return QString::number(x, 'f', casas).replace(u'.', u',');
}

QString revisoes(qint64 n) {
  return QString::number(n) + (n == 1 ? QStringLiteral(" revisão") : QStringLiteral(" revisões"));
}

// Months count from 1, so 3 reads entry 2, "mar"; a number outside 1 to 12 gives an empty string.
QString mes(int m) {
  return m >= 1 && m <= 12 ? QString::fromUtf8(meses[static_cast<std::size_t>(m - 1)]) : QString();
}

QString dataCurta(const QDate& d) {
  return QString::number(d.day()) + u' ' + mesAbreviado(d.month());
}

// Needs a valid date: Qt numbers the days from 1 (Monday) to 7 (Sunday), hence the minus one, and
// gives 0 for an invalid date.
QString dataLonga(const QDate& d) {
  return QString::fromUtf8(diasDaSemana[static_cast<std::size_t>(d.dayOfWeek() - 1)]) + QStringLiteral(", ") +
         QString::number(d.day()) + QStringLiteral(" de ") + mesAbreviado(d.month()) +
         QStringLiteral(" de ") + QString::number(d.year());
}

QString conhecimento(const Conhecimento& c) {
  return QStringLiteral("≈ %1 de %2 conceitos lembrados agora").arg(decimal(c.lembrados)).arg(c.conceitos);
}

} // namespace textos_estatisticas
