/*
 * Draws a calibration chart: predicted recall along x, measured recall along y, one point with its
 * confidence interval per band of predictions. definir stores the values and resets the selection;
 * the base class then calls desenhar, descricao and indiceEm. Drawing and hit testing both start
 * from _plano, so they agree on where a band lies. The layers go from back to front: stripes,
 * frame and labels, diagonal, then intervals, points and counts.
 */
#include "ui/estatisticas/grafico_calibracao.h"

#include "ui/componentes/cores.h"
#include "ui/estatisticas/eixos.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace te = textos_estatisticas;

namespace {

// Pixels kept left of the plot for the percentages and the upright title, and below it for the
// band limits and the other title.
constexpr qreal eixoY = 58;
constexpr qreal eixoX = 34;

// Limits are fractions: 0.7 and 0.8 read "70–80 %".
QString faixaEmTexto(const FaixaCalibracao& f) {
  return QStringLiteral("%1–%2\u00a0%").arg(std::lround(f.de * 100)).arg(std::lround(f.ate * 100));
}

} // namespace

GraficoCalibracao::GraficoCalibracao(QWidget* pai) : Grafico(QStringLiteral("Previsto e medido"), pai) {}

void GraficoCalibracao::definir(const Calibracao& calibracao) {
  _calibracao = calibracao;
  valoresMudaram();
}

QString GraficoCalibracao::descricao(int i) const {
  const FaixaCalibracao& f = _calibracao.faixas.at(static_cast<std::size_t>(i));
  const QString faixa = QStringLiteral("Previsão de ") + faixaEmTexto(f) + QStringLiteral(": ");
  // An empty band must leave here, because f.ic is dereferenced below.
  if (f.revisoes == 0)
    return faixa + QStringLiteral("nenhuma revisão");
  return faixa + QStringLiteral("previsto ") + te::porcento(f.previsto) + QStringLiteral(", medido ") +
         te::porcento(f.medido) + QStringLiteral(" (95 %: ") + te::porcento(f.ic->de) +
         QStringLiteral(" a ") + te::porcento(f.ic->ate) + QStringLiteral("), ") + te::revisoes(f.revisoes);
}

QRectF GraficoCalibracao::_plano(const QRectF& area) const {
  // As tall as the area; wider, up to a proportion that keeps the diagonal readable.
  const QRectF livre = area.adjusted(eixoY, 12, -12, -eixoX);
  // An area of 800 by 300 leaves 730 by 254; the width is held to 254 × 1.8 = 457.2, and the plot
  // moves 136.4 to the right to stay centred.
  const qreal largura = std::min(livre.width(), livre.height() * 1.8);
  return QRectF(livre.left() + (livre.width() - largura) / 2, livre.top(), largura, livre.height());
}

int GraficoCalibracao::indiceEm(const QPointF& ponto, const QRectF& area) const {
  const QRectF plano = _plano(area);
  // Six pixels of slack let points on the frame be hit.
  if (!plano.adjusted(-6, -6, 6, 6).contains(ponto))
    return -1;
  // The band the x falls in.
  const double x = (ponto.x() - plano.left()) / plano.width();
  // Relies on bands in ascending order: the first whose upper limit exceeds x wins, so an x on a
  // limit belongs to the next band. With the slack, -0.01 falls in the first band and 1.01 in the
  // last.
  for (int i = 0; i < quantidade(); ++i) {
    const FaixaCalibracao& f = _calibracao.faixas[static_cast<std::size_t>(i)];
    if (x < f.ate || i == quantidade() - 1)
      return i;
  }
  return -1;
}

