/*
 * Draws the recall chart from the points kept by definir, which also finds the largest review
 * count for scaling the bars. A repaint works from back to front: grid and goal line, count bars,
 * date labels, recall line, dots, and last the mark of the selected day. The same index picks a
 * day's entry in _pontos, its slot on the x axis and its description.
 */
#include "ui/estatisticas/grafico_evolucao.h"

#include "ui/componentes/cores.h"
#include "ui/estatisticas/eixos.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace te = textos_estatisticas;

namespace {

// Both are passed to the base class as margins and reused to size the label boxes, so a change
// here moves the plot and its labels together.
constexpr qreal eixoY = 44;
constexpr qreal eixoX = 20;
// The count bars take the lower part of the plot.
constexpr qreal alturaDasBarras = 0.35;
constexpr double meta = 0.9;

} // namespace

GraficoEvolucao::GraficoEvolucao(QWidget* pai)
    : GraficoDeFatias(QStringLiteral("Evolução da retenção"), QMarginsF(eixoY, 8, 8, eixoX), pai) {}

void GraficoEvolucao::definir(std::vector<PontoEvolucao> pontos) {
  _pontos = std::move(pontos);
  // Starts again from zero, or a quieter set of points would still be scaled by the peak of the
  // previous one.
  _maximo = 0;
  for (const PontoEvolucao& p : _pontos)
    _maximo = std::max(_maximo, p.revisoes);
  valoresMudaram();
}

QString GraficoEvolucao::descricao(int i) const {
  const PontoEvolucao& p = _pontos.at(static_cast<std::size_t>(i));
  // Tests whether there is a value, not its size: a day with 0 % recalled still gets the second
  // sentence.
  if (!p.lembrou)
    return te::dataLonga(p.data) + QStringLiteral(": nenhuma revisão pontuada nos 7 dias até aqui");
  return te::dataLonga(p.data) + QStringLiteral(": lembrou ") + te::porcento(p.lembrou) +
         QStringLiteral(" nos 7 dias até aqui (") + te::revisoes(p.revisoes) + u')';
}

void GraficoEvolucao::desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const {
  const QRectF plano = this->plano(area);
  const int n = quantidade();
  const auto y = [&](double fracao) { return plano.bottom() - fracao * plano.height(); };
  for (const double marca : {0.0, 0.5, 1.0})
    eixos::linhaDeGrade(pintor, plano, y(marca), p.borda);
  eixos::linhaDeGrade(pintor, plano, y(meta), p.ok, true);
  for (const double marca : {0.0, 0.5, meta, 1.0})
    eixos::rotulo(pintor, QRectF(area.left(), y(marca) - 8, eixoY - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                  te::porcento(marca), marca == meta ? p.ok : p.textoSuave);
  // The empty chart keeps its axes; past this point n divides the plot's width.
  if (n == 0)
    return;

  const qreal largura = plano.width() / n;
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(comAlfa(p.textoSuave, 0.18));
  for (int i = 0; i < n && _maximo > 0; ++i) {
    // The cast keeps the division from being an integer one. With a peak of 40, a day of 20
    // reviews on a plot 200 high gets 20 / 40 * 0.35 * 200 = 35.
    const qreal altura =
        double(_pontos[static_cast<std::size_t>(i)].revisoes) / _maximo * alturaDasBarras * plano.height();
    pintor.drawRect(
        QRectF(plano.left() + i * largura + largura * 0.15, plano.bottom() - altura, largura * 0.7, altura));
  }

  // Month starts along the x axis, skipped where they would crowd.
  qreal ultimoRotulo = -1e9;
  for (int i = 0; i < n; ++i) {
    const QDate d = _pontos[static_cast<std::size_t>(i)].data;
    if (d.day() != 1 && i != 0)
      continue;
    const QString texto = d.day() == 1 ? te::mes(d.month()) : te::dataCurta(d);
    const qreal x = eixos::centro(i, n, plano);
    const qreal largura = eixos::larguraDoRotulo(texto);
    // Measured from the last label drawn, not the last one considered, so a skipped month does not
    // push out the next.
    if (x - ultimoRotulo < largura + 12 || x + largura > area.right())
      continue;
    ultimoRotulo = x;
    eixos::rotulo(pintor, QRectF(x - 2, plano.bottom() + 3, 80, eixoX - 3), Qt::AlignLeft | Qt::AlignTop,
                  texto, p.textoSuave);
  }

  QPainterPath linha;
  bool aberta = false;
  for (int i = 0; i < n; ++i) {
    const auto& lembrou = _pontos[static_cast<std::size_t>(i)].lembrou;
    if (!lembrou) {
      // A missing day lifts the pen. With values on days 0, 1 and 3, the path joins 0 to 1 and
      // starts anew at 3.
      aberta = false;
      continue;
    }
    const QPointF ponto(eixos::centro(i, n, plano), y(*lembrou));
    aberta ? linha.lineTo(ponto) : linha.moveTo(ponto);
    aberta = true;
  }
  pintor.setBrush(Qt::NoBrush);
  pintor.setPen(QPen(p.destaque, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  pintor.drawPath(linha);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(p.destaque);
  // A day between two gaps adds only a moveTo, which strokes nothing; its dot is what makes it
  // visible.
  for (int i = 0; i < n; ++i)
    if (const auto& lembrou = _pontos[static_cast<std::size_t>(i)].lembrou)
      pintor.drawEllipse(QPointF(eixos::centro(i, n, plano), y(*lembrou)), 1.8, 1.8);

  if (!destacado())
    return;
  const int s = selecionado();
  const qreal x = eixos::centro(s, n, plano);
  pintor.setPen(QPen(comAlfa(p.texto, 0.35), 1));
  pintor.drawLine(QPointF(x, plano.top()), QPointF(x, plano.bottom()));
  // On a gap day the vertical line alone marks the selection.
  if (const auto& lembrou = _pontos[static_cast<std::size_t>(s)].lembrou) {
    pintor.setPen(QPen(p.superficie, 2));
    pintor.setBrush(p.destaque);
    pintor.drawEllipse(QPointF(x, y(*lembrou)), 5, 5);
  }
}
