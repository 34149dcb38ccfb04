/*
 * Opens one SQLite file as the program's store and reads and writes progress in it. Opening checks
 * the path, connects, then either creates the schema in an empty file or verifies an existing one;
 * the path is recorded only when all of that succeeds, which is what marks the object as opened.
 * Every later statement passes through one helper that requires an open connection and turns SQL
 * failures into exceptions. Operations that must succeed together run as a callback inside a
 * transaction, reusing the single-row methods, which start no transaction of their own.
 */
#include "data/banco.h"

#include "data/esquema.h"
#include "data/sql.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A null QString binds as SQL NULL, which the NOT NULL text columns refuse; it means the empty text.
QVariant texto(const QString& t) {
  return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

QVariant booleano(bool b) {
  // Booleans are bound as the integers 1 and 0.
  return qint64(b ? 1 : 0);
}

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

} // namespace

// An empty function would throw when called, so it is replaced by the system clock; `_relogio` can
// therefore be called without a check.
Banco::Banco(Relogio relogio)
    : _relogio(relogio ? std::move(relogio) : Relogio([] { return QDateTime::currentMSecsSinceEpoch(); })) {}

// An empty connection name means that no opening got as far as registering a connection. Otherwise
// the handle is released before removeDatabase, which warns while one still refers to the
// connection.
Banco::~Banco() {
  if (_conexao.isEmpty())
    return;
  _db.close();
  _db = QSqlDatabase();
  QSqlDatabase::removeDatabase(_conexao);
}

QString Banco::arquivoPadrao() {
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (pasta.isEmpty())
    throw ErroBanco(QStringLiteral("a pasta de dados do usuário não foi encontrada"));
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(pasta))
    throw ErroBanco(QStringLiteral("não foi possível criar a pasta ") + nativo(pasta));
  return QDir(pasta).filePath(QStringLiteral("lumora.db"));
}

void Banco::abrir() {
  // Checked here as well as in the overload, so that a second call fails before arquivoPadrao can
  // create a folder.
  if (!_caminho.isEmpty())
    throw ErroBanco(QStringLiteral("o banco de dados já está aberto"));
  abrir(arquivoPadrao());
}

void Banco::abrir(const QString& caminhoDoArquivo) {
  if (!_caminho.isEmpty())
    throw ErroBanco(QStringLiteral("o banco de dados já está aberto"));
  // Made absolute at once, so the stored path stays right if the working directory changes later.
  const QString caminho = QFileInfo(caminhoDoArquivo).absoluteFilePath();
  try {
    _abrirArquivo(caminho);
  } catch (const ErroBanco& erro) {
    // Undoes what a failed attempt left behind, so that a retry starts from a closed connection
    // and an empty list of statements. The error is thrown again with the file's path in front and
    // its cause kept. The registered connection stays and is reused.
    _db.close();
    _esquemaExecutado.clear();
    throw ErroBanco(nativo(caminho), erro.texto(), erro.causa());
  }
  _caminho = caminho;
}

void Banco::_abrirArquivo(const QString& caminho) {
  const QFileInfo arquivo(caminho);
  // Must be read before the connection opens, because SQLite creates a missing file and the answer
  // would then be lost.
  const bool existia = arquivo.exists();
  if (arquivo.isDir())
    throw ErroBanco(QStringLiteral("o caminho é uma pasta, não um arquivo"));
  if (existia && !arquivo.isReadable())
    throw ErroBanco(QStringLiteral("o arquivo não pode ser lido (permissão negada)"));
  if (!existia) {
    const QFileInfo pasta(arquivo.absolutePath());
    if (!pasta.isDir())
      throw ErroBanco(QStringLiteral("a pasta do arquivo não existe"));
    if (!pasta.isWritable())
      throw ErroBanco(QStringLiteral("a pasta do arquivo não permite gravação"));
  }

  // Empty only on the first attempt; a retry after a failure finds the connection registered and
  // just points it at the new path.
  if (_conexao.isEmpty()) {
    // One connection per instance, so that several stores (tests open many) never share one.
    _conexao = QStringLiteral("lumora-banco-") + QString::number(reinterpret_cast<quintptr>(this), 16);
    _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _conexao);
  }
  if (!_db.isValid())
    throw ErroBanco(QStringLiteral("o driver SQLite do Qt (QSQLITE) não está instalado"));
  _db.setDatabaseName(caminho);
  if (!_db.open())
    throw falhaSql({}, _db.lastError());

  // The driver opens lazily: these reads are the first to touch the file. Preparing them reads its
  // header and schema, so they fail on a file that is not a database, or is damaged, without
  // writing to it.
  const qint64 paginas = _lerNumero(QStringLiteral("PRAGMA page_count"));
  const qint64 versao = _lerNumero(QStringLiteral("PRAGMA user_version"));

  // An existing file without pages holds nothing yet: a first start stopped before its schema
  // was committed. It gets the schema as a new file would.
  if (!existia || paginas == 0) {
    // SQLite's schema changes and user_version both take part in transactions, so a failure or a
    // crash halfway leaves no partial schema. The next opening then finds no pages and starts
    // over.
    _emTransacao({}, [this] {
      for (const QString& comando : esquemaDoBanco()) {
        _executar(comando);
        // Recorded as each statement succeeds; if a later one fails, abrir empties the list.
        _esquemaExecutado.append(comando);
      }
      _executar(QStringLiteral("PRAGMA user_version = ") + QString::number(versaoDoEsquema));
    });
    return;
  }
  _verificarIntegridade();
  // SQLite quietly opens a file it may not write as read-only. Writing the version back as it is
  // proves that writes work before any progress depends on them.
  _executar(QStringLiteral("PRAGMA user_version = ") + QString::number(versao));
}

