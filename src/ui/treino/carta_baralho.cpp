/*
 * Draws a fixed-size, clickable summary of a concept and its memory state. setDados stores the
 * state and asks for a repaint; paintEvent then gets fonts, rectangles and shortened texts from
 * _desenho and paints them. The tooltip handling asks the same _desenho for the place of the level
 * marks, so what is drawn and what reacts to the pointer agree. The public text methods use the
 * same helpers as the painting.
 */
#include "ui/treino/carta_baralho.h"

#include "ui/componentes/foco.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"
#include "ui/treino/textos_treino.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// The height is fixed, so a change to these distances or to the fonts must still fit four lines of
// content into it.
constexpr int recuoH = 12;
constexpr int recuoV = 10;
constexpr int espaco = 6;
constexpr qreal raio = 10;

} // namespace

// Where everything of a card goes, worked out once per paint.
struct CartaBaralho::Desenho {
  QFont fonteTitulo, fonteBarras, fonteLinguagem, fonteFaixa, fonteVolta, fonteCategoria, fonteResumo;
  QRectF titulo, barras, linguagem, faixa, volta, barra, categoria, resumo;
  QString tituloCortado, categoriaCortada;
};

// The concept is kept by reference, so it must outlive the card. The state starts from the
// concept's id alone until setDados brings the real one.
CartaBaralho::CartaBaralho(const Conceito& conceito, std::function<void()> acao, QWidget* pai)
    : Botao(conceito.titulo, std::move(acao), EstiloBotao::contorno, pai), _conceito(conceito),
      _estado(conceito.id) {
  setFixedSize(largura, altura);
}

// The comparison needs the old state and time, so the fields are assigned after it. When it
// returns early the stored time stays old, which does not show, since both times give the same
// text.
void CartaBaralho::setDados(const EstadoMemoria& estado, bool aberta, qint64 agora) {
  // The time matters only through the text it gives.
  if (estado == _estado && aberta == _aberta && voltaDaCarta(estado, agora) == textoVolta())
    return;
  _estado = estado;
  _aberta = aberta;
  _agora = agora;
  update();
}

QString CartaBaralho::textoVolta() const {
  return voltaDaCarta(_estado, _agora);
}

QString CartaBaralho::textoResumo() const {
  return resumoDaCarta(_estado);
}

double CartaBaralho::preenchimento() const {
  return preenchimentoDaCarta(_estado);
}

// Works downwards with y as the top of the current line. In lines with several texts the fixed
// ones are measured first and the title, the return time or the category gets what remains. At a
// width of 228 the content runs from 12 to 216.
CartaBaralho::Desenho CartaBaralho::_desenho() const {
  Desenho d;
  d.fonteTitulo = fonteInterface(13.5, 600);
  d.fonteBarras = fonteInterface(8);
  d.fonteLinguagem = estiloMono(QColor(), 11, 600).fonte;
  d.fonteFaixa = fonteInterface(12, 600);
  d.fonteVolta = fonteInterface(11.5);
  d.fonteCategoria = fonteInterface(12);
  d.fonteResumo = estiloMono(QColor(), 11).fonte;

  const qreal esquerda = recuoH;
  const qreal direita = width() - recuoH;
  const TextoExato mTitulo(d.fonteTitulo);
  const QFontMetricsF mFaixa(d.fonteFaixa);
  const QFontMetricsF mCategoria(d.fonteCategoria);

  qreal y = recuoV;
  const qreal hTitulo = mTitulo.altura();
  // Measured on "TS" whatever the card's language, so the column does not vary with it.
  const qreal lLinguagem = QFontMetricsF(d.fonteLinguagem).horizontalAdvance(QStringLiteral("TS"));
  const qreal lBarras = QFontMetricsF(d.fonteBarras).horizontalAdvance(barras(_conceito.nivel));
  d.linguagem = QRectF(direita - lLinguagem, y, lLinguagem, hTitulo);
  d.barras = QRectF(d.linguagem.left() - espaco - lBarras, y, lBarras, hTitulo);
  d.titulo = QRectF(esquerda, y, d.barras.left() - espaco - esquerda, hTitulo);
  d.tituloCortado = mTitulo.cortado(_conceito.titulo, d.titulo.width());
  y += hTitulo + 2;

  const qreal hFaixa = mFaixa.height();
  const qreal lFaixa = mFaixa.horizontalAdvance(rotulo(faixa(_estado))) + 1;
  d.faixa = QRectF(esquerda, y, lFaixa, hFaixa);
  // With the band's name ending at 60, this starts at 66 and is 216 - 60 - 6 = 150 wide.
  d.volta = QRectF(d.faixa.right() + espaco, y, direita - d.faixa.right() - espaco, hFaixa);
  y += hFaixa + espaco;

  d.barra = QRectF(esquerda, y, direita - esquerda, 4);
  y += 4 + espaco;

  // The summary is measured whole, and the category beside it is cut with an ellipsis.
  const QString resumo = resumoDaCarta(_estado);
  const qreal lResumo = QFontMetricsF(d.fonteResumo).horizontalAdvance(resumo) + 1;
  const qreal hCategoria = mCategoria.height();
  d.resumo = QRectF(direita - lResumo, y, lResumo, hCategoria);
  d.categoria = QRectF(esquerda, y, d.resumo.left() - espaco - esquerda, hCategoria);
  d.categoriaCortada = mCategoria.elidedText(_conceito.categoria, Qt::ElideRight, d.categoria.width());
  return d;
}

