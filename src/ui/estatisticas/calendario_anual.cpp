/*
 * Lays the days out in a grid computed from the first date and each day's index, without storing
 * any positions. `definir` takes the days and finds the busiest one, which sets the scale for
 * `nivel`. Drawing and hit testing both start from `_grade`, so a square is found where it was
 * painted. The days must be consecutive and in ascending order, because only the first date
 * decides the rows and columns.
 */
#include "ui/estatisticas/calendario_anual.h"

#include "ui/componentes/cores.h"
#include "ui/estatisticas/eixos.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace te = textos_estatisticas;

namespace {

constexpr qreal rotulosDias = 30;
constexpr qreal rotulosMeses = 16;
constexpr qreal alturaDaEscala = 20;
constexpr qreal ladoMaximo = 20;
constexpr qreal ladoMinimo = 6;

// Sunday is the first row.
int linhaDoDia(const QDate& d) {
  // Qt numbers the days from Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and
  // leaves Saturday at 6.
  return d.dayOfWeek() % 7;
}

QColor corDoNivel(const Paleta& p, int nivel) {
  // Level 1 starts at a factor of 0.4375, clearly apart from the empty colour, and level 4 reaches
  // 1.
  return nivel == 0 ? p.superficieAlt : misturar(p.superficieAlt, p.ok, 0.25 + 0.75 * nivel / 4.0);
}

} // namespace

CalendarioAnual::CalendarioAnual(QWidget* pai) : Grafico(QStringLiteral("Calendário de revisões"), pai) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CalendarioAnual::definir(std::vector<DiaDeRevisoes> dias) {
  _dias = std::move(dias);
  _maximo = 0;
  for (const DiaDeRevisoes& d : _dias)
    _maximo = std::max(_maximo, d.revisoes);
  valoresMudaram();
}

QString CalendarioAnual::descricao(int i) const {
  const DiaDeRevisoes& d = _dias.at(static_cast<std::size_t>(i));
  return te::dataLonga(d.data) + QStringLiteral(": ") +
         (d.revisoes == 0 ? QStringLiteral("nenhuma revisão") : te::revisoes(d.revisoes));
}

int CalendarioAnual::nivel(int i) const {
  const qint64 n = _dias.at(static_cast<std::size_t>(i)).revisoes;
  if (n <= 0 || _maximo <= 0)
    return 0;
  // Rounding up gives even a single review a visible shade. With a maximum of 10, 1 gives level 1,
  // 5 gives 2, 6 gives 3 and 10 gives 4.
  return std::clamp(static_cast<int>(std::ceil(4.0 * double(n) / double(_maximo))), 1, 4);
}

int CalendarioAnual::_coluna(int i) const {
  // The first week may be partial. If the first day is a Wednesday, row 3, then day 3 is the
  // Saturday of column 0 and day 4 the Sunday of column 1.
  return _dias.empty() ? 0 : (linhaDoDia(_dias.front().data) + i) / 7;
}

int CalendarioAnual::_linha(int i) const {
  return _dias.empty() ? 0 : (linhaDoDia(_dias.front().data) + i) % 7;
}

int CalendarioAnual::_semanas() const {
  // Without days, 53 weeks stand in so that the size hints still describe a year and the division
  // in `_grade` has a divisor.
  return _dias.empty() ? 53 : _coluna(quantidade() - 1) + 1;
}

QSize CalendarioAnual::sizeHint() const {
  const int lado = static_cast<int>(ladoMaximo + 3);
  // The vertical policy is fixed, so this height, taken from the largest squares, applies at every
  // width.
  return {static_cast<int>(rotulosDias) + _semanas() * lado + 2 * margem,
          static_cast<int>(rotulosMeses + 7 * lado + alturaDaEscala) + alturaLegenda + 2 * margem + 4};
}

QSize CalendarioAnual::minimumSizeHint() const {
  return {static_cast<int>(rotulosDias + _semanas() * (ladoMinimo + 1)) + 2 * margem, sizeHint().height()};
}

CalendarioAnual::Grade CalendarioAnual::_grade(const QRectF& area) const {
  // The step is a square plus its gap, kept between 7 and 23. An area 560 wide with 53 weeks
  // leaves 530 for the grid and gives a step of 10.
  const qreal passo = std::clamp((area.width() - rotulosDias) / _semanas(), ladoMinimo + 1, ladoMaximo + 3);
  // Centred when the squares reach their largest size before the width runs out.
  const qreal sobra = std::max<qreal>(0, area.width() - rotulosDias - passo * _semanas()) / 2;
  // The gap is a sixth of the step, rounded, and at least 2: a step of 10 gives squares of 8. At a
  // step of 7 the result of 5 is raised to the minimum of 6.
  return Grade{QPointF(area.left() + sobra + rotulosDias, area.top() + rotulosMeses), passo,
               std::max<qreal>(passo - std::max<qreal>(2, std::round(passo / 6)), ladoMinimo)};
}

