/*
 * Converts a fighter to a JSON map and back; json() writes ten fields, while deJson reads four of
 * them.
 */
#include "arena/unidade.h"

#include "arena/leitura.h"

Valor Unidade::json() const {
  return Valor::mapa({{"nome", nome},
                      {"sprite", sprite},
                      {"tipo", tipo},
                      {"hp", hp},
                      {"dano", dano},
                      {"forte", forte},
                      {"cura", cura},
                      {"padrao", padrao},
                      {"contra", contra},
                      {"reducao", reducao}});
}

// A round trip through json() loses the unread fields: a fighter with dano 3 comes back with dano
// 1.
Unidade Unidade::deJson(const Valor& objeto) {
  Unidade u;
  u.nome = textoOpcional(objeto.em(QStringLiteral("nome"))).value_or(QString());
  u.sprite = textoOpcional(objeto.em(QStringLiteral("sprite"))).value_or(QString());
  u.tipo = textoOpcional(objeto.em(QStringLiteral("tipo"))).value_or(QString());
  u.hp = inteiroTruncado(objeto.em(QStringLiteral("hp")));
  return u;
}
