/*
 * Paints the battle scene from the last content given to definir(), which matches the fighters to
 * the new data, replaces the card when needed and shows or hides the result band. Fighters and
 * card are drawn by paintEvent() through their own painting methods, and their change signals ask
 * the stage to repaint. _dispor() works out the places from the current size at each call, and
 * both painting and areaDe() use it, so the reported areas agree with the picture. Only the
 * background is cached.
 */
#include "ui/arena/palco.h"

#include "ui/arena/cartas_palco.h"
#include "ui/arena/faixa_final.h"
#include "ui/arena/lutador.h"
#include "ui/arena/sprites.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/tema.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr qreal margemLado = 24;
constexpr qreal margemBaixo = 12;
constexpr qreal topoLivre = 40;
constexpr qreal espacoLutadores = 12;
constexpr qreal espacoGrupos = 40;

const QFont& fonteLegenda() {
  static const QFont f = comEspacamento(estiloMono(QColor(), 12, 600).fonte, 2.4);
  return f;
}

} // namespace

// Holds borrowed fighter pointers, so it is for use at once and must not be kept across a
// definir(), which may delete them.
struct Palco::Disposicao {
  struct Grupo {
    QPointF ancora;
    qreal escala = 1;
    // Each column with the x of its left edge from the anchor, before scaling.
    std::vector<std::pair<Lutador*, qreal>> colunas;
  };
  Grupo grupo;
  Grupo inimigos;
  // Where the letter card or the fog stands.
  QRectF campo;
};

const std::vector<std::pair<qreal, QColor>>& Palco::ceu() {
  static const std::vector<std::pair<qreal, QColor>> paradas{{0, QColor::fromRgb(0x17223F)},
                                                             {0.45, QColor::fromRgb(0x1F3350)},
                                                             {0.66, QColor::fromRgb(0x1D3A2C)},
                                                             {0.86, QColor::fromRgb(0x2B3520)},
                                                             {1, QColor::fromRgb(0x3B2A1A)}};
  return paradas;
}

Palco::Palco(QWidget* pai) : Palco(CacheSprites::global(), pai) {}

Palco::Palco(CacheSprites& cache, QWidget* pai) : QWidget(pai), _cache(cache), _faixa(new FaixaFinal(this)) {
  // Promises Qt that each paint covers the whole widget; the background pixmap does that, so it
  // has to be drawn first and stay opaque.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumHeight(alturaMinima);
  setMaximumHeight(altura);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  connect(_faixa, &FaixaFinal::editarPedido, this, &Palco::editarPedido);
  connect(_faixa, &FaixaFinal::proximaPedida, this, &Palco::proximaPedida);
}

Palco::~Palco() = default;

QSize Palco::sizeHint() const {
  return QSize(960, altura);
}

Lutador* Palco::lutador(qint64 chave) const {
  for (const auto* lista : {&_grupo, &_inimigos})
    for (Lutador* l : *lista)
      if (l->dados().chave == chave)
        return l;
  return nullptr;
}

bool Palco::mostraNevoa() const {
  return !_conteudo.inimigosVisiveis && !_conteudo.carta;
}

void Palco::definir(const ConteudoPalco& conteudo) {
  _conteudo = conteudo;
  _sincronizar(_grupo, conteudo.grupo);
  _sincronizar(_inimigos, conteudo.inimigos);
  const bool carta = !conteudo.inimigosVisiveis && conteudo.carta;
  // A card with the same text is kept, so repeated updates don't restart it. The text is read only
  // when there is a card, thanks to the short circuit.
  if (!carta || *conteudo.carta != _textoCarta) {
    delete _carta;
    _carta = nullptr;
    _textoCarta.clear();
  }
  if (carta && !_carta) {
    _carta = new CartaAberta(*conteudo.carta, this);
    _textoCarta = *conteudo.carta;
    connect(_carta, &CartaAberta::mudou, this, qOverload<>(&QWidget::update));
  }
  if (conteudo.faixa)
    _faixa->mostrar(*conteudo.faixa);
  else
    _faixa->hide();
  update();
}

// Matches fighters by key: a known one gets the new data and keeps its object, and with it its
// animation, while an unknown one is created. Those taken over leave the map, so what remains in
// it is no longer in the data and is deleted. The new list follows the order of the data.
void Palco::_sincronizar(std::vector<Lutador*>& lista, const std::vector<DadosLutador>& dados) {
  std::vector<Lutador*> nova;
  std::map<qint64, Lutador*> antigos;
  for (Lutador* l : lista)
    antigos[l->dados().chave] = l;
  for (const DadosLutador& d : dados) {
    if (const auto it = antigos.find(d.chave); it != antigos.end()) {
      it->second->definir(d);
      nova.push_back(it->second);
      antigos.erase(it);
    } else {
      auto* l = new Lutador(d, _cache, this);
      connect(l, &Lutador::mudou, this, qOverload<>(&QWidget::update));
      nova.push_back(l);
    }
  }
  for (auto& [chave, l] : antigos)
    delete l;
  lista = std::move(nova);
}

