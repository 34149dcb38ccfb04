#include "data/leitura_estatisticas.h"

#include "data/conexao.h"
#include "data/erro_banco.h"
#include "data/esquema.h"
#include "data/linhas_estado.h"
#include "data/migracao.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {

void lerRevisoes(Conexao& conexao, qint64 versao, std::vector<RevisaoLida>& revisoes, const QString& acao) {
  // Before the second schema the reviews knew only the real clock; a row written without the
  // controller's clock (by an older program) falls back on it too.
  const QString relogio =
      versao >= 2 ? QStringLiteral("COALESCE(relogio, criada_em)") : QStringLiteral("criada_em");
  QSqlQuery consulta = conexao.executar(
      QStringLiteral("SELECT id, conceito_id, rating, falhas, usou_dica, viu_solucao, estabilidade, ") +
          relogio + QStringLiteral(" FROM revisoes"),
      {}, acao);
  // The concepts are few: their ids share one text each.
  QHash<QString, QString> ids;
  while (consulta.next()) {
    const QString id = consulta.value(1).toString();
    const auto compartilhado = ids.constFind(id);
    revisoes.push_back(RevisaoLida{
        consulta.value(0).toLongLong(), compartilhado != ids.cend() ? *compartilhado : *ids.insert(id, id),
        consulta.value(2).toLongLong(), consulta.value(3).toLongLong(), consulta.value(4).toLongLong() != 0,
        consulta.value(5).toLongLong() != 0, consulta.value(6).toDouble(), consulta.value(7).toLongLong()});
  }
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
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
