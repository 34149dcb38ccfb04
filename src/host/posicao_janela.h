#pragma once

#include <QList>
#include <QRect>

#include <optional>

// The main window's place as kept between runs: its normal (not maximised) geometry, in logical
// pixels of the desktop, without the frame, and whether it was maximised.
struct EstadoJanela {
  QRect geometria;
  bool maximizada = false;

  friend bool operator==(const EstadoJanela&, const EstadoJanela&) = default;
};

// Where the window opens: its normal geometry, whether it opens maximised, and the least size the
// learner may shrink it to there.
struct Posicionamento {
  QRect geometria;
  bool maximizada = false;
  QSize minimo;

  friend bool operator==(const Posicionamento&, const Posicionamento&) = default;
};

namespace posicao_janela {

// The size the screens are designed at, and the least at which every screen is usable.
inline constexpr QSize tamanhoPadrao{1440, 900};
inline constexpr QSize tamanhoMinimo{1024, 600};
// Kept free around a first window that cannot have the default size, for the frame and the panels.
inline constexpr int margem = 32;
// The frame's title bar above the window's content, which the screen's available area must hold too.
inline constexpr int moldura = 32;

// Places the window on the screens whose available rectangles are `telas` (the primary screen
// first). Without a kept state: the default size where it fits with the margin, else the screen
// less the margin, centred on the primary screen. With one: its size and place, moved and cut so
// it lies on the screen it overlaps most, or centred on the primary screen when that screen is
// gone. Maximised where even the least size, with the title bar above it, does not fit.
Posicionamento posicionar(const QList<QRect>& telas, const std::optional<EstadoJanela>& guardado);

} // namespace posicao_janela