void CartaBaralho::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const Desenho d = _desenho();
  const Faixa f = faixa(_estado);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);

  const qreal espessura = _aberta ? 2 : 1;
  // A pen paints half its thickness on either side of the path. Insetting by that half, 1 for the
  // open card and 0.5 otherwise, keeps the border from being clipped at the widget's edge.
  const QRectF corpo = QRectF(rect()).adjusted(espessura / 2, espessura / 2, -espessura / 2, -espessura / 2);
  pintor.setPen(QPen(_aberta ? p.destaque : p.borda, espessura));
  // Pressing darkens the card more than hovering, but only with the pointer over it.
  pintor.setBrush(underMouse() ? p.superficie.darker(isDown() ? 106 : 103) : p.superficie);
  pintor.drawRoundedRect(corpo, raio, raio);
  // The card fills its widget: the ring goes just inside the border.
  if (foco::anelVisivel(*this))
    foco::pintarAnel(pintor, p, corpo.adjusted(3, 3, -3, -3), raio - 3);

  const int umaLinha = Qt::AlignVCenter | Qt::TextSingleLine;
  pintor.setPen(p.texto);
  TextoExato(d.fonteTitulo).desenhar(pintor, d.titulo, umaLinha | Qt::AlignLeft, d.tituloCortado);
  pintor.setPen(p.textoSuave);
  pintor.setFont(d.fonteBarras);
  pintor.drawText(d.barras, umaLinha | Qt::AlignLeft, barras(_conceito.nivel));
  pintor.setFont(d.fonteLinguagem);
  pintor.drawText(d.linguagem, umaLinha | Qt::AlignRight, extensao(_conceito.linguagem).toUpper());

  pintor.setPen(p.daFaixa(f));
  pintor.setFont(d.fonteFaixa);
  pintor.drawText(d.faixa, umaLinha | Qt::AlignLeft, rotulo(f));
  pintor.setPen(p.textoSuave);
  // Cutting on the left keeps the end of the text when the band's name leaves too little room.
  const TextoExato volta(d.fonteVolta);
  volta.desenhar(pintor, d.volta, umaLinha | Qt::AlignRight,
                 volta.cortado(textoVolta(), d.volta.width(), Qt::ElideLeft));

  pintor.setPen(Qt::NoPen);
  pintor.setBrush(p.superficieAlt);
  pintor.drawRoundedRect(d.barra, 2, 2);
  // The fraction scales the 204-point track: 0.5 fills 102 points. At zero nothing is drawn over
  // the track.
  const double cheio = preenchimento();
  if (cheio > 0) {
    pintor.setBrush(p.daFaixa(f));
    pintor.drawRoundedRect(QRectF(d.barra.topLeft(), QSizeF(d.barra.width() * cheio, d.barra.height())), 2,
                           2);
  }

  pintor.setPen(p.textoSuave);
  pintor.setFont(d.fonteCategoria);
  pintor.drawText(d.categoria, umaLinha | Qt::AlignLeft, d.categoriaCortada);
  pintor.setFont(d.fonteResumo);
  pintor.drawText(d.resumo, umaLinha | Qt::AlignRight, textoResumo());
}

// Returning true for tooltip events keeps them from the base class. Off the marks, a tooltip still
// showing is hidden.
bool CartaBaralho::event(QEvent* e) {
  // The level's name is the tooltip of its marks only.
  if (e->type() == QEvent::ToolTip) {
    const auto* ajuda = static_cast<QHelpEvent*>(e);
    if (_desenho().barras.contains(ajuda->pos()))
      QToolTip::showText(ajuda->globalPos(), rotulo(_conceito.nivel), this);
    else
      QToolTip::hideText();
    return true;
  }
  return Botao::event(e);
}