// At 960 by 300 each half is (960 - 48 - 40) / 2 = 436 wide and 300 - 40 - 12 = 248 high. A group
// 500 wide and 200 high gets the scale min(1, 0.872, 1.24) = 0.872; on the right its anchor is
// then at x = 960 - 24 - 436 = 500. Scales stop at 1, so small groups are not enlarged.
Palco::Disposicao Palco::_dispor() const {
  Disposicao d;
  const qreal metade = (width() - 2 * margemLado - espacoGrupos) / 2;
  const qreal livre = height() - topoLivre - margemBaixo;
  const auto arrumar = [&](const std::vector<Lutador*>& lista, Disposicao::Grupo& g, bool daDireita) {
    qreal largura = 0;
    qreal alturaMaxima = 0;
    for (Lutador* l : lista) {
      const QSizeF s = l->tamanho();
      g.colunas.emplace_back(l, largura);
      largura += s.width() + espacoLutadores;
      alturaMaxima = std::max(alturaMaxima, s.height());
    }
    // Takes off the gap after the last fighter. An empty group would give -12, so it is raised to
    // 0, and the test below then skips the division and leaves the scale at 1.
    largura = std::max(0.0, largura - espacoLutadores);
    if (largura > 0 && alturaMaxima > 0)
      g.escala = std::min({1.0, metade / largura, livre / alturaMaxima});
    const qreal baixo = height() - margemBaixo;
    g.ancora =
        daDireita ? QPointF(width() - margemLado - largura * g.escala, baixo) : QPointF(margemLado, baixo);
  };
  arrumar(_grupo, d.grupo, false);
  arrumar(_inimigos, d.inimigos, true);
  d.campo = QRectF(width() - margemLado - metade, topoLivre, metade, livre);
  return d;
}

// Repeats the painter's transform by hand: offsets are scaled too, so a column 112 from the anchor
// at scale 0.5 starts 56 from it. The anchor is on the ground line, hence the negative height.
QRectF Palco::areaDe(qint64 chave) const {
  const Disposicao d = _dispor();
  for (const auto* g : {&d.grupo, &d.inimigos})
    for (const auto& [l, x] : g->colunas)
      if (l->dados().chave == chave) {
        const QSizeF s = l->tamanho() * g->escala;
        return QRectF(g->ancora + QPointF(x * g->escala, -s.height()), s);
      }
  return QRectF();
}

void Palco::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _faixa->setGeometry(rect());
  _fundo = QPixmap();
}

void Palco::_pintarFundo(QPainter& p) {
  const qreal escala = devicePixelRatioF();
  // The cache is in device pixels: 960 by 300 at a ratio of 2 needs 1920 by 600. Comparing sizes
  // this way also rebuilds it when the ratio changes without a resize.
  if (_fundo.size() != size() * escala) {
    _fundo = QPixmap(size() * escala);
    _fundo.setDevicePixelRatio(escala);
    QPainter f(&_fundo);
    QLinearGradient ceu(0, 0, 0, height());
    for (const auto& [onde, cor] : Palco::ceu())
      ceu.setColorAt(onde, cor);
    f.fillRect(rect(), ceu);
    QLinearGradient sombra(0, height() - 46, 0, height());
    sombra.setColorAt(0, QColor(0, 0, 0, 0));
    sombra.setColorAt(1, QColor(0, 0, 0, 140));
    f.fillRect(QRectF(0, height() - 46, width(), 46), sombra);
  }
  p.drawPixmap(0, 0, _fundo);
}

void Palco::paintEvent(QPaintEvent*) {
  QPainter p(this);
  _pintarFundo(p);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);

  p.setFont(fonteLegenda());
  p.setPen(QColor(255, 255, 255, qRound(255 * 0.7)));
  p.drawText(QRectF(20, 14, width() - 40, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             _conteudo.legenda);

  const Disposicao d = _dispor();
  // Called in two passes with the same transform: bodies first, pop-ups after both groups and the
  // card or fog, so that none of these covers a pop-up.
  const auto pintarGrupo = [&](const Disposicao::Grupo& g, bool popups) {
    p.save();
    p.translate(g.ancora);
    p.scale(g.escala, g.escala);
    for (const auto& [l, x] : g.colunas) {
      if (popups)
        l->pintarPopup(p, QPointF(x, 0));
      else
        l->pintar(p, QPointF(x, 0));
    }
    p.restore();
  };
  pintarGrupo(d.grupo, false);
  if (_conteudo.inimigosVisiveis)
    pintarGrupo(d.inimigos, false);
  else if (_carta)
    _carta->pintar(p, d.campo.center());
  else
    pintarNevoa(
        p, QRectF(QPointF(), tamanhoNevoa)
               .translated(d.campo.center() - QPointF(tamanhoNevoa.width() / 2, tamanhoNevoa.height() / 2)));
  pintarGrupo(d.grupo, true);
  pintarGrupo(d.inimigos, true);
}
