/*
 * Shows one step of a run as stacked sections: variables, array, call stack and waiting queue.
 * mostrar stores the step, sets its transitions going and drops the old layout; _dispor then
 * computes boxes relative to each section's top, and paintEvent places the sections by adding up
 * the heights that the painting methods return. Layout holds final positions, while the
 * transitions hold what moves, read at one common time per paint. Layout and painting walk the
 * same step by index, so _passo must not change without the cached layout being dropped.
 */
#include "ui/curso/vista_paineis.h"

#include "ui/componentes/cores.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/quebra_valor.h"
#include "ui/curso/rolagem.h"
#include "ui/curso/secao_paineis.h"
#include "ui/curso/texto_disposto.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

using secao::abaixoTitulo;
using secao::alturaTitulo;
using secao::margemX;
constexpr int margemTopo = 14;
constexpr int entreSecoes = 18;
// Memory rows.
constexpr int folgaLinhaX = 10;
constexpr int folgaLinhaY = 8;
constexpr int colunaNome = 96;
constexpr int entreColunas = 10;
constexpr int entreLinhas = 6;
constexpr qreal raioLinha = 8;
// Array items.
constexpr int folgaItemX = 10;
constexpr int folgaItemY = 6;
constexpr int larguraMinimaItem = 34;
constexpr int entreItensX = 12;
constexpr int entreItensY = 10;
constexpr int sobreRotulo = 3;
constexpr qreal escalaAtual = 1.12;
constexpr qreal raioItem = 6;
// Stack frames.
constexpr int folgaQuadroX = 10;
constexpr int folgaQuadroY = 7;

const QString textoVazia = QStringLiteral("(vazia)");

struct Fontes {
  QFont nome = estiloMono(QColor(), 13.5, 700).fonte;
  QFont escopo = estiloMono(QColor(), 11).fonte;
  QFont valor = estiloMono(QColor(), 13.5).fonte;
  QFont tipo = estiloMono(QColor(), 11.5).fonte;
  QFont rotuloItem = estiloMono(QColor(), 11).fonte;
  QFont item = estiloMono(QColor(), 13.5).fonte;
  QFont quadro = estiloMono(QColor(), 13).fonte;
};

// Built on the first call, not at program start, and shared by measuring and painting, which must
// use the same fonts for the text to fit its boxes.
const Fontes& fontes() {
  static const Fontes f;
  return f;
}

} // namespace

// Where everything goes for one step at one width. Each section's positions are relative to its
// own top, so the stack section can open and close while what follows it moves along.
struct VistaPaineis::Disposicao {
  // One variable's row: the whole box, the value's area inside it, the laid-out text, and the
  // lines it was broken into, kept for linhasDoValor.
  struct LinhaMemoria {
    QRectF caixa;
    QRectF valor;
    std::unique_ptr<QTextLayout> texto;
    QStringList linhas;
  };
  struct Item {
    QRectF rotulo;
    QRectF caixa;
  };
  int largura = -1;
  std::vector<LinhaMemoria> memoria;
  qreal alturaMemoria = 0;
  std::vector<Item> itens;
  qreal alturaColecao = 0;
  std::vector<QRectF> quadros;
  qreal alturaPilha = 0;
  std::vector<QRectF> esperas;
  qreal alturaFila = 0;

  // Counts the stack at its full height, not at the animated one held in _alturaPilha.
  qreal altura() const { return margemTopo + alturaMemoria + alturaColecao + alturaPilha + alturaFila; }
};

VistaPaineis::VistaPaineis(QWidget* pai) : QWidget(pai), _animador([this] { update(); }, this) {
  QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
  politica.setHeightForWidth(true);
  setSizePolicy(politica);
}

VistaPaineis::~VistaPaineis() = default;

