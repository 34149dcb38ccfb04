#pragma once

#include "ui/arena/reproducao.h"

#include <QString>

#include <optional>
#include <vector>

// One fighter as the stage is to draw it now.
struct DadosLutador {
  qint64 chave = 0;
  QString sprite;
  QString nome;
  // Current hit points; none hides the bar (allies).
  std::optional<qint64> hp;
  // Maximum for the bar; none counts as 1.
  std::optional<qint64> hpMax;
  // Width of the fighter and side of its square sprite box, in logical pixels.
  qreal tamanho = 165;
  qint64 golpes = 0;
  qint64 tremores = 0;
  std::optional<Popup> popup;
  bool carregando = false;
  bool escudo = false;
  // 1 on the hero's side (lunges to the right), −1 for enemies.
  int direcao = 1;
  // 0.45 for an enemy waiting in line, else 1.
  qreal opacidade = 1;
};

// The end of a battle over the stage.
struct DadosFaixa {
  // "vitoria", "erro", or anything else for a defeat.
  QString resultado;
  QString texto;
  // "Próxima fase" is offered: a victory below the last phase.
  bool proxima = false;

  bool vitoria() const { return resultado == u"vitoria"; }
};

// Everything the stage shows at one moment.
struct ConteudoPalco {
  // "FASE n · NOME"
  QString legenda;
  // Recruits, the healer ally, then the hero, left to right.
  std::vector<DadosLutador> grupo;
  // Shown only while the enemies are on the field.
  std::vector<DadosLutador> inimigos;
  bool inimigosVisiveis = true;
  // The letter read, shown while the enemies have not arrived; the fog when there is none.
  std::optional<QString> carta;
  std::optional<DadosFaixa> faixa;
};

// What the stage is built from: the open phase (at `posicao` of `total`), the current event (null
// before the first), the roster and the playback's state.
struct EntradaPalco {
  const Fase& fase;
  qsizetype posicao = 0;
  qsizetype total = 0;
  const EventoArena* atual = nullptr;
  const std::vector<Unidade>& roster;
  const Cena& cena;
  Modo modo = Modo::editando;
};

inline constexpr qreal tamanhoHeroi = 170;
inline constexpr qreal tamanhoAliada = 130;
inline constexpr qreal tamanhoRecruta = 125;
inline constexpr qreal tamanhoInimigo = 165;
inline constexpr qreal tamanhoNaFila = 120;
inline constexpr qreal opacidadeNaFila = 0.45;

ConteudoPalco montarPalco(const EntradaPalco& entrada);
