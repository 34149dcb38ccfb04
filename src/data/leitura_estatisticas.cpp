#include "data/leitura_estatisticas.h"

#include "data/conexao.h"
#include "data/erro_banco.h"
#include "data/esquema.h"
#include "data/linhas_estado.h"
#include "data/migracao.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

#include <memory>

namespace {

// Every review, concept by concept. A read of 100 000 rows through QSqlQuery spends most of its
// time making a QVariant of every value; SQLite's own statement hands the numbers over as they are,
// and a concept's id becomes a text once for all its rows. The order is the index's, which holds
// every column read, so the rows' code is never touched.
void lerRevisoes(Conexao& conexao, qint64 versao, std::vector<RevisaoLida>& revisoes, const QString& acao) {
  // Before the second schema the reviews knew only the real clock; a row written without the
  // controller's clock (by an older program) falls back on it too.
  const QByteArray relogio = versao >= 2 ? QByteArrayLiteral("COALESCE(relogio, criada_em)") : "criada_em";
  const QByteArray sql = "SELECT id, conceito_id, rating, falhas, usou_dica, viu_solucao, estabilidade, " +
                         relogio + " FROM revisoes ORDER BY conceito_id";
  sqlite3* db = conexao.nativa(acao);
  const auto falha = [&] {
    return ErroBanco(acao, QString::fromUtf8(sqlite3_errmsg(db)), CausaErroBanco::outra);
  };
  sqlite3_stmt* preparada = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &preparada, nullptr) != SQLITE_OK)
    throw falha();
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> consulta(preparada, sqlite3_finalize);
  QByteArray idAnterior;
  QString conceito;
  int passo = SQLITE_ROW;
  while ((passo = sqlite3_step(preparada)) == SQLITE_ROW) {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(preparada, 1));
    const int tamanho = sqlite3_column_bytes(preparada, 1);
    if (const QByteArrayView id(texto, tamanho); id != idAnterior) {
      idAnterior = id.toByteArray();
      conceito = QString::fromUtf8(idAnterior);
    }
    revisoes.push_back(RevisaoLida{sqlite3_column_int64(preparada, 0), conceito,
                                   sqlite3_column_int64(preparada, 2), sqlite3_column_int64(preparada, 3),
                                   sqlite3_column_int64(preparada, 4) != 0,
                                   sqlite3_column_int64(preparada, 5) != 0,
                                   sqlite3_column_double(preparada, 6), sqlite3_column_int64(preparada, 7)});
  }
  if (passo != SQLITE_DONE)
    throw falha();
}

} // namespace

LeituraEstatisticas lerEstatisticas(const QString& arquivoBanco) {
  const QString acao = QStringLiteral("não foi possível ler ") + QDir::toNativeSeparators(arquivoBanco);
  // SQLite would create a missing file even read-only.
  if (!QFileInfo(arquivoBanco).isFile())
    throw ErroBanco(acao, QStringLiteral("o arquivo não existe"), CausaErroBanco::outra);
  Conexao conexao(arquivoBanco, somenteLeitura);
  conexao.abrir(acao);
  const qint64 versao = conexao.coluna(QStringLiteral("PRAGMA user_version"), acao).value(0).toLongLong();
  if (versao > versaoDoEsquema)
    throw ErroBanco(acao, motivoVersaoNova(static_cast<int>(versao)), CausaErroBanco::outra);
  LeituraEstatisticas leitura;
  lerRevisoes(conexao, versao, leitura.dados.revisoes, acao);
  QSqlQuery estados = conexao.executar(consultaDeEstados, {}, acao);
  leitura.dados.estados = estadosDaConsulta(estados, acao);
  bool numero = false;
  const qint64 offset =
      conexao.coluna(QStringLiteral("SELECT valor FROM config WHERE chave = 'offset_dias'"), acao)
          .value(0)
          .toLongLong(&numero);
  leitura.offsetDias = numero ? offset : 0;
  return leitura;
}
