#pragma once

#include "domain/modelo.h"

#include <QColor>

class QWidget;

// The named colours every screen draws with, in a light and a dark variant.
struct Paleta {
  QColor fundo, superficie, superficieAlt, texto, textoSuave, borda, destaque, sobreDestaque;
  QColor terminalFundo, terminalTexto, terminalApagado;
  QColor ok, okFundo, falha, falhaFundo;
  QColor faixaCurto, aviso, faixaLongo, faixaNovo;
  QColor sintaxePalavraChave, sintaxeControle, sintaxeTipo, sintaxeFuncao, sintaxeTexto, sintaxeNumero,
      sintaxeComentario;
  QColor linhaAtual, barraStatus, barraStatusTexto;

  static const Paleta& clara();
  static const Paleta& escura();
  // The palette of the theme installed where the widget sits (the dark one when its window
  // background is the dark page background); the application's theme for a null widget.
  static const Paleta& de(const QWidget* w);

  // Colour of a memory band.
  QColor daFaixa(Faixa f) const;
};

// Colour of a terminal line's text.
QColor corDaLinha(const Paleta& p, TipoLinha tipo);
