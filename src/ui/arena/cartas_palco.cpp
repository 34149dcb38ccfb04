/*
 * Turns the JSON of a letter into a parchment card that swings into place, and paints a mist with
 * a waiting message. The card's height, computed at construction, and each repaint come from the
 * same layout function, which measures with the font helpers that the painting uses; a font
 * changed in one place only would make text overflow its box. While the entrance runs, each new
 * animation value emits `mudou`, and pintar reads the progress of that moment.
 */
#include "ui/arena/cartas_palco.h"

#include "ui/tema/tema.h"

#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal margem = 16;
constexpr qreal espaco = 8;
constexpr qreal alturaChip = 22;
constexpr qreal recuoChip = 8;
const QColor pergaminho = QColor::fromRgba(0xFFF3E3BF);
const QColor bordaCarta = QColor::fromRgba(0xFF8B6A3E);
const QColor tinta = QColor::fromRgba(0xFF4A3420);

// The colour argument is irrelevant here, as in fonteChip: only the font of the style is kept, and
// the painter sets its own pen.
QFont fonteRemetente() {
  return estiloMono(QColor(), 13, 800).fonte;
}

QFont fonteMensagem() {
  QFont f = fonteInterface(13);
  f.setItalic(true);
  return f;
}

QFont fonteChip() {
  return estiloMono(QColor(), 11.5).fonte;
}

// Numbers keep at most 15 significant digits, which hides binary rounding: 30 gives "30" and
// 0.30000000000000004 gives "0.3". Null, missing values, arrays and objects give an empty text.
QString textoDe(const QJsonValue& v) {
  if (v.isString())
    return v.toString();
  if (v.isDouble())
    return QString::number(v.toDouble(), 'g', 15);
  if (v.isBool())
    return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return QString();
}

// Where each piece of the card goes, with the card's top-left corner at (0, 0).
struct Disposicao {
  QRectF remetente;
  QRectF mensagem;
  std::vector<QRectF> chips;
  qreal altura = 0;
};

// Stacks the pieces downwards with `y` at the top of the next one. Each piece adds its own gap
// after it, so a card without message or enemies is just the sender's line between two margins.
Disposicao dispor(const ConteudoCarta& c) {
  Disposicao d;
  const qreal largura = CartaAberta::largura - 2 * margem;
  qreal y = margem;
  const QFontMetricsF remetente(fonteRemetente());
  d.remetente = QRectF(margem, y, largura, remetente.height());
  y += remetente.height() + espaco;
  if (!c.mensagem.isEmpty()) {
    // The height of 1e4 is only a generous limit: the text wraps at the card's inner width and the
    // height it really takes comes back.
    const QRectF r =
        QFontMetricsF(fonteMensagem()).boundingRect(QRectF(0, 0, largura, 1e4), Qt::TextWordWrap, c.mensagem);
    d.mensagem = QRectF(margem, y, largura, r.height());
    y += r.height() + espaco;
  }
  const QFontMetricsF chip(fonteChip());
  qreal x = margem;
  for (const QString& texto : c.inimigos) {
    const qreal w = std::min(chip.horizontalAdvance(texto) + 2 * recuoChip, largura);
    // The first chip of a row never wraps, so even one as wide as the card leaves no empty row
    // above it.
    if (x > margem && x + w > margem + largura) {
      x = margem;
      y += alturaChip + 6;
    }
    // One rectangle per enemy, in the same order: pintar finds the chip by the enemy's index.
    d.chips.emplace_back(x, y, w, alturaChip);
    x += w + 6;
  }
  if (!c.inimigos.isEmpty())
    y += alturaChip + espaco;
  // Takes back the gap left after the last piece and puts the bottom margin in its place.
  d.altura = y - espaco + margem;
  return d;
}

} // namespace

// Malformed JSON yields an empty object, hence the sender "Carta", no message and no enemies. An
// enemy with `tipo` "orc" and `hp` 30 reads "orc · hp 30"; an entry that is not an object still
// gets a chip, with both values blank.
ConteudoCarta lerCarta(const QString& json) {
  const QJsonObject carta = QJsonDocument::fromJson(json.toUtf8()).object();
  ConteudoCarta c;
  c.remetente = carta.value(QStringLiteral("remetente")).isString()
                    ? carta.value(QStringLiteral("remetente")).toString()
                    : QStringLiteral("Carta");
  c.mensagem = carta.value(QStringLiteral("mensagem")).toString();
  for (const QJsonValue& v : carta.value(QStringLiteral("inimigos")).toArray()) {
    const QJsonObject i = v.toObject();
    c.inimigos << textoDe(i.value(QStringLiteral("tipo"))) + QStringLiteral(" · hp ") +
                      textoDe(i.value(QStringLiteral("hp")));
  }
  return c;
}