// A file can open and still be damaged in pages no query has touched yet, or be some other
// program's database: either way progress stored in it would be lost.
void Banco::_verificarIntegridade() {
  QSqlQuery verificacao = _executar(QStringLiteral("PRAGMA integrity_check"));
  QStringList problemas;
  // A sound file gives one row, "ok"; each other row is a problem. The error check after the loop
  // is needed because next() also returns false when reading fails.
  while (verificacao.next())
    if (const QString linha = verificacao.value(0).toString(); linha != QStringLiteral("ok"))
      problemas << linha;
  if (verificacao.lastError().isValid())
    throw falhaSql({}, verificacao.lastError());
  if (!problemas.isEmpty())
    throw ErroBanco(
        QStringLiteral("o arquivo do banco de dados está corrompido (verificação de integridade: ") +
            problemas.first() + u')',
        CausaErroBanco::danificado);
  const QStringList tabelas = tabelasDoBanco();
  QSqlQuery existentes = _executar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
  // Tables found are struck off a copy of the required list, so any left over are missing. Tables
  // the store does not know are accepted.
  QStringList faltam = tabelas;
  while (existentes.next())
    faltam.removeAll(existentes.value(0).toString());
  if (!faltam.isEmpty())
    throw ErroBanco(QStringLiteral("o arquivo não é um banco de dados do Lumora (faltam as tabelas ") +
                        faltam.join(QStringLiteral(", ")) + u')',
                    CausaErroBanco::danificado);
}

void Banco::_exigirAberto() const {
  if (!_db.isOpen())
    throw ErroBanco(QStringLiteral("o banco de dados não está aberto"));
}

// The common path for SQL in this class: it refuses a closed store, then binds `valores` in order
// to the question marks. `acao` is the context given to errors.
QSqlQuery Banco::_executar(const QString& sql, const QVariantList& valores, const QString& acao) {
  _exigirAberto();
  return executarSql(_db, sql, valores, acao);
}

// Reads the first column of the first row; a query that gives no row counts as a failure.
qint64 Banco::_lerNumero(const QString& sql) {
  QSqlQuery consulta = _executar(sql);
  if (!consulta.next())
    throw falhaSql({}, consulta.lastError());
  return consulta.value(0).toLongLong();
}

// Runs `corpo` between BEGIN and COMMIT. SQLite does not nest transactions, so `corpo` must not
// call a method that comes back here, such as zerar or gravarConclusao.
void Banco::_emTransacao(const QString& acao, const std::function<void()>& corpo) {
  _exigirAberto();
  if (!_db.transaction())
    throw falhaSql(acao, _db.lastError());
  try {
    corpo();
  } catch (...) {
    // Any exception, not only ErroBanco, undoes the work and then reaches the caller unchanged.
    _db.rollback();
    throw;
  }
  if (!_db.commit()) {
    // The error is copied before the rollback, which may replace the connection's last error.
    const QSqlError erro = _db.lastError();
    _db.rollback();
    throw falhaSql(acao, erro);
  }
}

std::map<QString, EstadoMemoria> Banco::carregarEstados() {
  const QString acao = QStringLiteral("não foi possível ler os estados de memória");
  QSqlQuery consulta =
      _executar(QStringLiteral("SELECT conceito_id, estabilidade, dificuldade, repeticoes, lapsos, "
                               "proxima_revisao, ultima_nota FROM estado_memoria"),
                {}, acao);
  std::map<QString, EstadoMemoria> estados;
  // The column numbers below follow the order of the SELECT list; changing one means changing the
  // other.
  while (consulta.next()) {
    EstadoMemoria e(consulta.value(0).toString());
    e.estabilidade = consulta.value(1).toDouble();
    e.dificuldade = consulta.value(2).toDouble();
    e.repeticoes = consulta.value(3).toLongLong();
    e.lapsos = consulta.value(4).toLongLong();
    e.proximaRevisao = consulta.value(5).toLongLong();
    // NULL means the concept has no last grade. Without this check toLongLong would turn it into a
    // grade of 0.
    if (!consulta.isNull(6))
      e.ultimaNota = consulta.value(6).toLongLong();
    estados.insert_or_assign(e.conceitoId, std::move(e));
  }
  // Without this check, a read that failed midway would pass for a complete but shorter set of
  // states.
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
  return estados;
}

