/*
 * Draws the forecast as one bar per day, where element i of the array is the day i days after
 * _hoje. The date passed to definir is therefore as much a part of the data as the counts, and
 * both are replaced together. Drawing and descriptions derive their dates from it, and index 0 is
 * treated apart as today.
 */
#include "ui/estatisticas/grafico_previsao.h"

#include "ui/componentes/cores.h"
#include "ui/estatisticas/eixos.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"

#include <QPainter>

#include <algorithm>

namespace te = textos_estatisticas;

namespace {

constexpr qreal eixoY = 32;
constexpr qreal eixoX = 20;
// Leaves room for the count written above the tallest bar, whose box starts 15 above the bar's
// top.
constexpr qreal topo = 16;

QString conceitos(qint64 n) {
  return QString::number(n) + (n == 1 ? QStringLiteral(" conceito") : QStringLiteral(" conceitos"));
}

} // namespace

GraficoPrevisao::GraficoPrevisao(QWidget* pai)
    : GraficoDeFatias(QStringLiteral("Previsão de revisões"), QMarginsF(eixoY, topo, 8, eixoX), pai) {}

void GraficoPrevisao::definir(const std::array<qint64, diasDaPrevisao>& previsao, const QDate& hoje) {
  _previsao = previsao;
  _hoje = hoje;
  // The array has a fixed, non-zero length, so there is always an element to dereference.
  _maximo = *std::max_element(_previsao.begin(), _previsao.end());
  valoresMudaram();
  // New data puts the selection back on today, whichever day was selected before.
  selecionar(0);
}

QString GraficoPrevisao::descricao(int i) const {
  const qint64 n = _previsao.at(static_cast<std::size_t>(i));
  if (i == 0)
    return QStringLiteral("Hoje: ") + conceitos(n) + QStringLiteral(" para revisar, atrasados incluídos");
  return te::dataLonga(_hoje.addDays(i)) + QStringLiteral(": ") + conceitos(n) +
         (n == 1 ? QStringLiteral(" volta") : QStringLiteral(" voltam"));
}

void GraficoPrevisao::desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const {
  const QRectF plano = this->plano(area);
  const int n = quantidade();
  // At least 1, so a forecast of zeros does not divide by zero; its axis then reads 0 and 1.
  const qint64 escala = std::max<qint64>(_maximo, 1);
  const auto y = [&](qint64 valor) { return plano.bottom() - double(valor) / escala * plano.height(); };
  eixos::linhaDeGrade(pintor, plano, y(0), p.borda);
  eixos::linhaDeGrade(pintor, plano, y(escala), comAlfa(p.borda, 0.6), true);
  for (const qint64 marca : {qint64{0}, escala})
    eixos::rotulo(pintor, QRectF(area.left(), y(marca) - 8, eixoY - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                  QString::number(marca), p.textoSuave);

  const qreal largura = plano.width() / n;
  // Counts are written only where a slot has room for them: 30 days need a plot at least 480 wide.
  const bool numeros = largura >= 16;
  for (int i = 0; i < n; ++i) {
    const qint64 valor = _previsao[static_cast<std::size_t>(i)];
    const qreal x = eixos::centro(i, n, plano);
    const QRectF barra(x - largura * 0.34, y(valor), largura * 0.68, plano.bottom() - y(valor));
    const bool escolhida = destacado() && i == selecionado();
    pintor.setPen(escolhida ? QPen(p.texto, 1.5) : QPen(Qt::NoPen));
    pintor.setBrush(i == 0 ? p.aviso : p.destaque);
    if (valor > 0)
      pintor.drawRoundedRect(barra, 2, 2);
    else if (escolhida)
      pintor.drawLine(QPointF(barra.left(), plano.bottom()), QPointF(barra.right(), plano.bottom()));
    if (numeros && valor > 0)
      eixos::rotulo(pintor, QRectF(x - 20, barra.top() - 15, 40, 14), Qt::AlignHCenter | Qt::AlignBottom,
                    QString::number(valor), p.textoSuave);
  }
  // Weekly marks; the last one needs the forecast to cover at least 29 days.
  for (const int i : {0, 7, 14, 21, 28}) {
    const QString texto = i == 0 ? QStringLiteral("hoje") : te::dataCurta(_hoje.addDays(i));
    const qreal x = eixos::centro(i, n, plano);
    eixos::rotulo(pintor, QRectF(x - 40, plano.bottom() + 3, 80, eixoX - 3), Qt::AlignHCenter | Qt::AlignTop,
                  texto, p.textoSuave);
  }
}
