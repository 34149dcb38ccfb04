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

QFont fonteRotulo() {
  return fonteInterface(12.5, 500);
}

QFont fonteNumero() {
  return estiloMono(QColor(), 12.5, 600).fonte;
}

} // namespace

// Where the parts of the pill go, from its left edge.
struct Medidor::Medidas {
  int xRotulo = 0;
  int larguraRotulo = 0;
  int xNumero = 0;
  int larguraNumero = 0;
  int largura = 0;
};

Medidor::Medidor(const QString& rotulo, qint64 numero, std::optional<Tinta> ponto, QWidget* pai)
    : QWidget(pai), _rotulo(rotulo), _numero(numero), _ponto(std::move(ponto)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Medidor::setNumero(qint64 numero) {
  if (numero == _numero)
    return;
  _numero = numero;
  updateGeometry();
  update();
}

void Medidor::setPreenchido() {
  _preenchido = true;
  update();
}

Medidor::Medidas Medidor::_medir() const {
  Medidas m;
  m.xRotulo = recuo + (_ponto ? ponto + espaco : 0);
  m.larguraRotulo = qCeil(TextoExato(fonteRotulo()).largura(_rotulo));
  m.xNumero = m.xRotulo + m.larguraRotulo + espaco;
  m.larguraNumero = qCeil(TextoExato(fonteNumero()).largura(QString::number(_numero)));
  m.largura = m.xNumero + m.larguraNumero + recuo;
  return m;
}

QSize Medidor::sizeHint() const {
  return QSize(_medir().largura, altura);
}

void Medidor::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const Medidas m = _medir();
  const QRectF corpo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(_preenchido ? QPen(Qt::NoPen) : QPen(p.borda, 1));
  pintor.setBrush(_preenchido ? p.superficieAlt : p.superficie);
  pintor.drawRoundedRect(corpo, corpo.height() / 2, corpo.height() / 2);
  if (_ponto) {
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(_ponto->em(p));
    pintor.drawEllipse(QRectF(recuo, (height() - ponto) / 2.0, ponto, ponto));
  }
  const int linha = Qt::AlignVCenter | Qt::AlignLeft;
  pintor.setPen(_preenchido ? p.texto : p.textoSuave);
  TextoExato(fonteRotulo())
      .desenhar(pintor, QRect(m.xRotulo, 0, m.larguraRotulo + 1, height()), linha, _rotulo);
  pintor.setPen(p.texto);
  TextoExato(fonteNumero())
      .desenhar(pintor, QRect(m.xNumero, 0, m.larguraNumero + 1, height()), linha, QString::number(_numero));
}
