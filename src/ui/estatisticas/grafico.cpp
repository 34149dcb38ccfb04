/*
 * Gives charts their selection, caption, keyboard, mouse and tooltip, and leaves to subclasses how
 * values are drawn, hit and described. Keys and clicks both end in selecionar, which updates the
 * accessible description, repaints and emits selecaoMudou. Painting, clicks and tooltips share
 * areaDoDesenho, so what is hit matches what is drawn.
 */
#include "ui/estatisticas/grafico.h"

#include "ui/componentes/foco.h"
#include "ui/estatisticas/eixos.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

Grafico::Grafico(const QString& nome, QWidget* pai) : QWidget(pai) {
  setAccessibleName(nome);
  foco::soPorTeclado(*this);
  setMouseTracking(true);
}

// With 5 values, 7 becomes 4 and -1 becomes 0; with none the result is -1. An unchanged selection
// emits nothing.
void Grafico::selecionar(int i) {
  const int novo = quantidade() > 0 ? std::clamp(i, 0, quantidade() - 1) : -1;
  if (novo == _selecionado)
    return;
  _selecionado = novo;
  setAccessibleDescription(legenda());
  update();
  Q_EMIT selecaoMudou(novo);
}

QString Grafico::legenda() const {
  return _selecionado >= 0 ? descricao(_selecionado) : QString();
}

// Resetting to -1 first makes selecionar see a change even when the last index is the same as
// before. With no values it returns early, so the description and the repaint are repeated here.
void Grafico::valoresMudaram() {
  _selecionado = -1;
  selecionar(quantidade() - 1);
  setAccessibleDescription(legenda());
  update();
}

bool Grafico::destacado() const {
  return hasFocus() && _selecionado >= 0;
}

QRectF Grafico::areaDoDesenho() const {
  return QRectF(rect()).adjusted(margem, margem, -margem, -margem - alturaLegenda);
}

std::optional<int> Grafico::aposTecla(int tecla, int atual) const {
  switch (tecla) {
  case Qt::Key_Left: return atual - 1;
  case Qt::Key_Right: return atual + 1;
  case Qt::Key_Home: return 0;
  case Qt::Key_End: return quantidade() - 1;
  default: return std::nullopt;
  }
}

void Grafico::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  desenhar(pintor, p, areaDoDesenho());
  // The strip that areaDoDesenho leaves free at the bottom; text too long for it is cut.
  const QRectF linha(margem, height() - margem - alturaLegenda, width() - 2 * margem, alturaLegenda);
  const TextoExato fonte(fonteInterface(12.5, destacado() ? 600 : 400));
  pintor.setPen(destacado() ? p.texto : p.textoSuave);
  fonte.desenhar(pintor, linha, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 fonte.cortado(legenda(), linha.width()));
  if (foco::anelVisivel(*this))
    foco::pintarAnel(pintor, p, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
}

void Grafico::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is let through because some platforms set it on arrow keys. Other
  // combinations, such as Ctrl+Home, go on to QWidget.
  const bool semModificador = !(e->modifiers() & ~Qt::KeypadModifier);
  const std::optional<int> destino = semModificador ? aposTecla(e->key(), _selecionado) : std::nullopt;
  if (!destino) {
    QWidget::keyPressEvent(e);
    return;
  }
  // A move past either end stays on it.
  selecionar(*destino);
}

void Grafico::mousePressEvent(QMouseEvent* e) {
  foco::aoPressionar(*this);
  if (const int i = indiceEm(e->position(), areaDoDesenho()); i >= 0)
    selecionar(i);
}

void Grafico::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void Grafico::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

bool Grafico::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* ajuda = static_cast<QHelpEvent*>(e);
    const int i = indiceEm(ajuda->pos(), areaDoDesenho());
    if (i >= 0)
      QToolTip::showText(ajuda->globalPos(), descricao(i), this);
    else
      QToolTip::hideText();
    // Handled even over no value, where a tooltip still open is hidden.
    return true;
  }
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
    update();
  return QWidget::event(e);
}

GraficoDeFatias::GraficoDeFatias(const QString& nome, QMarginsF eixos, QWidget* pai)
    : Grafico(nome, pai), _eixos(eixos) {}

// The height is tested against the whole area, axis margins included, while the x must fall in a
// slot of the plot.
int GraficoDeFatias::indiceEm(const QPointF& ponto, const QRectF& area) const {
  return ponto.y() >= area.top() && ponto.y() <= area.bottom()
             ? eixos::fatiaEm(ponto.x(), quantidade(), plano(area))
             : -1;
}
