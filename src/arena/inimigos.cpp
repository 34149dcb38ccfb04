/*
 * Makes the catalogue's goblins and golems and turns a string of letters into a line-up. Sprites
 * for goblins come from one place, by position, so neighbouring goblins look different.
 */
#include "arena/inimigos.h"

#include <algorithm>
#include <stdexcept>

QString spriteGoblin(qint64 posicao) {
  static const QString sprites[] = {QStringLiteral("batedor_inimigo"), QStringLiteral("guerreiro_inimigo"),
                                    QStringLiteral("arqueiro_inimigo")};
  // The remainder of a negative number is negative in C++, so 3 is added before the second modulo:
  // -1 gives -1, then 2, a valid index.
  return sprites[((posicao % 3) + 3) % 3];
}

Unidade goblin(qint64 posicao, qint64 hp, qint64 dano, const QString& nome) {
  Unidade u;
  u.nome = nome;
  u.sprite = spriteGoblin(posicao);
  u.tipo = QStringLiteral("goblin");
  u.hp = hp;
  u.dano = dano;
  return u;
}

Unidade golem(qint64 hp, qint64 dano) {
  Unidade u;
  u.nome = QStringLiteral("Golem");
  u.sprite = QStringLiteral("tank_inimigo");
  u.tipo = QStringLiteral("golem");
  u.hp = hp;
  u.dano = dano;
  return u;
}

std::vector<Unidade> expandirFila(const QString& letras,
                                  const std::vector<std::pair<QChar, Unidade>>& moldes) {
  std::vector<Unidade> fila;
  for (qsizetype j = 0; j < letras.size(); ++j) {
    const auto molde =
        std::find_if(moldes.begin(), moldes.end(), [&](const auto& m) { return m.first == letras[j]; });
    if (molde == moldes.end())
      throw std::logic_error("letra sem inimigo na fila: " + QString(letras[j]).toStdString());
    Unidade u = molde->second;
    // The template's sprite is overwritten for goblins alone; in "MMGMM" the goblin stands at
    // index 2 and gets the archer sprite.
    if (u.tipo == QStringLiteral("goblin"))
      u.sprite = spriteGoblin(j);
    fila.push_back(u);
  }
  return fila;
}
