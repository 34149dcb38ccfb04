/*
 * Draws a lesson chip entirely by hand and sizes it to fit its title. sizeHint and paintEvent use
 * the same spacing constants and the same title font, so a change to one has to be matched in the
 * other. The done flag changes only through setConcluida, which schedules the repaint that picks
 * new colours and disc content.
 */
#include "ui/inicio/passo_trilha.h"

#include "curso/licoes.h"
#include "ui/componentes/cores.h"
#include "ui/componentes/foco.h"
#include "ui/icones.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QPainter>
#include <QtMath>

namespace {

// Room around the chip for the focus ring.
constexpr int margem = 2;
constexpr int altura = 38;
constexpr int disco = 22;
constexpr int folga = 8;
constexpr int espaco = 9;
constexpr int folgaDireita = 14;
constexpr qreal raio = 10;

QFont fonteTitulo() {
  return fonteInterface(13.5);
}

} // namespace

// Keeps a reference to `licao`, not a copy, so the lesson must outlive the widget.
PassoTrilha::PassoTrilha(int numero, const Licao& licao, std::function<void()> aoTocar, QWidget* pai)
    : Controle(std::move(aoTocar), pai), _numero(numero), _licao(licao) {
  setText(licao.titulo);
  setToolTip(licao.resumo);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PassoTrilha::setConcluida(bool concluida) {
  if (concluida == _concluida)
    return;
  _concluida = concluida;
  update();
}

// The fixed parts add up to 57, so a title 100 wide gives 157 by 42. Rounding the title up keeps a
// fractional width from being cut.
QSize PassoTrilha::sizeHint() const {
  const int titulo = qCeil(TextoExato(fonteTitulo()).largura(_licao.titulo));
  return QSize(2 * margem + folga + disco + espaco + titulo + folgaDireita, altura + 2 * margem);
}

void PassoTrilha::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const QRectF corpo = QRectF(rect()).adjusted(margem, margem, -margem, -margem);
  pintor.setPen(QPen(_concluida ? p.ok : p.borda, 1));
  pintor.setBrush(underMouse() ? misturar(p.superficie, p.superficieAlt, 0.6) : p.superficie);
  // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp under
  // antialiasing.
  pintor.drawRoundedRect(corpo.adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
  if (foco::anelVisivel(*this))
    foco::pintarAnel(pintor, p, corpo, raio);

  const QRectF circulo(corpo.left() + folga, corpo.center().y() - disco / 2.0, disco, disco);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(_concluida ? p.ok : p.superficieAlt);
  pintor.drawEllipse(circulo);
  if (_concluida) {
    icones::desenhar(pintor, circulo.adjusted(4, 4, -4, -4), QStringLiteral("check"), p.fundo);
  } else {
    pintor.setPen(p.textoSuave);
    TextoExato(estiloMono(QColor(), 11).fonte)
        .desenhar(pintor, circulo, Qt::AlignCenter | Qt::TextSingleLine, QString::number(_numero));
  }
  pintor.setPen(p.texto);
  const qreal x = circulo.right() + espaco;
  TextoExato(fonteTitulo())
      .desenhar(pintor, QRectF(x, corpo.top(), corpo.right() - x, corpo.height()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _licao.titulo);
}