// The identity alone decides whether anything happens: a step with other contents but the same
// pair is ignored. The first step is set in place with no animation; later ones move from the
// state already held.
void VistaPaineis::mostrar(const Passo& passo, std::pair<int, int> identidade) {
  if (_identidade == identidade)
    return;
  const bool primeira = !_identidade;
  _identidade = identidade;
  _passo = passo;
  _cache.esquecer();
  const qint64 agora = Animador::agora();
  qint64 fim = agora;

  // Rebuilt from this step's variables, so a name that has gone loses its state and, if it returns
  // later, counts as new.
  QHash<QString, EstadoVariavel> variaveis;
  for (const auto& [nome, v] : passo.variaveis) {
    EstadoVariavel e = _variaveis.value(nome);
    // A variable not seen before appears in place, already lit if it changed; only known ones
    // slide or fade.
    if (primeira || !_variaveis.contains(nome)) {
      e.valor = v.valor;
      e.destaque.fixar(v.mudou ? 1 : 0);
      e.entrada.fixar(1);
    } else {
      // Compares the value itself, not v.mudou: setting the same value again lights the row but
      // does not slide the text in.
      if (e.valor != v.valor) {
        e.valor = v.valor;
        e.entrada.fixar(0);
        e.entrada.ir(1, agora);
      }
      e.destaque.ir(v.mudou ? 1 : 0, agora);
      fim = std::max({fim, e.entrada.fim(), e.destaque.fim()});
    }
    variaveis.insert(nome, e);
  }
  _variaveis = std::move(variaveis);

  const Colecao* c = passo.colecao ? &*passo.colecao : nullptr;
  // A different name or item count makes the old states meaningless by index. Going from 3 to 4
  // items resets all four, with no animation for that step.
  const bool outraColecao =
      !c || c->nome != _nomeColecao || static_cast<size_t>(c->itens.size()) != _itens.size();
  if (outraColecao) {
    _nomeColecao = c ? c->nome : QString();
    _itens.assign(c ? static_cast<size_t>(c->itens.size()) : 0, EstadoItem{});
  }
  for (size_t i = 0; c && i < _itens.size(); ++i) {
    EstadoItem& e = _itens[i];
    const bool atual = c->atual && static_cast<size_t>(*c->atual) == i;
    // Items already passed are dimmed. With 5 items and atual at 2, items 0 and 1 dim, 2 is
    // raised, and 3 and 4 stay plain; with no current item nothing dims.
    const bool apagado = c->atual && i < static_cast<size_t>(*c->atual);
    if (primeira || outraColecao) {
      e.atual.fixar(atual ? 1 : 0);
      e.apagado.fixar(apagado ? 1 : 0);
      e.escala.fixar(atual ? escalaAtual : 1);
      continue;
    }
    e.atual.ir(atual ? 1 : 0, agora);
    e.apagado.ir(apagado ? 1 : 0, agora);
    e.escala.ir(atual ? escalaAtual : 1, agora);
    fim = std::max({fim, e.atual.fim(), e.apagado.fim(), e.escala.fim()});
  }

  // Needs _passo already replaced and the cache dropped above, since this lays out the new step at
  // the present width. A stack of one frame or none gives 0, which closes the section.
  const qreal pilha = _disposicao().alturaPilha;
  if (primeira)
    _alturaPilha.fixar(pilha);
  else
    _alturaPilha.ir(pilha, agora);
  fim = std::max(fim, _alturaPilha.fim());
  // fim has gathered the latest end of the transitions touched here, so repainting covers the
  // longest of them.
  _animador.ate(fim);
  _reajustar();
  update();
}

// Pairs variables and rows by index, as _dispor pushes one row per variable in order; if a name
// occurs twice, the first row answers.
QStringList VistaPaineis::linhasDoValor(const QString& nome) {
  const Disposicao& d = _disposicao();
  for (size_t i = 0; _passo && i < _passo->variaveis.size() && i < d.memoria.size(); ++i)
    if (_passo->variaveis[i].first == nome)
      return d.memoria[i].linhas;
  return {};
}

