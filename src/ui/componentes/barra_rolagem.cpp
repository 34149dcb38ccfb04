/*
 * Styles a scroll bar through a style sheet generated from the handle's colour. The sheet holds
 * fixed colour values, so it is built at construction and again when the widget's or the
 * application's palette changes.
 */
#include "ui/componentes/barra_rolagem.h"

#include "ui/tema/paleta.h"

#include <QAbstractScrollArea>
#include <QEvent>

BarraRolagem::BarraRolagem(Qt::Orientation orientacao, Tinta puxador, QWidget* pai)
    : QScrollBar(orientacao, pai), _puxador(std::move(puxador)) {
  _estilizar();
}

// The area takes ownership of the new bars and deletes the ones it had, so pointers to the old
// bars must not be kept.
void BarraRolagem::aplicar(QAbstractScrollArea& area, const Tinta& puxador) {
  area.setVerticalScrollBar(new BarraRolagem(Qt::Vertical, puxador));
  area.setHorizontalScrollBar(new BarraRolagem(Qt::Horizontal, puxador));
}

bool BarraRolagem::event(QEvent* e) {
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange)
    _estilizar();
  return QScrollBar::event(e);
}

void BarraRolagem::_estilizar() {
  // From the application's theme: the sheet's clear track changes the bar's own palette.
  const QColor cor = _puxador.em(Paleta::de(nullptr));
  // Alpha runs from 0 to 255: the handle's 115 is about 45 % opaque, and 190 under the mouse or
  // pressed about 75 %.
  const auto rgba = [&cor](int alfa) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(cor.red()).arg(cor.green()).arg(cor.blue()).arg(alfa);
  };
  const bool vertical = orientation() == Qt::Vertical;
  const QString barra =
      vertical ? QStringLiteral("QScrollBar:vertical") : QStringLiteral("QScrollBar:horizontal");
  const QString puxador = vertical ? QStringLiteral("QScrollBar::handle:vertical")
                                   : QStringLiteral("QScrollBar::handle:horizontal");
  // The `arg` calls fill the lowest markers left, so their order must follow the numbers: first %1
  // and %2, then %3, then %4 to %7. A vertical bar gets `width: 8px` and a handle with
  // `min-height: 24px`; a horizontal one swaps the two dimensions.
  const QString estilo =
      QStringLiteral("%1 { background: transparent; border: none; %2: %3px; margin: 2px; }"
                     "%4 { background: %5; border-radius: 2px; %6: 24px; }"
                     "%4:hover, %4:pressed { background: %7; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
          .arg(barra, vertical ? QStringLiteral("width") : QStringLiteral("height"))
          .arg(espessura)
          .arg(puxador, rgba(115), vertical ? QStringLiteral("min-height") : QStringLiteral("min-width"),
               rgba(190));
  // Setting the same sheet again would restyle the bar, and a restyle may bring a palette change.
  if (estilo != styleSheet())
    setStyleSheet(estilo);
}
