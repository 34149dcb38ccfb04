#include "data/esquema.h"

namespace {

QStringList primeiraVersao() {
  return {
      QStringLiteral(R"(            CREATE TABLE estado_memoria (
              conceito_id     TEXT PRIMARY KEY,
              estabilidade    REAL NOT NULL,
              dificuldade     REAL NOT NULL,
              repeticoes      INTEGER NOT NULL,
              lapsos          INTEGER NOT NULL,
              proxima_revisao INTEGER NOT NULL,
              ultima_nota     INTEGER
            ))"),
      QStringLiteral(R"(            CREATE TABLE tentativas (
              id          INTEGER PRIMARY KEY AUTOINCREMENT,
              conceito_id TEXT NOT NULL,
              semente     INTEGER NOT NULL,
              codigo      TEXT NOT NULL,
              passou      INTEGER NOT NULL,
              total       INTEGER NOT NULL,
              criada_em   INTEGER NOT NULL
            ))"),
      QStringLiteral(R"(            CREATE TABLE revisoes (
              id          INTEGER PRIMARY KEY AUTOINCREMENT,
              conceito_id TEXT NOT NULL,
              semente     INTEGER NOT NULL,
              falhas      INTEGER NOT NULL,
              segundos    INTEGER NOT NULL,
              usou_dica   INTEGER NOT NULL,
              viu_solucao INTEGER NOT NULL,
              nota        INTEGER NOT NULL,
              rating      INTEGER NOT NULL,
              estabilidade REAL NOT NULL,
              codigo      TEXT NOT NULL,
              criada_em   INTEGER NOT NULL
            ))"),
      QStringLiteral("CREATE INDEX idx_revisoes_conceito ON revisoes(conceito_id)"),
      QStringLiteral("CREATE TABLE config (chave TEXT PRIMARY KEY, valor TEXT NOT NULL)"),
  };
}

// Per version, what takes a file from it to the next.
QStringList migracao(int versao) {
  switch (versao) {
  case 1:
    // `relogio` is the controller's clock at the review, simulated days included, which the
    // intervals between reviews are measured on; older rows only know the real clock. The index
    // holds every column the statistics read, in the order they read them (by concept), so that
    // they never touch the rows' code.
    return {QStringLiteral("ALTER TABLE revisoes ADD COLUMN relogio INTEGER"),
            QStringLiteral("UPDATE revisoes SET relogio = criada_em"),
            QStringLiteral("CREATE INDEX idx_revisoes_estatisticas ON revisoes(conceito_id, relogio, rating, "
                           "falhas, usou_dica, viu_solucao, estabilidade, criada_em)")};
  default: return {};
  }
}

} // namespace

QStringList esquemaDoBanco() {
  return primeiraVersao() + migracoesDesde(1);
}

QStringList migracoesDesde(int versao) {
  QStringList comandos;
  for (int v = versao; v < versaoDoEsquema; ++v)
    comandos += migracao(v);
  return comandos;
}

QStringList tabelasDoBanco() {
  return {QStringLiteral("estado_memoria"), QStringLiteral("tentativas"), QStringLiteral("revisoes"),
          QStringLiteral("config")};
}