void GraficoCalibracao::desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const {
  const QRectF plano = _plano(area);
  // Turns fractions into pixels. The y is flipped, as the painter's grows downwards: (0, 1) is the
  // top left corner and (1, 0) the bottom right.
  const auto ponto = [&](double x, double y) {
    return QPointF(plano.left() + x * plano.width(), plano.bottom() - y * plano.height());
  };
  // The bands as alternating stripes, the selected one marked, with their limits under them.
  qreal ultimoRotulo = -1e9;
  for (int i = 0; i < quantidade(); ++i) {
    const FaixaCalibracao& f = _calibracao.faixas[static_cast<std::size_t>(i)];
    const QRectF faixa(ponto(f.de, 1), ponto(f.ate, 0));
    const bool escolhida = destacado() && i == selecionado();
    pintor.fillRect(faixa, escolhida ? comAlfa(p.destaque, 0.14) : (i % 2 ? p.superficieAlt : p.superficie));
    for (const double limite : {f.de, f.ate}) {
      const QString texto = te::porcento(limite);
      const qreal largura = eixos::larguraDoRotulo(texto);
      const qreal x = ponto(limite, 0).x();
      // Skips a label that would start less than 6 pixels after the last one, which also drops a
      // limit shared by two bands. After a label ending at 115, one starting at 118 is skipped and
      // one at 125 drawn. The starting value of ultimoRotulo lets the first through.
      if (x - largura / 2 < ultimoRotulo + 6)
        continue;
      ultimoRotulo = x + largura / 2;
      eixos::rotulo(pintor, QRectF(x - largura / 2 - 1, plano.bottom() + 3, largura + 2, 14),
                    Qt::AlignHCenter | Qt::AlignTop, texto, p.textoSuave);
    }
  }
  // Framed after the stripes, whose fill would cover the line.
  pintor.setPen(QPen(p.borda, 1));
  pintor.setBrush(Qt::NoBrush);
  pintor.drawRect(plano);
  for (const double marca : {0.0, 0.5, 1.0})
    eixos::rotulo(pintor, QRectF(plano.left() - eixoY, ponto(0, marca).y() - 8, eixoY - 8, 16),
                  Qt::AlignRight | Qt::AlignVCenter, te::porcento(marca), p.textoSuave);
  eixos::rotulo(pintor, QRectF(plano.left(), plano.bottom() + 17, plano.width(), 14),
                Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("previsto pela curva →"), p.textoSuave);
  // After the turn, x runs up the screen, so the text's width is the plot's height. The restore
  // undoes this for the rest of the drawing.
  pintor.save();
  pintor.translate(plano.left() - eixoY + 2, plano.center().y());
  pintor.rotate(-90);
  eixos::rotulo(pintor, QRectF(-plano.height() / 2, -2, plano.height(), 14), Qt::AlignHCenter | Qt::AlignTop,
                QStringLiteral("medido →"), p.textoSuave);
  pintor.restore();

  // Where measured equals predicted: a point above the line did better than the curve foresaw, one
  // below did worse.
  QPen diagonal(p.ok, 1.5);
  diagonal.setDashPattern({5, 4});
  pintor.setPen(diagonal);
  pintor.drawLine(ponto(0, 0), ponto(1, 1));

  std::vector<QRectF> contagens;
  for (int i = 0; i < quantidade(); ++i) {
    const FaixaCalibracao& f = _calibracao.faixas[static_cast<std::size_t>(i)];
    // A band without reviews, or lacking one of the values read below, gets no point.
    if (f.revisoes == 0 || !f.previsto || !f.medido || !f.ic)
      continue;
    const QPointF centro = ponto(*f.previsto, *f.medido);
    // Flat caps end the bar exactly at the interval's limits.
    pintor.setPen(QPen(p.destaque, 2, Qt::SolidLine, Qt::FlatCap));
    pintor.drawLine(ponto(*f.previsto, f.ic->de), ponto(*f.previsto, f.ic->ate));
    pintor.drawLine(ponto(*f.previsto, f.ic->de) - QPointF(4, 0),
                    ponto(*f.previsto, f.ic->de) + QPointF(4, 0));
    pintor.drawLine(ponto(*f.previsto, f.ic->ate) - QPointF(4, 0),
                    ponto(*f.previsto, f.ic->ate) + QPointF(4, 0));
    const bool escolhida = destacado() && i == selecionado();
    // An outline in the surface colour sets the point off from its bar.
    pintor.setPen(QPen(p.superficie, escolhida ? 2.5 : 1.5));
    pintor.setBrush(p.destaque);
    const qreal raio = escolhida ? 6.5 : 5;
    pintor.drawEllipse(centro, raio, raio);
    // The count over the interval, or under it when the interval reaches the top or another
    // count stands there.
    const QString n = QStringLiteral("n = ") + QString::number(f.revisoes);
    const qreal largura = eixos::larguraDoRotulo(n) + 4;
    const QRectF acima(centro.x() - largura / 2, ponto(0, f.ic->ate).y() - 18, largura, 14);
    const QRectF abaixo(centro.x() - largura / 2, ponto(0, f.ic->de).y() + 4, largura, 14);
    const auto livre = [&](const QRectF& r) {
      return std::none_of(contagens.begin(), contagens.end(),
                          [&](const QRectF& o) { return o.intersects(r); });
    };
    // The upper place needs the interval to end at least 10 pixels below the plot's top, as the
    // text starts 18 above it and may rise 8 past the frame. Bands are placed in order, so an
    // earlier count keeps its place and a later one gives way.
    const QRectF lugar = acima.top() >= plano.top() - 8 && livre(acima) ? acima : abaixo;
    contagens.push_back(lugar);
    eixos::rotulo(pintor, lugar, Qt::AlignHCenter | Qt::AlignVCenter, n, p.texto);
  }
}
