/*
 * Two small painted widgets that size themselves from their fonts. Setters ignore an unchanged
 * value and otherwise ask for a repaint; painting looks up the palette or the language at that
 * moment.
 */
#include "ui/treino/etiquetas.h"

#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QPainter>

namespace {

constexpr int ponto = 7;
constexpr int espaco = 6;

// Shared by sizeHint and paintEvent, so that the measured text is the drawn text.
QFont fonteContagem() {
  return fonteInterface(12, 600);
}

QFont fonteLinguagem() {
  return estiloMono(QColor(), 10, 700).fonte;
}

} // namespace

Contagem::Contagem(Tinta tinta, QWidget* pai) : QWidget(pai), _tinta(std::move(tinta)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Contagem::setTexto(const QString& texto) {
  if (texto == _texto)
    return;
  _texto = texto;
  // The width follows the text, so the layout must be told as well as the painter.
  updateGeometry();
  update();
}

QSize Contagem::sizeHint() const {
  const QFontMetrics m(fonteContagem());
  // A text 40 wide gives 7 + 6 + 40 + 1 = 54, the last point being slack.
  return QSize(ponto + espaco + m.horizontalAdvance(_texto) + 1, m.height());
}

void Contagem::paintEvent(QPaintEvent*) {
  const QColor cor = _tinta.em(Paleta::de(this));
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(cor);
  pintor.drawEllipse(QRectF(0, (height() - ponto) / 2.0, ponto, ponto));
  pintor.setPen(cor);
  pintor.setFont(fonteContagem());
  pintor.drawText(QRect(ponto + espaco, 0, width() - ponto - espaco, height()),
                  Qt::AlignVCenter | Qt::AlignLeft, _texto);
}

IconeLinguagem::IconeLinguagem(QWidget* pai) : QWidget(pai) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// No geometry update is needed: sizeHint measures "TS" for either language.
void IconeLinguagem::setLinguagem(Linguagem linguagem) {
  if (linguagem == _linguagem)
    return;
  _linguagem = linguagem;
  update();
}

QSize IconeLinguagem::sizeHint() const {
  const QFontMetrics m(fonteLinguagem());
  return QSize(m.horizontalAdvance(QStringLiteral("TS")) + 8, m.height() + 2);
}

void IconeLinguagem::paintEvent(QPaintEvent*) {
  const bool ts = _linguagem == Linguagem::ts;
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(QColor::fromRgb(ts ? 0xFF3178C6 : 0xFFF0DB4F));
  pintor.drawRoundedRect(rect(), 3, 3);
  pintor.setPen(ts ? QColor(Qt::white) : QColor::fromRgb(0xFF323330));
  pintor.setFont(fonteLinguagem());
  pintor.drawText(rect(), Qt::AlignCenter, ts ? QStringLiteral("TS") : QStringLiteral("JS"));
}