// Writes the whole row, so every field of `e` must be filled in, not just the changed ones. A
// missing last grade is bound as an invalid QVariant, which is stored as NULL and read back as
// none.
void Banco::salvarEstado(const EstadoMemoria& e) {
  _executar(QStringLiteral("INSERT OR REPLACE INTO estado_memoria (conceito_id, estabilidade, dificuldade, "
                           "repeticoes, lapsos, proxima_revisao, ultima_nota) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {texto(e.conceitoId), e.estabilidade, e.dificuldade, e.repeticoes, e.lapsos, e.proximaRevisao,
             e.ultimaNota ? QVariant(*e.ultimaNota) : QVariant()},
            QStringLiteral("não foi possível gravar o estado de memória"));
}

// Adds a row on each call and never replaces one. The time comes from `_relogio` at the moment of
// writing.
void Banco::registrarTentativa(const RegistroTentativa& t) {
  _executar(QStringLiteral("INSERT INTO tentativas (conceito_id, semente, codigo, passou, total, criada_em) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {texto(t.conceitoId), t.semente, texto(t.codigo), t.passou, t.total, _relogio()},
            QStringLiteral("não foi possível registrar a tentativa"));
}

// The eleven values must stay in the order of the column list, since binding goes by position.
// `criada_em` comes from the store's own clock.
void Banco::registrarRevisao(const RegistroRevisao& r) {
  _executar(QStringLiteral(
                "INSERT INTO revisoes (conceito_id, semente, falhas, segundos, usou_dica, viu_solucao, "
                "nota, rating, estabilidade, codigo, criada_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {texto(r.conceitoId), r.semente, r.falhas, r.segundos, booleano(r.usouDica),
             booleano(r.viuSolucao), r.nota, r.rating, r.estabilidade, texto(r.codigo), _relogio()},
            QStringLiteral("não foi possível registrar a revisão"));
}

std::vector<qint64> Banco::notasRecentes(const QString& conceitoId) {
  const QString acao = QStringLiteral("não foi possível ler as notas recentes");
  // Descending ids pick the latest rows, and the reversal below restores the order in time. With
  // reviews 1 to 15 the query gives 15 down to 4, and the caller gets 4 up to 15; with fewer than
  // 12 it gets them all.
  QSqlQuery consulta =
      _executar(QStringLiteral("SELECT nota FROM revisoes WHERE conceito_id = ? ORDER BY id DESC LIMIT 12"),
                {texto(conceitoId)}, acao);
  std::vector<qint64> notas;
  while (consulta.next())
    notas.push_back(consulta.value(0).toLongLong());
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
  std::reverse(notas.begin(), notas.end());
  return notas;
}

std::optional<QString> Banco::lerConfig(const QString& chave) {
  const QString acao = QStringLiteral("não foi possível ler a configuração");
  QSqlQuery consulta =
      _executar(QStringLiteral("SELECT valor FROM config WHERE chave = ?"), {texto(chave)}, acao);
  // A key stored with an empty text returns that text; only a key without a row gives none.
  if (consulta.next())
    return consulta.value(0).toString();
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
  return std::nullopt;
}

void Banco::salvarConfig(const QString& chave, const QString& valor) {
  _executar(QStringLiteral("INSERT OR REPLACE INTO config (chave, valor) VALUES (?, ?)"),
            {texto(chave), texto(valor)}, QStringLiteral("não foi possível gravar a configuração"));
}

void Banco::gravarConclusao(const std::optional<RegistroTentativa>& tentativa, const EstadoMemoria& estado,
                            const RegistroRevisao& revisao) {
  // If any of the three writes throws, the earlier ones are rolled back, so a review is never
  // stored without its memory state. The inner methods keep their own error messages; this one
  // serves for failures to begin or commit.
  _emTransacao(QStringLiteral("não foi possível gravar a conclusão"), [&] {
    if (tentativa)
      registrarTentativa(*tentativa);
    salvarEstado(estado);
    registrarRevisao(revisao);
  });
}

void Banco::zerar(const std::vector<std::pair<QString, QString>>& manter) {
  const QString acao = QStringLiteral("não foi possível zerar o progresso");
  _emTransacao(acao, [&] {
    _executar(QStringLiteral("DELETE FROM estado_memoria"), {}, acao);
    _executar(QStringLiteral("DELETE FROM tentativas"), {}, acao);
    _executar(QStringLiteral("DELETE FROM revisoes"), {}, acao);
    // Must come before the loop, or the kept values would be deleted too. They come from the
    // caller, not from the table, so any key not passed in `manter` is lost. The tables and the
    // schema version stay.
    _executar(QStringLiteral("DELETE FROM config"), {}, acao);
    for (const auto& [chave, valor] : manter)
      salvarConfig(chave, valor);
  });
}