int CalendarioAnual::indiceEm(const QPointF& ponto, const QRectF& area) const {
  const Grade g = _grade(area);
  // `floor` keeps a point just left of or above the grid negative; a plain cast would turn it into
  // 0. The gap after a square counts as part of that square.
  const int coluna = static_cast<int>(std::floor((ponto.x() - g.origem.x()) / g.passo));
  const int linha = static_cast<int>(std::floor((ponto.y() - g.origem.y()) / g.passo));
  if (_dias.empty() || coluna < 0 || linha < 0 || linha > 6)
    return -1;
  // The inverse of `_coluna` and `_linha`. Cells before the first day come out negative and cells
  // after the last reach `quantidade()`; both give -1.
  const int i = coluna * 7 + linha - linhaDoDia(_dias.front().data);
  return i >= 0 && i < quantidade() ? i : -1;
}

std::optional<int> CalendarioAnual::aposTecla(int tecla, int atual) const {
  switch (tecla) {
  // A column holds seven consecutive days, so a step of 7 keeps the weekday.
  case Qt::Key_Left: return atual - 7;
  case Qt::Key_Right: return atual + 7;
  case Qt::Key_Up: return atual - 1;
  case Qt::Key_Down: return atual + 1;
  default: return Grafico::aposTecla(tecla, atual);
  }
}

void CalendarioAnual::desenhar(QPainter& pintor, const Paleta& p, const QRectF& area) const {
  const Grade g = _grade(area);
  const auto quadrado = [&](int i) {
    return QRectF(g.origem.x() + _coluna(i) * g.passo, g.origem.y() + _linha(i) * g.passo, g.lado, g.lado);
  };
  const qreal raio = std::min<qreal>(3, g.lado / 4);
  pintor.setPen(Qt::NoPen);
  for (int i = 0; i < quantidade(); ++i) {
    pintor.setBrush(corDoNivel(p, nivel(i)));
    pintor.drawRoundedRect(quadrado(i), raio, raio);
  }

  // The weekday names of Monday, Wednesday and Friday; the month over the week of its first day.
  const std::pair<int, QString> dias[] = {
      {1, QStringLiteral("seg")}, {3, QStringLiteral("qua")}, {5, QStringLiteral("sex")}};
  // The numbers 1, 3 and 5 are rows as `linhaDoDia` counts them.
  for (const auto& [linha, nome] : dias)
    eixos::rotulo(pintor,
                  QRectF(g.origem.x() - rotulosDias, g.origem.y() + linha * g.passo, rotulosDias - 4, g.lado),
                  Qt::AlignLeft | Qt::AlignVCenter, nome, p.textoSuave);
  // So far to the left that the first month label passes the distance check.
  qreal ultimoRotulo = -1e9;
  for (int i = 0; i < quantidade(); ++i) {
    const QDate d = _dias[static_cast<std::size_t>(i)].data;
    if (d.day() != 1)
      continue;
    const qreal x = g.origem.x() + _coluna(i) * g.passo;
    if (x - ultimoRotulo < 26)
      continue;
    ultimoRotulo = x;
    eixos::rotulo(pintor, QRectF(x, area.top(), 40, rotulosMeses - 2), Qt::AlignLeft | Qt::AlignBottom,
                  te::mes(d.month()), p.textoSuave);
  }

  // "Menos ▢▢▢▢▢ Mais" under the grid's right end.
  const qreal yLegenda = g.origem.y() + 7 * g.passo + 4;
  const qreal lado = std::min<qreal>(g.lado, 11);
  // Worked out from the right edge: room for "Mais" and 8 pixels, then five squares with gaps of
  // 3. `x` is the left of the first square and moves along as they are drawn.
  qreal x = g.origem.x() + _semanas() * g.passo - 5 * (lado + 3) -
            eixos::larguraDoRotulo(QStringLiteral("Mais")) - 8;
  const qreal larguraMenos = eixos::larguraDoRotulo(QStringLiteral("Menos"));
  eixos::rotulo(pintor, QRectF(x - larguraMenos - 6, yLegenda, larguraMenos + 2, lado),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Menos"), p.textoSuave);
  pintor.setPen(Qt::NoPen);
  for (int nivel = 0; nivel <= 4; ++nivel) {
    pintor.setBrush(corDoNivel(p, nivel));
    pintor.drawRoundedRect(QRectF(x, yLegenda, lado, lado), 2, 2);
    x += lado + 3;
  }
  eixos::rotulo(pintor, QRectF(x + 3, yLegenda, 40, lado), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Mais"), p.textoSuave);

  // The outline comes last, so that no neighbouring square covers it.
  if (!destacado())
    return;
  pintor.setBrush(Qt::NoBrush);
  pintor.setPen(QPen(p.texto, 2));
  pintor.drawRoundedRect(quadrado(selecionado()).adjusted(-1, -1, 1, 1), raio + 1, raio + 1);
}