// The conditions here repeat those in _dispor for each section; changing one alone would make the
// titles disagree with what is laid out.
QStringList VistaPaineis::titulos() const {
  QStringList t{QStringLiteral("MEMÓRIA")};
  if (_passo && _passo->colecao)
    t << QStringLiteral("ARRAY ") + _passo->colecao->nome;
  if (_passo && _passo->pilha.size() > 1)
    t << QStringLiteral("PILHA DE CHAMADAS");
  if (_passo && !_passo->fila.isEmpty())
    t << QStringLiteral("FILA DE ESPERA");
  return t;
}

bool VistaPaineis::memoriaVazia() const {
  return !_passo || _passo->variaveis.empty();
}

VistaPaineis::Disposicao VistaPaineis::_dispor(int largura) const {
  const Fontes& f = fontes();
  Disposicao d;
  d.largura = largura;
  // At least 60, so boxes keep a positive width in a very narrow widget.
  const int w = std::max(largura - 2 * margemX, 60);
  const qreal titulo = alturaTitulo + abaixoTitulo;

  // Memory.
  qreal y = titulo;
  if (memoriaVazia()) {
    y += QFontMetrics(f.valor).height();
  } else {
    // Room is reserved for the widest expected type name, so the value column is equally wide in
    // each row. With w at 300 and that name 70 wide, the value gets 300 - 20 - 96 - 70 - 20 = 94,
    // against 280 when it takes the whole row.
    const int larguraTipo = QFontMetrics(f.tipo).horizontalAdvance(QStringLiteral("undefined"));
    const int larguraValor = w - 2 * folgaLinhaX - colunaNome - larguraTipo - 2 * entreColunas;
    const int larguraInteira = w - 2 * folgaLinhaX;
    // The font is monospaced, so one digit's width gives the characters per line: 280 over 8.4 is
    // 33.3, cut to 33.
    const qreal coluna = QFontMetricsF(f.valor).horizontalAdvance(u'0');
    for (const auto& [nome, v] : _passo->variaveis) {
      const int blocoNome =
          QFontMetrics(f.nome).height() + (v.escopo ? QFontMetrics(f.escopo).height() + 1 : 0);
      // A value too wide for its column goes under the name, across the whole row.
      const bool cabe = QFontMetricsF(f.valor).horizontalAdvance(v.valor) <= larguraValor;
      // Hides the parameter of the same name: from here to the end of the loop body, largura is
      // the value's width, not the widget's.
      const int largura = cabe ? larguraValor : larguraInteira;
      const QStringList linhas = quebrarValor(v.valor, static_cast<int>(largura / coluna));
      // The line separator breaks lines inside a single QTextLayout, so a value of several lines
      // is measured and drawn as one piece.
      std::unique_ptr<QTextLayout> texto = disporTexto(linhas.join(QChar::LineSeparator), f.valor, largura);
      const qreal valor = std::ceil(texto->boundingRect().height());
      const qreal topoValor = cabe ? folgaLinhaY : folgaLinhaY + blocoNome + entreLinhas;
      // Beside the name, the taller of the two sets the height; under it, they add up. With a name
      // block of 18 and a value of 36, that is 36 + 16 = 52 against 32 + 36 + 8 = 76.
      const qreal altura =
          cabe ? std::max<qreal>(blocoNome, valor) + 2 * folgaLinhaY : topoValor + valor + folgaLinhaY;
      const QRectF caixa(margemX, y, w, altura);
      const QRectF areaValor(margemX + folgaLinhaX + (cabe ? colunaNome + entreColunas : 0), y + topoValor,
                             largura, valor);
      d.memoria.push_back({caixa, areaValor, std::move(texto), linhas});
      y += altura + entreLinhas;
    }
    // Takes back the gap after the last row; this branch has at least one variable, so one was
    // added.
    y -= entreLinhas;
  }
  d.alturaMemoria = y + entreSecoes;

  // The array, flowing in rows.
  if (_passo && _passo->colecao) {
    const QFontMetrics medidas(f.item);
    const int alturaRotulo = QFontMetrics(f.rotuloItem).height() + sobreRotulo;
    const int alturaCaixa = medidas.height() + 2 * folgaItemY;
    qreal x = 0;
    y = titulo;
    for (const QString& item : _passo->colecao->itens) {
      const int largura = std::max(larguraMinimaItem, medidas.horizontalAdvance(item) + 2 * folgaItemX);
      // An item wider than the row stays where it is when x is 0, otherwise it would leave an
      // empty row above. With w at 100 and items 34 wide, the first two start at 0 and 46; the
      // third would end at 92 + 34 = 126, so it opens a new row.
      if (x > 0 && x + largura > w) {
        x = 0;
        y += alturaRotulo + alturaCaixa + entreItensY;
      }
      d.itens.push_back({QRectF(margemX + x, y, largura, alturaRotulo - sobreRotulo),
                         QRectF(margemX + x, y + alturaRotulo, largura, alturaCaixa)});
      x += largura + entreItensX;
    }
    // An empty array still takes the height of one row under its title.
    d.alturaColecao = y + alturaRotulo + alturaCaixa + entreSecoes;
  }

  // The call stack, top frame first; then what waits to resume, as boxes of the same kind.
  const auto empilhar = [&](qsizetype quantos, std::vector<QRectF>& caixas) {
    const int altura = QFontMetrics(f.quadro).height() + 2 * folgaQuadroY;
    y = titulo;
    for (qsizetype i = 0; i < quantos; ++i) {
      caixas.push_back(QRectF(margemX, y, w, altura));
      y += altura + entreLinhas;
    }
    return y - entreLinhas + entreSecoes;
  };
  if (_passo && _passo->pilha.size() > 1)
    d.alturaPilha = empilhar(_passo->pilha.size(), d.quadros);
  if (_passo && !_passo->fila.isEmpty())
    d.alturaFila = empilhar(_passo->fila.size(), d.esperas);

  return d;
}

