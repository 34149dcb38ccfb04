/*
 * Paints the source code of a script with the current step lit and its evaluation in a bubble
 * below. mostrar() stores the step, lays out the bubble and sets targets for each line's light,
 * scale and slot, the gap that opens under a line for the bubble. The animator then requests
 * frames, and paintEvent() reads the transitions at the current moment. The geometry queries use
 * the targets instead, so they give the final positions even while things move. Text layouts are
 * cached and rebuilt when the code, palette or bubble width changes.
 */
#include "ui/curso/vista_codigo.h"

#include "curso/roteiro.h"
#include "ui/componentes/cores.h"
#include "ui/curso/rolagem.h"
#include "ui/curso/texto_disposto.h"
#include "ui/editor/realce.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal tamanhoCodigo = 14.5;
constexpr qreal tamanhoBolha = 13.5;
constexpr int margemVertical = 12;
constexpr int margemEsquerda = 14;
constexpr int espacoNumero = 18;
constexpr int margemDireita = 18;
// Past the widest line: less than the right margin, which a lit line may grow into.
constexpr int margemFinal = 6;
constexpr qreal escalaAtiva = 1.07;
constexpr int bordaAtiva = 3;
// The bubble: its indent under the code, its padding, and the room kept above and below it.
constexpr int recuoBolha = 6;
constexpr int folgaBolhaX = 12;
constexpr int folgaBolhaY = 7;
constexpr int acimaBolha = 4;
constexpr int abaixoBolha = 8;
constexpr qreal raioBolha = 8;
// The step's stretch: its padding beyond the characters, and its corners.
constexpr qreal folgaTrecho = 2;
constexpr qreal raioTrecho = 4;

int alturaDaLinha() {
  return static_cast<int>(std::ceil(tamanhoCodigo * 1.5)) + 4;
}

} // namespace

// For "2 + 3 → 5" the arrow is at index 6 and the result starts at 7, its leading space included.
std::optional<qsizetype> inicioDoResultado(const QString& avalia) {
  const qsizetype seta = avalia.lastIndexOf(QStringLiteral("→"));
  if (seta < 0)
    return std::nullopt;
  return seta + QStringLiteral("→").size();
}

// One source line's cached layout and its three animated values: acesa runs from 0 (dimmed) to 1
// (lit), and slot is the height in pixels of the gap below it.
struct VistaCodigo::Linha {
  std::unique_ptr<QTextLayout> layout;
  Transicao acesa{0, 250, QEasingCurve::OutCubic};
  // OutBack overshoots its target before settling, so the scale briefly passes escalaAtiva.
  Transicao escala{1, 320, QEasingCurve::OutBack};
  Transicao slot{0, 220, QEasingCurve::OutCubic};
};

// The layout is valid only for the paleta and largura stored beside it; tamanho is the whole box,
// padding included.
struct VistaCodigo::Bolha {
  QString texto;
  std::unique_ptr<QTextLayout> layout;
  const Paleta* paleta = nullptr;
  int largura = 0;
  QSizeF tamanho;
};

