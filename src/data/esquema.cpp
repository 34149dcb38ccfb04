#include "data/esquema.h"

QStringList esquemaDoBanco() {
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

QStringList tabelasDoBanco() {
  return {QStringLiteral("estado_memoria"), QStringLiteral("tentativas"), QStringLiteral("revisoes"),
          QStringLiteral("config")};
}
