/*
 * Builds a closable notice from a text label and a close button, and paints its icon by hand.
 * `mostrar` is the one place that sets tone, colours, text and visibility together, and the
 * constructor goes through it too. The close button only emits `dispensado`; the notice stays up
 * until `mostrar` gets an empty text or its owner hides it.
 */
#include "ui/componentes/aviso_dispensavel.h"

#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/icones.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int margem = 14;
constexpr int ladoIcone = 20;

// Gives a pointer to the palette's member, not a colour, so the value is looked up in whichever
// palette applies at the time of use.
QColor Paleta::*corDoTom(TomAviso tom) {
  return tom == TomAviso::falha ? &Paleta::falha : &Paleta::ok;
}

QColor Paleta::*fundoDoTom(TomAviso tom) {
  return tom == TomAviso::falha ? &Paleta::falhaFundo : &Paleta::okFundo;
}

} // namespace

AvisoDispensavel::AvisoDispensavel(QWidget* pai)
    : Caixa(pai), _texto(new Rotulo(QString(), fonteInterface(13), &Paleta::falha, this)),
      _fechar(new BotaoIcone(
          QStringLiteral("close"), QStringLiteral("Dispensar"), [this] { Q_EMIT dispensado(); }, this)) {
  setObjectName(QStringLiteral("avisoDispensavel"));
  _texto->setWordWrap(true);
  _texto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  _texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* linha = new QHBoxLayout(this);
  // The icon is painted, not a child of the layout, so the left margin keeps its room free: 14 +
  // 20 + 10 = 44 pixels.
  linha->setContentsMargins(margem + ladoIcone + 10, 6, 6, 6);
  linha->setSpacing(8);
  linha->addWidget(_texto, 1);
  linha->addWidget(_fechar, 0, Qt::AlignTop);
  mostrar(TomAviso::falha, QString());
}

void AvisoDispensavel::mostrar(TomAviso tom, const QString& texto) {
  _tom = tom;
  setFundo(Tinta(fundoDoTom(tom)), 8);
  _texto->setTinta(Tinta(corDoTom(tom)));
  _texto->setText(texto);
  setVisible(!texto.isEmpty());
}

void AvisoDispensavel::paintEvent(QPaintEvent* e) {
  Caixa::paintEvent(e);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // Beside the middle of the text, which sits in the middle of its label.
  const qreal topo = _texto->geometry().center().y() - ladoIcone / 2.0;
  icones::desenhar(pintor, QRectF(margem, topo, ladoIcone, ladoIcone),
                   _tom == TomAviso::falha ? QStringLiteral("error_outline") : QStringLiteral("info_outline"),
                   (Paleta::de(this).*corDoTom(_tom)));
}