// The height is laid out from `_conteudo`, so the class must declare `_conteudo` before `_altura`:
// members are initialised in declaration order.
CartaAberta::CartaAberta(const QString& json, QObject* pai)
    : QObject(pai), _conteudo(lerCarta(json)), _altura(dispor(_conteudo).altura),
      _entrada(new QVariantAnimation(this)) {
  _entrada->setDuration(msEntrada);
  _entrada->setStartValue(0.0);
  _entrada->setEndValue(1.0);
  // OutBack overshoots its end value before settling, so progress goes briefly above 1 and the
  // card is for a moment slightly larger than its final size.
  _entrada->setEasingCurve(QEasingCurve::OutBack);
  connect(_entrada, &QVariantAnimation::valueChanged, this, &CartaAberta::mudou);
  _entrada->start();
}

// Outside the entrance the value is exactly 1, so a settled card is drawn upright and at full
// size.
qreal CartaAberta::progresso() const {
  return entrando() ? _entrada->currentValue().toDouble() : 1.0;
}

bool CartaAberta::entrando() const {
  return _entrada->state() == QAbstractAnimation::Running;
}

void CartaAberta::pintar(QPainter& p, const QPointF& centro) const {
  const qreal t = progresso();
  const Disposicao d = dispor(_conteudo);
  p.save();
  // Transformations act on the drawing in reverse order: the card is first centred on the origin,
  // then scaled, turned and moved to `centro`. At progress 0 it is tilted 0.2 rad (about 11.5°) at
  // 0.6 of its size; at 0.5, 0.1 rad and 0.8.
  p.translate(centro);
  p.rotate(qRadiansToDegrees(0.2 * (1 - t)));
  const qreal escala = 0.6 + 0.4 * t;
  p.scale(escala, escala);
  p.translate(-largura / 2, -d.altura / 2);

  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(QRectF(3, 5, largura, d.altura), 6, 6);
  p.setPen(QPen(bordaCarta, 2));
  p.setBrush(pergaminho);
  // The inset of 1 is half the pen's width, so the border's outer edge falls on the card's bounds.
  p.drawRoundedRect(QRectF(1, 1, largura - 2, d.altura - 2), 6, 6);

  p.setPen(tinta);
  p.setFont(fonteRemetente());
  p.drawText(d.remetente, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetrics(fonteRemetente())
                 .elidedText(QStringLiteral("📜 ") + _conteudo.remetente, Qt::ElideRight,
                             qRound(d.remetente.width())));
  if (!d.mensagem.isEmpty()) {
    p.setFont(fonteMensagem());
    p.drawText(d.mensagem, Qt::TextWordWrap, _conteudo.mensagem);
  }
  p.setFont(fonteChip());
  for (qsizetype i = 0; i < _conteudo.inimigos.size(); ++i) {
    const QRectF& chip = d.chips[static_cast<size_t>(i)];
    p.setPen(QPen(bordaCarta, 1));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(tinta);
    // A chip has twice `recuoChip` around its text and the limit here takes off one, so only a
    // chip cut to the card's width gets an ellipsis.
    p.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(fonteChip())
                   .elidedText(_conteudo.inimigos[i], Qt::ElideRight, qRound(chip.width() - recuoChip)));
  }
  p.restore();
}

void pintarNevoa(QPainter& p, const QRectF& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient nevoa(area.center(), area.width() / 2);
  nevoa.setColorAt(0, QColor(255, 255, 255, 38));
  nevoa.setColorAt(0.6, QColor(255, 255, 255, 18));
  nevoa.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(nevoa);
  p.scale(1, area.height() / area.width());
  const QPointF centro(area.center().x(), area.center().y() * area.width() / area.height());
  p.drawEllipse(centro, area.width() / 2, area.width() / 2);
  p.restore();

  struct Linha {
    QString texto;
    qreal tamanho;
    int peso;
    qreal alfa;
  };
  const Linha linhas[] = {{QStringLiteral("? ? ?"), 40, 800, 0.85},
                          {QStringLiteral("Inimigos a caminho…"), 14, 400, 0.7},
                          {QStringLiteral("Leia a carta antes de olhar o campo."), 12, 400, 0.5}};
  // Adds up the line heights first to centre the block vertically. The drawing loop must advance
  // by the same height plus 4, or the block would drift off centre.
  qreal altura = 0;
  for (const Linha& l : linhas)
    altura += QFontMetricsF(estiloMono(QColor(), l.tamanho, l.peso).fonte).height() + 4;
  qreal y = area.center().y() - altura / 2;
  p.save();
  for (const Linha& l : linhas) {
    const QFont f = estiloMono(QColor(), l.tamanho, l.peso).fonte;
    const qreal h = QFontMetricsF(f).height();
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, qRound(255 * l.alfa)));
    p.drawText(QRectF(area.left(), y, area.width(), h), Qt::AlignCenter | Qt::TextSingleLine, l.texto);
    y += h + 4;
  }
  p.restore();
}