VistaCodigo::VistaCodigo(QWidget* pai)
    : QWidget(pai), _fonte(estiloMono(QColor(), tamanhoCodigo).fonte), _animador([this] { update(); }, this) {
  // Qt no longer clears the background before a paint, so paintEvent() must fill the exposed area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Defined here because destroying the unique_ptr members needs the complete Linha and Bolha types.
VistaCodigo::~VistaCodigo() = default;

void VistaCodigo::mostrar(const Roteiro& roteiro, const Passo& passo, std::pair<int, int> identidade) {
  if (_identidade == identidade && roteiro.codigo == _codigo)
    return;
  // Both flags compare with the previous step, so they are taken before _identidade and _codigo
  // are overwritten.
  const bool primeira = !_identidade;
  const bool outroCodigo = roteiro.codigo != _codigo;
  _identidade = identidade;
  if (outroCodigo) {
    _codigo = roteiro.codigo;
    _textos = _codigo.split(u'\n');
    _linhas.clear();
    _larguraTexto = 0;
    const QFontMetrics medidas(_fonte);
    for (const QString& linha : std::as_const(_textos)) {
      _linhas.push_back(std::make_unique<Linha>());
      _larguraTexto = std::max(_larguraTexto, medidas.horizontalAdvance(linha));
    }
    // The new lines have no layouts yet; clearing the palette makes _prepararLinhas() build them
    // before the next paint.
    _paletaDasLinhas = nullptr;
  }
  _inicio = passo.linha;
  _fim = passo.ate;
  _trecho = passo.trecho;
  if (!_bolha)
    _bolha = std::make_unique<Bolha>();
  _bolha->texto = passo.avalia.value_or(QString());
  // _prepararBolha() compares only palette and width, so without this reset a new text would keep
  // the old layout.
  _bolha->layout.reset();
  // Must come before the loop, where _alturaSlot() reads the bubble's new height.
  _prepararBolha();

  const qint64 agora = Animador::agora();
  qint64 fim = agora;
  for (int i = 0; i < static_cast<int>(_linhas.size()); ++i) {
    Linha& l = *_linhas[static_cast<size_t>(i)];
    const bool acesa = ativa(i + 1);
    const double slot = _alturaSlot(i);
    // On the first step or with new code there is no earlier state to glide from, so lines take
    // their final values and only the bubble's entrance animates.
    if (primeira || outroCodigo) {
      l.acesa.fixar(acesa ? 1 : 0);
      l.escala.fixar(acesa ? escalaAtiva : 1);
      l.slot.fixar(slot);
      continue;
    }
    l.acesa.ir(acesa ? 1 : 0, agora);
    l.escala.ir(acesa ? escalaAtiva : 1, agora);
    l.slot.ir(slot, agora);
    fim = std::max({fim, l.acesa.fim(), l.escala.fim(), l.slot.fim()});
  }
  // Back to 0 first: ir(1) does nothing when the target is already 1, and the bubble would not
  // enter again.
  _entrada.fixar(0);
  _entrada.ir(1, agora);
  _animador.ate(std::max(fim, _entrada.fim()));
  updateGeometry();
  update();
}

bool VistaCodigo::ativa(int linha) const {
  // The initial range, 0 to -1, lights no line.
  return linha >= _inicio && linha <= _fim;
}

std::optional<int> VistaCodigo::linhaDaBolha() const {
  if (!_bolha || _bolha->texto.isEmpty() || _fim < 1 || _fim > static_cast<int>(_linhas.size()))
    return std::nullopt;
  return _fim;
}

int VistaCodigo::_xTexto() const {
  return margemEsquerda + QFontMetrics(_fonte).horizontalAdvance(QStringLiteral("00")) + espacoNumero;
}

int VistaCodigo::_larguraVisivel() const {
  // Inside a scroll area only the viewport's width is seen.
  const QWidget* janela = parentWidget();
  // Sideways scrolling can make this widget wider than the viewport, hence the smaller of the two.
  return janela ? std::min(width(), janela->width()) : width();
}

int VistaCodigo::_larguraBolha() const {
  // With 400 pixels visible and the text at x = 50, the bubble may take 400 - 50 - 6 - 18 = 326; a
  // very narrow view still gives it 80.
  return std::max(_larguraVisivel() - _xTexto() - recuoBolha - margemDireita, 80);
}

void VistaCodigo::_prepararBolha() {
  Bolha& b = *_bolha;
  if (b.texto.isEmpty())
    return;
  const Paleta& p = Paleta::de(this);
  const int largura = _larguraBolha() - 2 * folgaBolhaX;
  if (b.layout && b.paleta == &p && b.largura == largura)
    return;
  QList<QTextLayout::FormatRange> formatos;
  if (const std::optional<qsizetype> inicio = inicioDoResultado(b.texto)) {
    QTextCharFormat resultado;
    resultado.setFontWeight(QFont::Bold);
    resultado.setForeground(p.aviso);
    formatos.append({static_cast<int>(*inicio), static_cast<int>(b.texto.size() - *inicio), resultado});
  }
  b.layout = disporTexto(b.texto, estiloMono(QColor(), tamanhoBolha).fonte, largura, formatos);
  b.paleta = &p;
  b.largura = largura;
  // The box shrinks to the widest line actually used, so a short evaluation gets a small bubble.
  qreal natural = 0;
  for (int i = 0; i < b.layout->lineCount(); ++i)
    natural = std::max(natural, b.layout->lineAt(i).naturalTextWidth());
  b.tamanho = QSizeF(std::ceil(natural) + 2 * folgaBolhaX,
                     std::ceil(b.layout->boundingRect().height()) + 2 * folgaBolhaY);
}

// Target height of the gap under the 0-based line i: 0 except under the bubble's line, where a
// bubble 34 high needs 34 + 4 + 8 = 46.
int VistaCodigo::_alturaSlot(int i) const {
  const std::optional<int> sob = linhaDaBolha();
  if (!sob || *sob != i + 1 || !_bolha->layout)
    return 0;
  return static_cast<int>(_bolha->tamanho.height()) + acimaBolha + abaixoBolha;
}

void VistaCodigo::_prepararLinhas(const Paleta& p) {
  // The syntax colours are baked into the layouts, so they last only as long as the palette.
  if (_paletaDasLinhas == &p)
    return;
  for (size_t i = 0; i < _linhas.size(); ++i) {
    const QString& texto = _textos.at(static_cast<qsizetype>(i));
    _linhas[i]->layout = disporTexto(texto, _fonte, 0, realcar(texto, p));
  }
  _paletaDasLinhas = &p;
}

QRect VistaCodigo::retanguloLinha(int linha) const {
  int y = margemVertical;
  for (int i = 0; i < linha - 1 && i < static_cast<int>(_linhas.size()); ++i)
    y += alturaDaLinha() + _alturaSlot(i);
  return QRect(0, y, width(), alturaDaLinha());
}

QRect VistaCodigo::retanguloBolha() const {
  const std::optional<int> sob = linhaDaBolha();
  if (!sob || !_bolha->layout)
    return QRect();
  const QRect linha = retanguloLinha(*sob);
  // QRect::bottom() is the last row inside the rectangle, so the next free row is one further.
  return QRect(QPoint(_xTexto() + recuoBolha, linha.bottom() + 1 + acimaBolha), _bolha->tamanho.toSize());
}

qreal VistaCodigo::_escalaVisivel(qreal largura, qreal escala) const {
  // Width from the scaling anchor, the left margin, to the end of the text; the number column
  // keeps it above zero even for an empty line.
  const qreal natural = _xTexto() - margemEsquerda + largura;
  const qreal cabe = std::clamp((_larguraVisivel() - 2 - margemEsquerda) / natural, 1.0, escalaAtiva);
  // Maps the transition's range onto the growth that fits. With 484 pixels available for a line of
  // 472, cabe is about 1.025: a transition at 1.07 paints at 1.025, and one halfway, at 1.035,
  // paints at about 1.013.
  return 1 + (escala - 1) * (cabe - 1) / (escalaAtiva - 1);
}

QRectF VistaCodigo::retanguloTexto(int linha) const {
  if (linha < 1 || linha > _textos.size())
    return QRectF();
  const qreal largura = QFontMetricsF(_fonte).horizontalAdvance(_textos.at(linha - 1));
  const qreal s = _escalaVisivel(largura, ativa(linha) ? escalaAtiva : 1);
  const QRect r = retanguloLinha(linha);
  // The text's offset from the anchor is scaled too, because number and text grow together.
  const qreal esquerda = margemEsquerda + (_xTexto() - margemEsquerda) * s;
  return QRectF(esquerda, r.center().y() - r.height() * s / 2, largura * s, r.height() * s);
}

std::optional<std::pair<qreal, qreal>> VistaCodigo::faixaDoTrecho(int linha) const {
  if (!_trecho || !ativa(linha) || linha < _trecho->linha || linha > _trecho->linhaFim ||
      linha > _textos.size())
    return std::nullopt;
  const QString& texto = _textos.at(linha - 1);
  qsizetype de = 0;
  if (linha == _trecho->linha)
    de = _trecho->coluna - 1;
  else // a line the stretch runs through: from its first character
    while (de < texto.size() && texto.at(de).isSpace())
      ++de;
  // Columns are 1-based and colunaFim is exclusive: 5 to 8 becomes the offsets 4 to 7, three
  // characters. Clamping keeps positions beyond the line's text from indexing outside it.
  de = std::clamp<qsizetype>(de, 0, texto.size());
  const qsizetype ate = std::clamp<qsizetype>(
      linha == _trecho->linhaFim ? _trecho->colunaFim - 1 : texto.size(), 0, texto.size());
  // Blank lines inside a longer stretch end here, with nothing to highlight.
  if (ate <= de)
    return std::nullopt;
  const Linha& l = *_linhas.at(static_cast<size_t>(linha - 1));
  // The laid-out line measures what is painted; before its first paint, the font does.
  const auto x = [&](qsizetype coluna) {
    return l.layout ? l.layout->lineAt(0).cursorToX(static_cast<int>(coluna))
                    : QFontMetricsF(_fonte).horizontalAdvance(texto.left(coluna));
  };
  return std::pair{x(de), x(ate)};
}

// Counts the bubble's slot at its final height, so the scroll range does not change during the
// animation.
QSize VistaCodigo::sizeHint() const {
  int altura = 2 * margemVertical;
  for (int i = 0; i < static_cast<int>(_linhas.size()); ++i)
    altura += alturaDaLinha() + _alturaSlot(i);
  return QSize(_xTexto() + _larguraTexto + margemFinal, altura);
}

void VistaCodigo::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) {
    // Dropped explicitly because the caches compare only the palette's address. The bubble is laid
    // out again right away, the lines at the next paint.
    _paletaDasLinhas = nullptr;
    if (_bolha)
      _bolha->layout.reset();
    if (_bolha)
      _prepararBolha();
    update();
  }
}