const VistaPaineis::Disposicao& VistaPaineis::_disposicao() {
  return _cache.para(width(), [this](int largura) { return _dispor(largura); });
}

int VistaPaineis::heightForWidth(int largura) const {
  return _cache.altura(largura, [this](int largura) { return _dispor(largura); });
}

QSize VistaPaineis::sizeHint() const {
  const int largura = std::max(width(), 240);
  return QSize(largura, heightForWidth(largura));
}

QSize VistaPaineis::minimumSizeHint() const {
  return QSize(240, 0);
}

void VistaPaineis::_reajustar() {
  reajustarRolagem(*this);
}

// Colours are looked up at each paint and the fonts come from fontes(), not from the widget, so a
// repaint is enough and the layout stays.
void VistaPaineis::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
    update();
}

void VistaPaineis::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Only the width changes the layout; the height follows from it.
  if (e->oldSize().width() == width())
    return;
  // Read before the cache is dropped. If the stack's height is the same at the new width, a
  // transition under way goes on; if not, the height jumps to its new value instead of animating
  // during a resize.
  const qreal antes = _cache.atual() ? _cache.atual()->alturaPilha : 0;
  _cache.esquecer();
  if (_disposicao().alturaPilha != antes)
    _alturaPilha.fixar(_disposicao().alturaPilha);
}

// The order here must match the one summed in altura(). _pintarPilha returns its animated height,
// so the queue slides as the stack opens or closes.
void VistaPaineis::paintEvent(QPaintEvent*) {
  const Paleta& c = Paleta::de(this);
  const Disposicao& d = _disposicao();
  const qint64 agora = Animador::agora();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  qreal y = margemTopo;
  y += _pintarMemoria(p, c, d, y, agora);
  y += _pintarColecao(p, c, d, y, agora);
  y += _pintarPilha(p, c, d, y, agora);
  if (!d.esperas.empty()) {
    _pintarTitulo(p, c, QStringLiteral("FILA DE ESPERA"), y);
    _pintarQuadros(p, c, d.esperas, _passo->fila, y, false);
  }
}

void VistaPaineis::_pintarTitulo(QPainter& p, const Paleta& c, const QString& texto, qreal y) const {
  secao::pintarTitulo(p, c, texto, y, width());
}

