/*
 * Draws the boot log from a snapshot: `mostrar` stores the lines, the total and the cursor state
 * and asks for a repaint, and `paintEvent` works from those copies alone. The text runs down from
 * the top margin, with the cursor on the row after the last printed line and the progress bar
 * below.
 */
#include "ui/boot/visao_boot.h"

#include "ui/boot/estilo_boot.h"
#include "ui/boot/roteiro_boot.h"
#include "ui/tema/tema.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int margem = 32;
constexpr qreal tamanhoDaLinha = 14;
constexpr qreal tamanhoDaBarra = 13;
const QString ultimaLinha = QStringLiteral("PRONTO.");

} // namespace

VisaoBoot::VisaoBoot(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("visaoBoot"));
  setAttribute(Qt::WA_NoSystemBackground);
}

void VisaoBoot::mostrar(const QStringList& linhas, qsizetype total, bool cursor) {
  _linhas = linhas;
  _total = total;
  _cursor = cursor;
  update();
}

QSize VisaoBoot::minimumSizeHint() const {
  const qreal altura = estiloMono(estiloBoot::fosforo, tamanhoDaLinha).alturaLinha;
  // Room for at least 11 script lines plus the cursor's row: a total of 8 gives 12 rows, a total
  // of 15 gives 16.
  const int linhas = static_cast<int>(std::max<qsizetype>(_total, 11)) + 1;
  return QSize(2 * margem + QFontMetrics(estiloBoot::fonte(tamanhoDaLinha)).horizontalAdvance(u'M') * 36,
               2 * margem + qCeil(altura * linhas) +
                   2 * QFontMetrics(estiloBoot::fonte(tamanhoDaBarra)).height());
}

void VisaoBoot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const EstiloTexto estilo = estiloMono(estiloBoot::fosforo, tamanhoDaLinha);
  p.setFont(estilo.fonte);
  const QFontMetricsF m(estilo.fonte);
  // Each line sits in a box 1.5 times the font size, its text centred in it.
  const qreal topoDoTexto = (estilo.alturaLinha - m.height()) / 2 + m.ascent();
  qreal y = margem;
  for (const QString& linha : _linhas) {
    // The closing line is recognised by its whole text, so a script line worded differently stays
    // green.
    p.setPen(linha == ultimaLinha ? estiloBoot::branco : estiloBoot::fosforo);
    p.drawText(QPointF(margem, y + topoDoTexto), linha);
    y += estilo.alturaLinha;
  }
  p.setPen(estiloBoot::fosforo);
  p.drawText(QPointF(margem, y + topoDoTexto), _cursor ? QStringLiteral("█") : QStringLiteral(" "));

  const QFont fonteBarra = estiloBoot::fonte(tamanhoDaBarra);
  const QFontMetricsF mb(fonteBarra);
  // The bar rests on the bottom margin, but a log too tall for the widget pushes it down so that
  // it stays below the cursor's row.
  const qreal base = std::max(y + estilo.alturaLinha + mb.height(), height() - margem - mb.descent());
  p.setFont(fonteBarra);
  p.drawText(QPointF(margem, base), barraDeProgresso(_linhas.size(), _total));
}