void VistaCodigo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _reajustarBolha();
}

bool VistaCodigo::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == parentWidget() && e->type() == QEvent::Resize)
    _reajustarBolha();
  // The resize is only observed: the base class lets it go on to the viewport.
  return QWidget::eventFilter(alvo, e);
}

void VistaCodigo::_reajustarBolha() {
  if (!_bolha)
    return;
  // Taken before _prepararBolha() replaces the size, to tell whether the slot has to change.
  const int antes = static_cast<int>(_bolha->tamanho.height());
  _prepararBolha();
  // A narrower view wraps the bubble over more lines: its slot follows at once.
  if (static_cast<int>(_bolha->tamanho.height()) == antes)
    return;
  // Only the slot meant to stay open jumps to the new height; one that is closing has target 0 and
  // keeps gliding.
  for (int i = 0; i < static_cast<int>(_linhas.size()); ++i)
    if (_linhas[static_cast<size_t>(i)]->slot.alvo() != 0)
      _linhas[static_cast<size_t>(i)]->slot.fixar(_alturaSlot(i));
  // This can resize the view and lead back here through resizeEvent(); an unchanged bubble height
  // then ends the cycle.
  reajustarRolagem(*this);
}

void VistaCodigo::paintEvent(QPaintEvent* e) {
  const Paleta& p = Paleta::de(this);
  _prepararLinhas(p);
  QPainter pintor(this);
  pintor.fillRect(e->rect(), p.superficieAlt);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setRenderHint(QPainter::TextAntialiasing);

  // One moment serves the whole frame, so all lines and the bubble are painted at the same point
  // of their transitions.
  const qint64 agora = Animador::agora();
  const int altura = alturaDaLinha();
  const int xNumero = margemEsquerda;
  const int larguraNumero = QFontMetrics(_fonte).horizontalAdvance(QStringLiteral("00"));
  const int xTexto = _xTexto();
  const std::optional<int> sob = linhaDaBolha();
  qreal y = margemVertical;
  for (int i = 0; i < static_cast<int>(_linhas.size()); ++i) {
    const Linha& l = *_linhas[static_cast<size_t>(i)];
    const double acesa = l.acesa.valor(agora);
    const QRectF linha(0, y, width(), altura);
    const qreal slot = l.slot.valor(agora);
    // Lines outside the exposed area skip painting, but y still advances past them.
    if (linha.bottom() >= e->rect().top() && linha.top() <= e->rect().bottom() + slot) {
      if (acesa > 0.001) {
        pintor.fillRect(linha, comAlfa(p.destaque, 0.13 * acesa));
        pintor.fillRect(QRectF(0, y, bordaAtiva, altura), comAlfa(p.destaque, acesa));
      }
      pintor.save();
      // Unlit lines are painted at 42% opacity, half-lit ones at 71%.
      pintor.setOpacity(0.42 + 0.58 * acesa);
      const qreal s = _escalaVisivel(l.layout->maximumWidth(), l.escala.valor(agora));
      // Scaling around the number's left edge and the line's middle makes the line grow to the
      // right and evenly up and down.
      const QPointF ancora(xNumero, linha.center().y());
      pintor.translate(ancora);
      pintor.scale(s, s);
      pintor.translate(-ancora);
      pintor.setFont(_fonte);
      pintor.setPen(misturar(p.textoSuave, p.destaque, acesa));
      pintor.drawText(QRectF(xNumero, y, larguraNumero, altura), Qt::AlignRight | Qt::AlignVCenter,
                      QString::number(i + 1));
      const qreal topoTexto = y + (altura - l.layout->boundingRect().height()) / 2;
      // Painted before the text so that it lies behind it, and under the same scaling, which is
      // why unscaled coordinates fit. A line fading out gets none, as it is no longer in the
      // step's range.
      if (const auto faixa = acesa > 0.001 ? faixaDoTrecho(i + 1) : std::nullopt) {
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(comAlfa(p.destaque, 0.24 * acesa));
        pintor.drawRoundedRect(QRectF(xTexto + faixa->first - folgaTrecho, y + 2,
                                      faixa->second - faixa->first + 2 * folgaTrecho, altura - 4),
                               raioTrecho, raioTrecho);
      }
      pintor.setPen(p.texto);
      l.layout->draw(&pintor, QPointF(xTexto, topoTexto));
      pintor.restore();
    }
    y += altura;
    // The bubble already holds the new step's text, so the gap closing under the previous line
    // stays empty.
    if (slot > 0.5 && sob && *sob == i + 1 && _bolha->layout) {
      pintor.save();
      // Clipped to the current slot, so an opening gap uncovers the bubble instead of letting it
      // cover the next line.
      pintor.setClipRect(QRectF(0, y, width(), slot));
      const QRectF caixa(QPointF(xTexto + recuoBolha, y + acimaBolha), _bolha->tamanho);
      const double entrada = _entrada.valor(agora);
      const qreal s = 0.85 + 0.15 * entrada;
      pintor.setOpacity(entrada);
      pintor.translate(caixa.center());
      pintor.scale(s, s);
      pintor.translate(-caixa.center());
      pintor.setPen(QPen(comAlfa(p.aviso, 0.6), 1));
      pintor.setBrush(comAlfa(p.aviso, 0.16));
      // The half-pixel inset keeps the one-pixel outline inside the box.
      pintor.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), raioBolha, raioBolha);
      pintor.setPen(p.texto);
      _bolha->layout->draw(&pintor, caixa.topLeft() + QPointF(folgaBolhaX, folgaBolhaY));
      pintor.restore();
    }
    // Adding the animated height, not the target, makes the lines below slide as the gap opens or
    // closes.
    y += slot;
  }
}