qreal VistaPaineis::_pintarMemoria(QPainter& p, const Paleta& c, const Disposicao& d, qreal y,
                                   qint64 agora) const {
  const Fontes& f = fontes();
  _pintarTitulo(p, c, QStringLiteral("MEMÓRIA"), y);
  if (memoriaVazia()) {
    p.setFont(f.valor);
    p.setPen(c.textoSuave);
    p.drawText(QRectF(margemX, y + alturaTitulo + abaixoTitulo, width() - 2 * margemX,
                      QFontMetrics(f.valor).height()),
               Qt::AlignLeft | Qt::AlignVCenter, textoVazia);
    return d.alturaMemoria;
  }
  for (size_t i = 0; i < _passo->variaveis.size(); ++i) {
    const auto& [nome, v] = _passo->variaveis[i];
    const QRectF caixa = d.memoria[i].caixa.translated(0, y);
    const QRectF areaValor = d.memoria[i].valor.translated(0, y);
    // A variable with no state falls back to its resting look: lit if it changed, with the text in
    // place.
    const auto it = _variaveis.constFind(nome);
    const double destaque = it != _variaveis.cend() ? it->destaque.valor(agora) : (v.mudou ? 1 : 0);
    const double entrada = it != _variaveis.cend() ? it->entrada.valor(agora) : 1;

    // Fades from a fully transparent form of the same colour, so the border's hue stays put. The
    // half-pixel inset below keeps the 1-pixel stroke inside the row.
    p.setPen(QPen(misturar(comAlfa(c.aviso, 0), c.aviso, destaque), 1));
    p.setBrush(misturar(c.superficieAlt, comAlfa(c.aviso, 0.2), destaque));
    p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), raioLinha, raioLinha);

    const QRectF nomeRet(caixa.left() + folgaLinhaX, caixa.top() + folgaLinhaY, colunaNome,
                         QFontMetrics(f.nome).height());
    p.setFont(f.nome);
    p.setPen(c.texto);
    p.drawText(nomeRet, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f.nome).elidedText(nome, Qt::ElideRight, colunaNome));
    if (v.escopo) {
      p.setFont(f.escopo);
      p.setPen(c.textoSuave);
      p.drawText(QRectF(nomeRet.left(), nomeRet.bottom() + 1, colunaNome, QFontMetrics(f.escopo).height()),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetrics(f.escopo).elidedText(*v.escopo, Qt::ElideRight, colunaNome));
    }

    p.save();
    // The value starts above its place and may reach past the row, so it is clipped; save and
    // restore keep clip and opacity away from the type drawn next.
    p.setClipRect(caixa);
    p.setOpacity(entrada);
    p.setPen(v.mudou ? c.aviso : c.texto);
    // At entrada 0 a value 20 high starts 8 pixels up and invisible; at 0.5 it is 4 up and half
    // opaque; at 1 it rests in its area.
    d.memoria[i].texto->draw(&p, areaValor.topLeft() - QPointF(0, (1 - entrada) * 0.4 * areaValor.height()));
    p.restore();

    p.setFont(f.tipo);
    p.setPen(c.sintaxeTipo);
    // At the right of the name's line, whether the value stands beside the name or under it.
    const qreal xTipo = caixa.left() + folgaLinhaX + colunaNome + entreColunas;
    p.drawText(QRectF(xTipo, caixa.top() + folgaLinhaY, caixa.right() - folgaLinhaX - xTipo,
                      QFontMetrics(f.valor).height()),
               Qt::AlignRight | Qt::AlignVCenter, v.tipo);
  }
  return d.alturaMemoria;
}

