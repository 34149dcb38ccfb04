/*
 * Pure functions that turn session and memory figures into the short texts and the bar fraction
 * the training screen shows. The three card functions share nuncaVisto() as their test for a
 * concept without reviews.
 */
#include "ui/treino/textos_treino.h"

#include "domain/agendador.h"

#include <algorithm>
#include <cmath>

QString mmss(qint64 segundos) {
  const qint64 s = std::max<qint64>(0, segundos);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString contagem(qint64 n, const QString& singular, const QString& plural) {
  return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

QString textoRelogio(qint64 offsetDias) {
  return offsetDias == 0 ? QStringLiteral("hoje") : QStringLiteral("+%1 d").arg(offsetDias);
}

QString rotuloRating(qint64 rating) {
  switch (rating) {
  case 1: return QStringLiteral("Errei");
  case 2: return QStringLiteral("Difícil");
  case 3: return QStringLiteral("Bom");
  case 4: return QStringLiteral("Fácil");
  default: return QString();
  }
}

QString umaDecimal(double valor) {
  // QString::number ignores the locale and writes a point, so replacing it is enough.
  return QString::number(valor, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<QString> notaDaFaixa(Faixa antes, Faixa depois) {
  if (antes == depois || antes == Faixa::novo)
    return std::nullopt;
  return QStringLiteral(" (era ") + rotulo(antes).toLower() + QLatin1Char(')');
}

QString saidaRecebida(const QString& recebido) {
  const std::optional<Valor> lido = lerJson(recebido);
  // Only a JSON string is unwrapped. Received text such as 42 is valid JSON but not a string, so
  // it comes back as it was.
  return lido && lido->tipo() == Valor::Tipo::texto ? lido->texto() : recebido;
}

bool nuncaVisto(const EstadoMemoria& e) {
  return e.repeticoes == 0;
}

double preenchimentoDaCarta(const EstadoMemoria& e) {
  if (nuncaVisto(e))
    return 0;
  // The logarithm spreads out short stabilities: 1 day gives ln 25 / ln 1441, about 0.44, and 60
  // days give exactly 1.
  const double f = std::log(1 + 24 * e.estabilidade) / std::log(1441.0);
  // A stability below -1/24 makes the logarithm NaN, which std::clamp would let through, hence the
  // separate test.
  return std::isnan(f) ? 0 : std::clamp(f, 0.0, 1.0);
}

QString voltaDaCarta(const EstadoMemoria& e, qint64 agora) {
  return nuncaVisto(e) ? QStringLiteral("nunca visto")
                       : QStringLiteral("volta ") + quando(e.proximaRevisao, agora);
}

QString resumoDaCarta(const EstadoMemoria& e) {
  if (nuncaVisto(e))
    return QStringLiteral("—");
  const QString nota = e.ultimaNota ? QString::number(*e.ultimaNota) : QStringLiteral("–");
  return QStringLiteral("S ") + formatarEstabilidade(e.estabilidade) + QStringLiteral(" · nota ") + nota;
}
