/*
 * Paints one row of the lesson list and fades its highlight when the current lesson changes.
 * setEstado records the state and starts the transition, the animator's callback asks for
 * repaints, and paintEvent reads the transition's value at that moment. Compact mode keeps the
 * circle, centred, and stops painting before the texts. The row holds a reference to its lesson,
 * so the lesson must outlive it.
 */
#include "ui/curso/item_trilha.h"

#include "curso/licoes.h"
#include "ui/componentes/cores.h"
#include "ui/icones.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QPainter>

namespace {

constexpr int circulo = 24;
constexpr qreal tracoCirculo = 1.5;
constexpr int folgaX = 12;
constexpr int folgaY = 9;
constexpr int entreCirculoTexto = 12;
constexpr qreal raio = 10;

QFont fonteTitulo(bool atual) {
  return fonteInterface(14, atual ? 700 : 500);
}

QFont fonteResumo() {
  return fonteInterface(12.5);
}

} // namespace

ItemTrilha::ItemTrilha(const Licao& licao, int numero, std::function<void()> acao, QWidget* pai)
    : Controle(std::move(acao), pai), _licao(licao), _numero(numero), _animador([this] { update(); }, this) {
  setText(licao.titulo);
  setToolTip(licao.resumo);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ItemTrilha::setEstado(bool atual, bool concluida) {
  // The first call counts as a change even when both flags are false, because _iniciado is still
  // unset.
  const bool mudou = atual != _atual || concluida != _concluida || !_iniciado;
  _concluida = concluida;
  if (atual != _atual || !_iniciado) {
    if (_iniciado) {
      _luz.ir(atual ? 1 : 0, Animador::agora());
      _animador.ate(_luz.fim());
    } else {
      // The first state is set without a fade, so a newly built list does not animate.
      _luz.fixar(atual ? 1 : 0);
    }
  }
  _atual = atual;
  _iniciado = true;
  if (mudou) {
    updateGeometry();
    update();
  }
}

void ItemTrilha::setCompacto(bool compacto) {
  _compacto = compacto;
  // The number is filled in first, then title and summary in a single pass, so a percent sequence
  // inside the title is not taken for a placeholder.
  setToolTip(compacto ? QStringLiteral("%1. %2 — %3").arg(_numero).arg(_licao.titulo, _licao.resumo)
                      : _licao.resumo);
  updateGeometry();
  update();
}

QSize ItemTrilha::sizeHint() const {
  // Measured with the bold title of the current row, so the height asked for does not depend on
  // which lesson is current. The circle sets a floor of 24 + 2 * 9 = 42.
  const int textos = QFontMetrics(fonteTitulo(true)).height() + 2 + QFontMetrics(fonteResumo()).height();
  return QSize(260, std::max(circulo, textos) + 2 * folgaY);
}

QSize ItemTrilha::minimumSizeHint() const {
  // Compact, the row can shrink to 24 + 2 * 12 = 48 px.
  return QSize(_compacto ? circulo + 2 * folgaX : 120, sizeHint().height());
}

void ItemTrilha::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // The 1 px inset leaves room for half of the 2 px focus pen, which would otherwise be cut at the
  // widget's edge.
  const QRectF corpo = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double luz = _luz.valor(Animador::agora());
  QColor fundo = comAlfa(p.destaque, 0.14 * luz);
  // A row that has just stopped being current may still be fading, so the hover tint is mixed with
  // the remaining light instead of replacing it at once. The current row gets no hover tint.
  if (underMouse() && !_atual)
    fundo = misturar(comAlfa(p.texto, 0.05), fundo, luz);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(fundo);
  pintor.drawRoundedRect(corpo, raio, raio);
  if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    pintor.setPen(QPen(p.destaque, 2));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRoundedRect(corpo, raio, raio);
  }

  const QRectF disco(_compacto ? (width() - circulo) / 2.0 : folgaX, (height() - circulo) / 2.0, circulo,
                     circulo);
  // The pen is centred on the outline, so pulling it in by half its width keeps the stroke inside
  // the 24 px disc.
  const QRectF contorno =
      disco.adjusted(tracoCirculo / 2, tracoCirculo / 2, -tracoCirculo / 2, -tracoCirculo / 2);
  // Completion wins over being current in the circle: a completed current lesson shows the check,
  // and its highlight and bolder title still mark it.
  if (_concluida) {
    pintor.setPen(QPen(p.ok, tracoCirculo));
    pintor.setBrush(p.ok);
    pintor.drawEllipse(contorno);
    icones::desenhar(pintor, disco.adjusted(4, 4, -4, -4), QStringLiteral("check"), p.fundo);
  } else {
    pintor.setPen(QPen(_atual ? p.destaque : p.borda, tracoCirculo));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawEllipse(contorno);
    pintor.setFont(estiloMono(QColor(), 12, _atual ? 700 : 400).fonte);
    pintor.setPen(_atual ? p.destaque : p.textoSuave);
    pintor.drawText(disco, Qt::AlignCenter, QString::number(_numero));
  }
  if (_compacto)
    return;

  const qreal x = disco.right() + entreCirculoTexto;
  // In a row 260 px wide the texts start at 12 + 24 + 12 = 48 and get 260 - 48 - 12 = 200 px;
  // longer ones are elided.
  const qreal largura = width() - x - folgaX;
  const QFont titulo = fonteTitulo(_atual);
  const QFont resumo = fonteResumo();
  const int alturaTitulo = QFontMetrics(titulo).height();
  const int alturaResumo = QFontMetrics(resumo).height();
  const qreal topo = (height() - alturaTitulo - 2 - alturaResumo) / 2.0;
  pintor.setFont(titulo);
  pintor.setPen(p.texto);
  pintor.drawText(QRectF(x, topo, largura, alturaTitulo), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(titulo).elidedText(_licao.titulo, Qt::ElideRight, static_cast<int>(largura)));
  pintor.setFont(resumo);
  pintor.setPen(p.textoSuave);
  pintor.drawText(QRectF(x, topo + alturaTitulo + 2, largura, alturaResumo), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(resumo).elidedText(_licao.resumo, Qt::ElideRight, static_cast<int>(largura)));
}
