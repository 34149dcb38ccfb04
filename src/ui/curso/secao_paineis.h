#pragma once

#include <QFont>
#include <QString>

class QPainter;
struct Paleta;

// What the visualiser's side sections share: their side margin and their titles, small spaced
// capitals in `textoSuave` ("MEMÓRIA", "CONSOLE", …).
namespace secao {

constexpr int margemX = 16;
constexpr int alturaTitulo = 16;
constexpr int abaixoTitulo = 8;

const QFont& fonteTitulo();
// Paints `texto` as a section title whose top is at `y`, across `largura` from the side margin.
void pintarTitulo(QPainter& p, const Paleta& c, const QString& texto, qreal y, qreal largura);

} // namespace secao
