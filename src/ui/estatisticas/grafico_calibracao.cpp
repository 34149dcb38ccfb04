#include "ui/estatisticas/grafico_calibracao.h"

#include "ui/componentes/cores.h"
#include "ui/estatisticas/eixos.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"

#include <QPainter>

#include <cmath>

namespace te = textos_estatisticas;

namespace {

constexpr qreal eixoY = 58;
constexpr qreal eixoX = 34;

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
  if (f.revisoes == 0)
    return faixa + QStringLiteral("nenhuma revisão");
  return faixa + QStringLiteral("previsto ") + te::porcento(f.previsto) + QStringLiteral(", medido ") +
         te::porcento(f.medido) + QStringLiteral(" (95 %: ") + te::porcento(f.ic->de) +
         QStringLiteral(" a ") + te::porcento(f.ic->ate) + QStringLiteral("), ") + te::revisoes(f.revisoes);
}

QRectF GraficoCalibracao::_plano(const QRectF& area) const {
  // Square, so that the diagonal is the line of agreement at 45°, and centred with its axes.
  const QRectF livre = area.adjusted(eixoY, 8, -12, -eixoX);
  const qreal lado = std::min(livre.width(), livre.height());
  return QRectF(livre.left() + (livre.width() - lado) / 2, livre.top(), lado, lado);
}

int GraficoCalibracao::indiceEm(const QPointF& ponto, const QRectF& area) const {
  const QRectF plano = _plano(area);
  if (!plano.adjusted(-6, -6, 6, 6).contains(ponto))
    return -1;
  // The band the x falls in.
  const double x = (ponto.x() - plano.left()) / plano.width();
  for (int i = 0; i < quantidade(); ++i) {
    const FaixaCalibracao& f = _calibracao.faixas[static_cast<std::size_t>(i)];
    if (x < f.ate || i == quantidade() - 1)
      return i;
  }
  return -1;
}

void GraficoCalibracao::desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const {
  const QRectF plano = _plano(area);
  const auto ponto = [&](double x, double y) {
    return QPointF(plano.left() + x * plano.width(), plano.bottom() - y * plano.height());
  };
  // The bands as alternating stripes, the selected one marked.
  for (int i = 0; i < quantidade(); ++i) {
    const FaixaCalibracao& f = _calibracao.faixas[static_cast<std::size_t>(i)];
    const QRectF faixa(ponto(f.de, 1), ponto(f.ate, 0));
    const bool escolhida = destacado() && i == selecionado();
    pintor.fillRect(faixa, escolhida ? comAlfa(p.destaque, 0.14) : (i % 2 ? p.superficieAlt : p.superficie));
    eixos::rotulo(pintor, QRectF(faixa.left(), plano.bottom() + 3, faixa.width(), 14),
                  Qt::AlignHCenter | Qt::AlignTop, faixa.width() >= 40 ? faixaEmTexto(f) : QString(),
                  p.textoSuave);
  }
  pintor.setPen(QPen(p.borda, 1));
  pintor.setBrush(Qt::NoBrush);
  pintor.drawRect(plano);
  for (const double marca : {0.0, 0.5, 1.0})
    eixos::rotulo(pintor, QRectF(plano.left() - eixoY, ponto(0, marca).y() - 8, eixoY - 8, 16),
                  Qt::AlignRight | Qt::AlignVCenter, te::porcento(marca), p.textoSuave);
  eixos::rotulo(pintor, QRectF(plano.left(), plano.bottom() + 17, plano.width(), 14),
                Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("previsto pela curva →"), p.textoSuave);
  pintor.save();
  pintor.translate(plano.left() - eixoY + 2, plano.center().y());
  pintor.rotate(-90);
  eixos::rotulo(pintor, QRectF(-plano.height() / 2, -2, plano.height(), 14), Qt::AlignHCenter | Qt::AlignTop,
                QStringLiteral("medido →"), p.textoSuave);
  pintor.restore();

  QPen diagonal(p.ok, 1.5);
  diagonal.setDashPattern({5, 4});
  pintor.setPen(diagonal);
  pintor.drawLine(ponto(0, 0), ponto(1, 1));

  for (int i = 0; i < quantidade(); ++i) {
    const FaixaCalibracao& f = _calibracao.faixas[static_cast<std::size_t>(i)];
    if (f.revisoes == 0 || !f.previsto || !f.medido || !f.ic)
      continue;
    const QPointF centro = ponto(*f.previsto, *f.medido);
    pintor.setPen(QPen(p.destaque, 2, Qt::SolidLine, Qt::FlatCap));
    pintor.drawLine(ponto(*f.previsto, f.ic->de), ponto(*f.previsto, f.ic->ate));
    pintor.drawLine(ponto(*f.previsto, f.ic->de) - QPointF(4, 0),
                    ponto(*f.previsto, f.ic->de) + QPointF(4, 0));
    pintor.drawLine(ponto(*f.previsto, f.ic->ate) - QPointF(4, 0),
                    ponto(*f.previsto, f.ic->ate) + QPointF(4, 0));
    const bool escolhida = destacado() && i == selecionado();
    pintor.setPen(QPen(p.superficie, escolhida ? 2.5 : 1.5));
    pintor.setBrush(p.destaque);
    const qreal raio = escolhida ? 6.5 : 5;
    pintor.drawEllipse(centro, raio, raio);
    const QString n = QStringLiteral("n = ") + QString::number(f.revisoes);
    const bool aEsquerda = centro.x() + 10 + eixos::larguraDoRotulo(n) > plano.right();
    eixos::rotulo(pintor,
                  aEsquerda ? QRectF(centro.x() - 90, centro.y() - 16, 80, 14)
                            : QRectF(centro.x() + 8, centro.y() - 16, 80, 14),
                  (aEsquerda ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, n, p.texto);
  }
}
