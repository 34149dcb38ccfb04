/*
 * Lays out the printed lines under a title, wrapped to the width at hand, and paints them. The
 * lines are kept as they came in; linhas() swaps in the placeholder when there are none, so layout
 * and painting treat that case as one ordinary line. _dispor turns text and width into positions,
 * which _cache holds for painting and for the height queries. A change of text has to drop that
 * layout before the scroll area is adjusted.
 */
#include "ui/curso/vista_console.h"

#include "ui/curso/rolagem.h"
#include "ui/curso/secao_paineis.h"
#include "ui/curso/texto_disposto.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int margemTopo = 6;
constexpr int margemBase = 14;
constexpr int folgaX = 12;
constexpr int folgaY = 10;
constexpr qreal raio = 8;

const QString consoleVazio = QStringLiteral("(nada impresso ainda)");
const QColor corVazio = QColor::fromRgba(0xFF7F93A6);
const QColor corUltimaLinha = QColor::fromRgba(0xFF79D29F);

const QFont& fonteConsole() {
  static const QFont f = estiloMono(QColor(), 13).fonte;
  return f;
}

} // namespace

struct VistaConsole::Disposicao {
  int largura = -1;
  std::vector<std::pair<qreal, std::unique_ptr<QTextLayout>>> linhas;
  QRectF caixa;

  qreal altura() const { return caixa.bottom() + margemBase; }
};

VistaConsole::VistaConsole(QWidget* pai) : QWidget(pai) {
  QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
  politica.setHeightForWidth(true);
  setSizePolicy(politica);
}

VistaConsole::~VistaConsole() = default;

// Equal lines are skipped only once a layout exists: an empty list given to a fresh view equals
// the empty _impressas, yet still goes through, so the scroll area gets adjusted.
void VistaConsole::mostrar(const QStringList& linhas) {
  if (linhas == _impressas && _cache.atual())
    return;
  _impressas = linhas;
  _cache.esquecer();
  reajustarRolagem(*this);
  update();
}

QStringList VistaConsole::linhas() const {
  return _impressas.isEmpty() ? QStringList{consoleVazio} : _impressas;
}

VistaConsole::Disposicao VistaConsole::_dispor(int largura) const {
  Disposicao d;
  d.largura = largura;
  const qreal topo = margemTopo + secao::alturaTitulo + secao::abaixoTitulo;
  // The floor of 40 keeps the wrapping width positive when the widget is narrower than its
  // margins.
  const int w = std::max(largura - 2 * secao::margemX - 2 * folgaX, 40);
  qreal y = topo + folgaY;
  for (const QString& linha : linhas()) {
    std::unique_ptr<QTextLayout> texto = disporTexto(linha, fonteConsole(), w);
    // Rounded up so that each line starts on a whole step from the last; read here because the
    // next statement moves texto away.
    const qreal altura = std::ceil(texto->boundingRect().height());
    d.linhas.emplace_back(y, std::move(texto));
    y += altura;
  }
  // With font height h and one short line, y ends near topo + 10 + h, so the box is sized from
  // topo + 10 + 2h instead.
  const qreal duasLinhas = topo + folgaY + 2 * QFontMetrics(fonteConsole()).height();
  d.caixa = QRectF(secao::margemX, topo, std::max(largura - 2 * secao::margemX, 0),
                   std::max(y, duasLinhas) + folgaY - topo);
  return d;
}

// Equals altura() of a layout held at two lines, so its sum must change along with the margins
// used in _dispor.
int VistaConsole::alturaMinima() {
  return margemTopo + secao::alturaTitulo + secao::abaixoTitulo + 2 * folgaY +
         2 * QFontMetrics(fonteConsole()).height() + margemBase;
}

const VistaConsole::Disposicao& VistaConsole::_disposicao() {
  return _cache.para(width(), [this](int largura) { return _dispor(largura); });
}

int VistaConsole::heightForWidth(int largura) const {
  return _cache.altura(largura, [this](int largura) { return _dispor(largura); });
}

QSize VistaConsole::sizeHint() const {
  const int largura = std::max(width(), 240);
  return QSize(largura, heightForWidth(largura));
}

QSize VistaConsole::minimumSizeHint() const {
  return QSize(120, 0);
}

void VistaConsole::paintEvent(QPaintEvent*) {
  const Paleta& c = Paleta::de(this);
  const Disposicao& d = _disposicao();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  secao::pintarTitulo(p, c, QStringLiteral("CONSOLE"), margemTopo, width());
  p.setPen(Qt::NoPen);
  p.setBrush(c.terminalFundo);
  p.drawRoundedRect(d.caixa, raio, raio);
  const bool vazio = _impressas.isEmpty();
  for (size_t i = 0; i < d.linhas.size(); ++i) {
    const bool ultima = i == d.linhas.size() - 1;
    // The placeholder is also the last line, so emptiness is tested first; otherwise it would take
    // the colour of new output.
    p.setPen(vazio ? corVazio : ultima ? corUltimaLinha : c.terminalTexto);
    const auto& [y, texto] = d.linhas[i];
    texto->draw(&p, QPointF(secao::margemX + folgaX, y));
  }
}
