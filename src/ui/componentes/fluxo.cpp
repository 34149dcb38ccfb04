/*
 * Breaks a list of items into rows and places them. Measuring and placing share _arrumar, which
 * first sizes the visible items, then asks inicioDasLinhas for the row starts, then walks the rows
 * downwards. heightForWidth runs it without moving anything and setGeometry runs it for real, so
 * the promised height agrees with the placement.
 */
#include "ui/componentes/fluxo.h"

#include <QWidget>

#include <algorithm>
#include <span>

Fluxo::Fluxo(QWidget* pai, int espaco, Qt::Alignment alinhamento, int espacoLinhas)
    : QLayout(pai), _espaco(espaco), _espacoLinhas(espacoLinhas < 0 ? espaco : espacoLinhas),
      _alinhamento(alinhamento) {
  setContentsMargins(0, 0, 0, 0);
}

Fluxo::~Fluxo() {
  // The layout owns its items, but deleting a widget's item does not delete the widget itself.
  qDeleteAll(_itens);
}

void Fluxo::setEspaco(int espaco) {
  if (espaco == _espaco)
    return;
  _espaco = espaco;
  invalidate();
}

void Fluxo::addItem(QLayoutItem* item) {
  _itens.append(item);
  invalidate();
}

QLayoutItem* Fluxo::takeAt(int i) {
  // The taken item now belongs to the caller. A null result for an index out of range is what ends
  // the usual loop that empties a layout.
  return i >= 0 && i < _itens.size() ? _itens.takeAt(i) : nullptr;
}

int Fluxo::heightForWidth(int largura) const {
  // The zero height is harmless: rows break on width alone, and the result is measured from the
  // top.
  return _arrumar(QRect(0, 0, largura, 0), false);
}

QSize Fluxo::sizeHint() const {
  int largura = 0;
  int altura = 0;
  int visiveis = 0;
  for (const QLayoutItem* item : _itens) {
    if (item->isEmpty())
      continue;
    const QSize s = item->sizeHint();
    largura += s.width();
    altura = std::max(altura, s.height());
    ++visiveis;
  }
  const QMargins m = contentsMargins();
  // The preferred width puts all visible items on one row: n items have n - 1 gaps, and the max
  // covers a layout with none visible.
  return QSize(largura + _espaco * std::max(0, visiveis - 1) + m.left() + m.right(),
               altura + m.top() + m.bottom());
}

QSize Fluxo::minimumSize() const {
  QSize minimo;
  for (const QLayoutItem* item : _itens) {
    // A row can shrink to a single item, so the minimum is the largest item in each direction, not
    // a sum.
    if (!item->isEmpty())
      minimo = minimo.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return minimo + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void Fluxo::setGeometry(const QRect& area) {
  QLayout::setGeometry(area);
  _arrumar(area, true);
}

int Fluxo::_arrumar(const QRect& area, bool aplicar) const {
  const QRect util = area.marginsRemoved(contentsMargins());
  struct Peca {
    QLayoutItem* item;
    QSize tamanho;
  };
  QList<Peca> pecas;
  QList<int> larguras;
  for (QLayoutItem* item : _itens) {
    if (item->isEmpty())
      continue;
    // Capping the width at the row makes a wide label wrap. The inner max keeps it at 1 or more
    // when the margins use up the whole area.
    const int largura = std::min(item->sizeHint().width(), std::max(1, util.width()));
    const int altura = item->hasHeightForWidth() ? item->heightForWidth(largura) : item->sizeHint().height();
    pecas.append({item, QSize(largura, altura)});
    larguras.append(largura);
  }
  const QList<int> inicios = inicioDasLinhas(larguras, _espaco, util.width());

  int y = util.top();
  for (qsizetype l = 0; l < inicios.size(); ++l) {
    const qsizetype fim = l + 1 < inicios.size() ? inicios[l + 1] : pecas.size();
    const std::span<const Peca> linha(pecas.constData() + inicios[l],
                                      static_cast<std::size_t>(fim - inicios[l]));
    // Each row holds at least one item, so the unsigned size() - 1 cannot wrap around.
    int largura = _espaco * static_cast<int>(linha.size() - 1);
    int altura = 0;
    for (const Peca& p : linha) {
      largura += p.tamanho.width();
      altura = std::max(altura, p.tamanho.height());
    }
    const int sobra = std::max(0, util.width() - largura);
    int x = util.left();
    if (_alinhamento & Qt::AlignHCenter)
      x += sobra / 2;
    else if (_alinhamento & Qt::AlignRight)
      x += sobra;
    for (const Peca& p : linha) {
      if (aplicar)
        p.item->setGeometry(QRect(QPoint(x, y + (altura - p.tamanho.height()) / 2), p.tamanho));
      x += p.tamanho.width() + _espaco;
    }
    y += altura + _espacoLinhas;
  }
  const QMargins m = contentsMargins();
  // The loop adds a row gap after the last row too, which is taken off here; with no rows, the max
  // stops that from giving a negative height.
  return std::max(0, y - _espacoLinhas - util.top()) + m.top() + m.bottom();
}

QList<int> inicioDasLinhas(const QList<int>& larguras, int espaco, int largura) {
  QList<int> inicios;
  int larguraDaLinha = 0;
  for (qsizetype i = 0; i < larguras.size(); ++i) {
    // Widths 50, 60 and 40 with a gap of 10 in 120: 50 + 10 + 60 = 120 still fits, 120 + 10 + 40 =
    // 170 does not, so the rows start at 0 and 2.
    const int comEspaco = inicios.isEmpty() ? larguras[i] : larguraDaLinha + espaco + larguras[i];
    if (inicios.isEmpty() || comEspaco > largura) {
      inicios.append(static_cast<int>(i));
      larguraDaLinha = larguras[i];
    } else {
      larguraDaLinha = comEspaco;
    }
  }
  return inicios;
}