qreal VistaPaineis::_pintarColecao(QPainter& p, const Paleta& c, const Disposicao& d, qreal y,
                                   qint64 agora) const {
  if (!_passo || !_passo->colecao)
    return 0;
  const Fontes& f = fontes();
  _pintarTitulo(p, c, QStringLiteral("ARRAY ") + _passo->colecao->nome, y);
  for (size_t i = 0; i < d.itens.size(); ++i) {
    const EstadoItem* e = i < _itens.size() ? &_itens[i] : nullptr;
    const double atual = e ? e->atual.valor(agora) : 0;
    const double apagado = e ? e->apagado.valor(agora) : 0;
    // The OutBack curve overshoots, so a rising item briefly passes 1.12 before settling.
    const qreal escala = e ? e->escala.valor(agora) : 1;
    const QRectF rotulo = d.itens[i].rotulo.translated(0, y);
    const QRectF caixa = d.itens[i].caixa.translated(0, y);
    p.save();
    // A fully dimmed item is drawn at 0.45 opacity, label included.
    p.setOpacity(1 - 0.55 * apagado);
    p.setFont(f.rotuloItem);
    p.setPen(misturar(c.textoSuave, c.destaque, atual));
    p.drawText(rotulo, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("[%1]").arg(i));
    // Moves the origin to the box's centre and back around the scaling, so the item grows evenly
    // on all sides. The label is drawn before this and keeps its size.
    p.translate(caixa.center());
    p.scale(escala, escala);
    p.translate(-caixa.center());
    // The border goes from 1 to 2 pixels as the item becomes current; insetting by half of it
    // keeps the outer edge on the box.
    const qreal traco = 1 + atual;
    p.setPen(QPen(misturar(c.borda, c.destaque, atual), traco));
    p.setBrush(misturar(c.superficieAlt, comAlfa(c.destaque, 0.16), atual));
    p.drawRoundedRect(caixa.adjusted(traco / 2, traco / 2, -traco / 2, -traco / 2), raioItem, raioItem);
    p.setFont(f.item);
    p.setPen(c.texto);
    p.drawText(caixa, Qt::AlignCenter, _passo->colecao->itens.at(static_cast<qsizetype>(i)));
    p.restore();
  }
  return d.alturaColecao;
}

qreal VistaPaineis::_pintarPilha(QPainter& p, const Paleta& c, const Disposicao& d, qreal y,
                                 qint64 agora) const {
  const qreal altura = _alturaPilha.valor(agora);
  // While the section closes, the new layout has no frames left, so nothing is drawn, but the
  // shrinking height is still returned for the queue below.
  if (altura < 0.5 || d.quadros.empty())
    return altura;
  p.save();
  // The frames sit at their final places and the clip uncovers them from the top as the height
  // grows.
  p.setClipRect(QRectF(0, y, width(), altura));
  _pintarTitulo(p, c, QStringLiteral("PILHA DE CHAMADAS"), y);
  QStringList topoPrimeiro;
  // The step keeps the newest call last, while the boxes run from the top down: global, f, g is
  // shown as g, f, global, and the lit first box is the running call.
  for (qsizetype i = _passo->pilha.size() - 1; i >= 0; --i)
    topoPrimeiro << _passo->pilha.at(i);
  _pintarQuadros(p, c, d.quadros, topoPrimeiro, y, true);
  p.restore();
  return altura;
}

void VistaPaineis::_pintarQuadros(QPainter& p, const Paleta& c, const std::vector<QRectF>& caixas,
                                  const QStringList& textos, qreal y, bool primeiroDestacado) const {
  p.setFont(fontes().quadro);
  // Stops at the shorter of the two lists, so neither is read past its end.
  for (size_t i = 0; i < caixas.size() && i < static_cast<size_t>(textos.size()); ++i) {
    const bool destacado = primeiroDestacado && i == 0;
    const QRectF caixa = caixas[i].translated(0, y);
    p.setPen(QPen(destacado ? c.destaque : c.borda, 1));
    p.setBrush(destacado ? comAlfa(c.destaque, 0.16) : c.superficieAlt);
    p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), raioItem, raioItem);
    p.setPen(c.texto);
    const QRectF dentro = caixa.adjusted(folgaQuadroX, 0, -folgaQuadroX, 0);
    p.drawText(dentro, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(p.font()).elidedText(textos.at(static_cast<qsizetype>(i)), Qt::ElideRight,
                                                 static_cast<int>(dentro.width())));
  }
}
