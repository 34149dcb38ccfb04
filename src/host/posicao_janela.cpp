/*
 * Works out the opening rectangle by arithmetic on rectangles alone, touching no window. It picks
 * a screen, takes the title bar's height off its top, settles the size, and last shifts the result
 * inside what is left.
 */
#include "host/posicao_janela.h"

#include <algorithm>

namespace posicao_janela {

namespace {

qint64 areaEmComum(const QRect& a, const QRect& b) {
  const QRect comum = a.intersected(b);
  // Widened before multiplying, so the product is computed in 64 bits.
  return comum.isEmpty() ? 0 : qint64(comum.width()) * comum.height();
}

bool cabe(QSize tamanho, const QRect& area) {
  return tamanho.width() <= area.width() && tamanho.height() <= area.height();
}

QRect centrado(QSize tamanho, const QRect& area) {
  return QRect(area.left() + (area.width() - tamanho.width()) / 2,
               area.top() + (area.height() - tamanho.height()) / 2, tamanho.width(), tamanho.height());
}

// `r`, no larger than `area`, moved the least so that it lies inside it.
QRect dentro(QRect r, const QRect& area) {
  // std::clamp needs its low bound not above the high one, hence the size limit on `r`. In an area
  // from 0, 1920 wide, a 1440 wide window gets a left between 0 and 480.
  r.moveLeft(std::clamp(r.left(), area.left(), area.left() + area.width() - r.width()));
  r.moveTop(std::clamp(r.top(), area.top(), area.top() + area.height() - r.height()));
  return r;
}

} // namespace

Posicionamento posicionar(const QList<QRect>& telas, const std::optional<EstadoJanela>& guardado) {
  QList<QRect> validas;
  std::copy_if(telas.begin(), telas.end(), std::back_inserter(validas),
               [](const QRect& t) { return t.isValid(); });
  if (validas.isEmpty())
    return {QRect(QPoint(0, 0), tamanhoPadrao), false, tamanhoMinimo};

  const bool temGuardado = guardado && guardado->geometria.isValid();
  QRect area = validas.first();
  bool naTelaGuardada = false;
  if (temGuardado) {
    // Starting at 0 with a strict comparison, a screen without overlap is not chosen, and a tie
    // keeps the earlier screen.
    qint64 maior = 0;
    for (const QRect& tela : validas) {
      const qint64 comum = areaEmComum(tela, guardado->geometria);
      if (comum > maior) {
        maior = comum;
        area = tela;
        naTelaGuardada = true;
      }
    }
  }

  // Where the content may go: the title bar stands above it.
  const QRect conteudo = area.adjusted(0, moldura, 0, 0);
  const QSize minimo = tamanhoMinimo.boundedTo(conteudo.size());
  // A 1024x600 screen leaves 568 below the title bar, so the window opens maximised with a minimum
  // of 1024x568.
  if (!cabe(tamanhoMinimo, conteudo))
    return {area, true, minimo};
  if (!temGuardado) {
    const QRect livre = area.marginsRemoved(QMargins(margem, margem, margem, margem));
    // On a 1024x640 screen the margins leave 960x576, raised to 1024x600; centring puts the top at
    // 20, and dentro() moves it to 32.
    const QSize tamanho = cabe(tamanhoPadrao, livre)
                              ? tamanhoPadrao
                              : livre.size().expandedTo(tamanhoMinimo).boundedTo(conteudo.size());
    return {dentro(centrado(tamanho, area), conteudo), false, minimo};
  }
  const QSize tamanho = guardado->geometria.size().expandedTo(tamanhoMinimo).boundedTo(conteudo.size());
  const QRect lugar =
      naTelaGuardada ? QRect(guardado->geometria.topLeft(), tamanho) : centrado(tamanho, area);
  return {dentro(lugar, conteudo), guardado->maximizada, minimo};
}

} // namespace posicao_janela
