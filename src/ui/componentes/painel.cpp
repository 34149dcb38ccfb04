/*
 * Stacks a fixed-height header, whose right end the owner fills through `final()`, over a body
 * that takes the remaining height through `corpo()`, and paints the frame and the header's rule
 * beneath them.
 */
#include "ui/componentes/painel.h"

#include "ui/componentes/moldura.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int alturaCabecalho = 42;

} // namespace

Painel::Painel(const QString& titulo, QWidget* pai)
    : QWidget(pai), _cabecalho(new QWidget(this)), _final(new QHBoxLayout), _corpo(new QVBoxLayout) {
  auto* nome = new Rotulo(titulo.toUpper(), comEspacamento(fonteInterface(11, 600), 1.1), &Paleta::textoSuave,
                          _cabecalho);
  nome->setObjectName(QStringLiteral("titulo"));
  _cabecalho->setFixedHeight(alturaCabecalho);
  auto* linha = new QHBoxLayout(_cabecalho);
  linha->setContentsMargins(16, 0, 14, 1);
  linha->setSpacing(10);
  linha->addWidget(nome);
  linha->addStretch(1);
  _final->setSpacing(10);
  linha->addLayout(_final);

  _corpo->setContentsMargins(0, 0, 0, 0);
  _corpo->setSpacing(0);
  auto* coluna = new QVBoxLayout(this);
  // One pixel on each side keeps the children off the outline painted by `paintEvent`.
  coluna->setContentsMargins(1, 1, 1, 1);
  coluna->setSpacing(0);
  coluna->addWidget(_cabecalho);
  coluna->addLayout(_corpo, 1);
}

void Painel::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintarMoldura(pintor, *this, raio);
  // `bottom()` is the last row inside the rectangle: a header at y 1 and 42 high puts the rule on
  // row 42.
  const int base = _cabecalho->geometry().bottom();
  pintor.fillRect(QRect(1, base, width() - 2, 1), Paleta::de(this).borda);
}
