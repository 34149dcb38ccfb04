/*
 * Lays out and paints a pill of counted parts. _medir walks the parts from left to right and is
 * the one source of positions: sizeHint takes the total width from it and paintEvent the place of
 * each dot, label and number. Nothing is cached, so a changed number is measured again on the next
 * call.
 */
#include "ui/componentes/medidor.h"

#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int recuo = 12;
constexpr int altura = 30;
constexpr int ponto = 8;
constexpr int espaco = 7;
constexpr int espacoPartes = 12;

QFont fonteRotulo() {
  return fonteInterface(12.5);
}

QFont fonteNumero() {
  // The colour is left invalid because only the font is used; paintEvent sets the pen itself.
  return estiloMono(QColor(), 12.5, 600).fonte;
}

} // namespace

// Horizontal places of one part, in pixels from the widget's left edge. A label width of 0 means
// there is no label and no gap after it.
struct Medidor::Lugar {
  int xPonto = 0;
  int xRotulo = 0;
  int larguraRotulo = 0;
  int xNumero = 0;
  int larguraNumero = 0;
};

Medidor::Medidor(const QString& rotulo, qint64 numero, std::optional<Tinta> ponto, QWidget* pai)
    : Medidor(std::vector<ParteMedidor>{{rotulo, numero, std::move(ponto)}}, pai) {}

Medidor::Medidor(std::vector<ParteMedidor> partes, QWidget* pai) : QWidget(pai), _partes(std::move(partes)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Medidor::setNumero(qint64 numero, std::size_t parte) {
  // at() throws for a part that does not exist, so the unchecked subscript below runs only with a
  // valid index.
  if (numero == _partes.at(parte).numero)
    return;
  _partes[parte].numero = numero;
  // More or wider digits change the pill's width, so the layout must ask for the size hint again.
  updateGeometry();
  update();
}

void Medidor::setPreenchido() {
  _preenchido = true;
  update();
}

std::vector<Medidor::Lugar> Medidor::_medir(int* largura) const {
  std::vector<Lugar> lugares;
  // With a dot, a label 40 wide and a number 20 wide: the dot is at 12, the label at 12 + 8 + 7 =
  // 27, the number at 27 + 40 + 7 = 74, and the pill is 74 + 20 + 12 = 106 wide.
  int x = recuo;
  for (const ParteMedidor& parte : _partes) {
    Lugar l;
    l.xPonto = x;
    if (parte.ponto)
      x += ponto + espaco;
    l.xRotulo = x;
    l.larguraRotulo = parte.rotulo.isEmpty() ? 0 : qCeil(TextoExato(fonteRotulo()).largura(parte.rotulo));
    if (l.larguraRotulo > 0)
      x += l.larguraRotulo + espaco;
    l.xNumero = x;
    l.larguraNumero = qCeil(TextoExato(fonteNumero()).largura(QString::number(parte.numero)));
    x += l.larguraNumero + espacoPartes;
    lugares.push_back(l);
  }
  if (largura)
    *largura = x - espacoPartes + recuo;
  return lugares;
}

QSize Medidor::sizeHint() const {
  int largura = 0;
  _medir(&largura);
  return QSize(largura, altura);
}

void Medidor::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const std::vector<Lugar> lugares = _medir();
  // The half-pixel inset puts the 1-pixel border on whole pixels and inside the widget.
  const QRectF corpo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(_preenchido ? QPen(Qt::NoPen) : QPen(p.borda, 1));
  pintor.setBrush(_preenchido ? p.superficieAlt : p.superficie);
  pintor.drawRoundedRect(corpo, corpo.height() / 2, corpo.height() / 2);
  const int linha = Qt::AlignVCenter | Qt::AlignLeft;
  for (std::size_t i = 0; i < _partes.size(); ++i) {
    const ParteMedidor& parte = _partes[i];
    // _medir adds one entry per part in the same order, so one index serves both lists.
    const Lugar& l = lugares[i];
    if (parte.ponto) {
      pintor.setPen(Qt::NoPen);
      pintor.setBrush(parte.ponto->em(p));
      pintor.drawEllipse(QRectF(l.xPonto, (height() - ponto) / 2.0, ponto, ponto));
    }
    pintor.setPen(_preenchido ? p.texto : p.textoSuave);
    TextoExato(fonteRotulo())
        .desenhar(pintor, QRect(l.xRotulo, 0, l.larguraRotulo + 1, height()), linha, parte.rotulo);
    pintor.setPen(p.texto);
    TextoExato(fonteNumero())
        .desenhar(pintor, QRect(l.xNumero, 0, l.larguraNumero + 1, height()), linha,
                  QString::number(parte.numero));
  }
}
