/*
 * Builds the single catalogue of phases and answers lookups on it. The two halves are joined in
 * play order and their address tokens filled in before the vector is stored, so callers see
 * finished texts. Ids find a phase, but unlocking goes by position, which makes the order of the
 * vector a rule of the game.
 */
#include "arena/fases.h"

#include "arena/enderecos.h"
#include "arena/fases_partes.h"

Unidade lutador(const QString& nome, const QString& sprite, const QString& tipo, qint64 hp, qint64 dano) {
  Unidade u;
  u.nome = nome;
  u.sprite = sprite;
  u.tipo = tipo;
  u.hp = hp;
  u.dano = dano;
  return u;
}

Unidade guerreiro(qint64 hp, qint64 dano) {
  return lutador(QStringLiteral("Guerreiro"), QStringLiteral("guerreiro"), QString(), hp, dano);
}

Restricao umAtacar() {
  // The opening parenthesis is part of the pattern, so the bare word `atacar` does not count,
  // while `atacar (` and `atacar(alvo)` do.
  return Restricao{QStringLiteral(R"(\batacar\s*\()"), 1,
                   QStringLiteral("Use um laço: `atacar()` só pode aparecer uma vez no código.")};
}

namespace {

// The texts are written with the address tokens; the catalogue holds the addresses themselves.
Fase preencherEnderecos(Fase f) {
  for (QString* texto : {&f.historia, &f.objetivo, &f.codigoInicial, &f.dica})
    *texto = comEnderecos(*texto);
  for (auto& [codigo, descricao] : f.comandos) {
    codigo = comEnderecos(codigo);
    descricao = comEnderecos(descricao);
  }
  return f;
}

std::vector<Fase> montar() {
  std::vector<Fase> todas;
  for (auto metade : {fasesDoCampo, fasesDaCarta})
    for (Fase& f : metade())
      todas.push_back(preencherEnderecos(std::move(f)));
  return todas;
}

} // namespace

const std::vector<Fase>& fases() {
  // The static keeps the vector alive and unmoved, which is why `fasePorId` can hand out pointers
  // into it.
  static const std::vector<Fase> catalogo = montar();
  return catalogo;
}

const Fase* fasePorId(const QString& id) {
  for (const Fase& f : fases())
    if (f.id == id)
      return &f;
  return nullptr;
}

bool faseLiberada(qsizetype posicao, const QSet<QString>& vencidas) {
  const auto& todas = fases();
  if (posicao < 0 || posicao >= static_cast<qsizetype>(todas.size()))
    return false;
  // Only the phase just before counts: with f1 and f3 beaten, positions 1 and 3 are open but
  // position 2 still waits for f2.
  return posicao == 0 || vencidas.contains(todas[static_cast<size_t>(posicao - 1)].id);
}
