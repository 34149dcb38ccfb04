/*
 * Keeps the two colour sets as function-local constants, built on first use, and finds the one in
 * force from a widget's window colour. There is no separate dark-mode flag: the theme writes fundo
 * into QPalette::Window and Paleta::de reads it back.
 */
#include "ui/tema/paleta.h"

#include <QApplication>
#include <QWidget>

namespace {

// fromRgba keeps the alpha byte, which QColor's constructor from a QRgb ignores.
QColor c(QRgb argb) {
  return QColor::fromRgba(argb);
}

} // namespace

// The values are matched to Paleta's fields by position alone. A field added or moved in the
// struct needs the same change in both lists; one left out at the end would silently become an
// invalid colour.
const Paleta& Paleta::clara() {
  static const Paleta p{c(0xFFEEF1F4), c(0xFFFFFFFF), c(0xFFE3E8EE), c(0xFF17202B), c(0xFF5B6876),
                        c(0xFFCFD7E0), c(0xFF1F5F8B), c(0xFFFFFFFF), c(0xFF1B2430), c(0xFFD7E1EA),
                        c(0xFF7F93A6), c(0xFF1D7A4C), c(0xFFDCEFE4), c(0xFFB3362B), c(0xFFF6DFDC),
                        c(0xFFC4512F), c(0xFFB07B12), c(0xFF1D7A6C), c(0xFF6A7685), c(0xFF0000FF),
                        c(0xFFAF00DB), c(0xFF267F99), c(0xFF795E26), c(0xFFA31515), c(0xFF098658),
                        c(0xFF008000), c(0xFFD6DDE6), c(0xFF007ACC), c(0xFFFFFFFF)};
  return p;
}

const Paleta& Paleta::escura() {
  static const Paleta p{c(0xFF11161D), c(0xFF18202A), c(0xFF0E1319), c(0xFFE4EAF0), c(0xFF93A1B0),
                        c(0xFF2B3643), c(0xFF6FB0DE), c(0xFF0B1620), c(0xFF0B1016), c(0xFFCFDBE6),
                        c(0xFF7F93A6), c(0xFF5CC48C), c(0xFF16342A), c(0xFFF08A7E), c(0xFF3A1F1D),
                        c(0xFFEE8A6B), c(0xFFE0B452), c(0xFF5CC4B2), c(0xFF8A96A5), c(0xFF569CD6),
                        c(0xFFC586C0), c(0xFF4EC9B0), c(0xFFDCDCAA), c(0xFFCE9178), c(0xFFB5CEA8),
                        c(0xFF6A9955), c(0xFF1A222C), c(0xFF007ACC), c(0xFFFFFFFF)};
  return p;
}

// Only an exact match with the dark background counts as dark; a window of any other colour gets
// the light palette.
const Paleta& Paleta::de(const QWidget* w) {
  const QColor fundo =
      w ? w->palette().color(QPalette::Window) : QApplication::palette().color(QPalette::Window);
  return fundo == escura().fundo ? escura() : clara();
}

QColor Paleta::daFaixa(Faixa f) const {
  switch (f) {
  case Faixa::novo: return faixaNovo;
  case Faixa::curto: return faixaCurto;
  case Faixa::medio: return aviso;
  case Faixa::longo: return faixaLongo;
  }
  return faixaNovo;
}

// Three of the colours are the same in both themes, which works because terminalFundo is dark in
// both.
QColor corDaLinha(const Paleta& p, TipoLinha tipo) {
  switch (tipo) {
  case TipoLinha::comando: return c(0xFF7F93A6);
  case TipoLinha::saida: return p.terminalTexto;
  case TipoLinha::erro: return c(0xFFF2978B);
  case TipoLinha::sucesso: return c(0xFF79D29F);
  }
  return p.terminalTexto;
}
