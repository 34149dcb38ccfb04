#include "data/banco.h"

#include "data/esquema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>

namespace {

// SQLite result codes (the low byte of an extended code) that tell the user what to fix.
enum CodigoSqlite {
  sqlitePerm = 3,
  sqliteBusy = 5,
  sqliteLocked = 6,
  sqliteReadonly = 8,
  sqliteIoerr = 10,
  sqliteCorrupt = 11,
  sqliteFull = 13,
  sqliteCantopen = 14,
  sqliteConstraint = 19,
  sqliteAuth = 23,
  sqliteNotadb = 26,
  sqliteReadonlyDirectory = sqliteReadonly | (6 << 8),
};

QString motivo(int codigo) {
  switch (codigo & 0xff) {
  case sqlitePerm:
  case sqliteAuth: return QStringLiteral("permissão negada");
  case sqliteBusy:
  case sqliteLocked: return QStringLiteral("o banco de dados está em uso por outro programa");
  case sqliteReadonly:
    return codigo == sqliteReadonlyDirectory ? QStringLiteral("a pasta do arquivo não permite gravação")
                                             : QStringLiteral("o arquivo não permite gravação");
  case sqliteIoerr: return QStringLiteral("erro de leitura ou gravação no disco");
  case sqliteCorrupt: return QStringLiteral("o arquivo do banco de dados está corrompido");
  case sqliteFull: return QStringLiteral("o disco está cheio");
  case sqliteCantopen: return QStringLiteral("não foi possível abrir o arquivo");
  case sqliteConstraint: return QStringLiteral("um valor viola uma restrição do banco de dados");
  case sqliteNotadb: return QStringLiteral("o arquivo não é um banco de dados SQLite");
  default: return QStringLiteral("erro do SQLite");
  }
}

// What went wrong, in Portuguese, followed by SQLite's own words.
QString descrever(const QSqlError& erro) {
  bool numerico = false;
  const int codigo = erro.nativeErrorCode().toInt(&numerico);
  const QString texto = motivo(numerico ? codigo : 0);
  const QString detalhe = erro.databaseText().isEmpty() ? erro.driverText() : erro.databaseText();
  return detalhe.isEmpty() ? texto : texto + QStringLiteral(" (") + detalhe + u')';
}

QString junto(const QString& acao, const QString& motivo) {
  return acao.isEmpty() ? motivo : acao + QStringLiteral(": ") + motivo;
}

// A null QString binds as SQL NULL, which the NOT NULL text columns refuse; it means the empty text.
QVariant texto(const QString& t) {
  return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

QVariant booleano(bool b) {
  return qint64(b ? 1 : 0);
}

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

} // namespace

ErroBanco::ErroBanco(const QString& texto) : std::runtime_error(texto.toStdString()) {}

QString ErroBanco::texto() const {
  return QString::fromUtf8(what());
}

Banco::Banco(Relogio relogio)
    : _relogio(relogio ? std::move(relogio) : Relogio([] { return QDateTime::currentMSecsSinceEpoch(); })) {}

Banco::~Banco() {
  if (_conexao.isEmpty())
    return;
  _db.close();
  _db = QSqlDatabase();
  QSqlDatabase::removeDatabase(_conexao);
}

void Banco::abrir() {
  if (!_caminho.isEmpty())
    throw ErroBanco(QStringLiteral("o banco de dados já está aberto"));
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (pasta.isEmpty())
    throw ErroBanco(QStringLiteral("a pasta de dados do usuário não foi encontrada"));
  if (!QDir().mkpath(pasta))
    throw ErroBanco(QStringLiteral("não foi possível criar a pasta ") + nativo(pasta));
  abrir(QDir(pasta).filePath(QStringLiteral("lumora.db")));
}

void Banco::abrir(const QString& caminhoDoArquivo) {
  if (!_caminho.isEmpty())
    throw ErroBanco(QStringLiteral("o banco de dados já está aberto"));
  const QString caminho = QFileInfo(caminhoDoArquivo).absoluteFilePath();
  try {
    _abrirArquivo(caminho);
  } catch (const ErroBanco& erro) {
    _db.close();
    _esquemaExecutado.clear();
    throw ErroBanco(nativo(caminho) + QStringLiteral(": ") + erro.texto());
  }
  _caminho = caminho;
}

void Banco::_abrirArquivo(const QString& caminho) {
  const QFileInfo arquivo(caminho);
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

  if (_conexao.isEmpty()) {
    // One connection per instance, so that several stores (tests open many) never share one.
    _conexao = QStringLiteral("lumora-banco-") + QString::number(reinterpret_cast<quintptr>(this), 16);
    _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _conexao);
  }
  if (!_db.isValid())
    throw ErroBanco(QStringLiteral("o driver SQLite do Qt (QSQLITE) não está instalado"));
  _db.setDatabaseName(caminho);
  if (!_db.open())
    throw ErroBanco(descrever(_db.lastError()));

  // The driver opens lazily: these reads are the first to touch the file. Preparing them reads its
  // header and schema, so they fail on a file that is not a database, or is damaged, without
  // writing to it.
  const qint64 paginas = _lerNumero(QStringLiteral("PRAGMA page_count"));
  const qint64 versao = _lerNumero(QStringLiteral("PRAGMA user_version"));

  // An existing file without pages holds nothing yet: a first start stopped before its schema
  // was committed. It gets the schema as a new file would.
  if (!existia || paginas == 0) {
    _emTransacao({}, [this] {
      for (const QString& comando : esquemaDoBanco()) {
        _executar(comando);
        _esquemaExecutado.append(comando);
      }
      _executar(QStringLiteral("PRAGMA user_version = ") + QString::number(versaoDoEsquema));
    });
    return;
  }
  // SQLite quietly opens a file it may not write as read-only. Writing the version back as it is
  // proves that writes work before any progress depends on them.
  _executar(QStringLiteral("PRAGMA user_version = ") + QString::number(versao));
}

void Banco::_exigirAberto() const {
  if (!_db.isOpen())
    throw ErroBanco(QStringLiteral("o banco de dados não está aberto"));
}

QSqlQuery Banco::_executar(const QString& sql, const QVariantList& valores, const QString& acao) {
  _exigirAberto();
  QSqlQuery consulta(_db);
  consulta.setForwardOnly(true);
  if (!consulta.prepare(sql))
    throw ErroBanco(junto(acao, descrever(consulta.lastError())));
  for (const QVariant& valor : valores)
    consulta.addBindValue(valor);
  if (!consulta.exec())
    throw ErroBanco(junto(acao, descrever(consulta.lastError())));
  return consulta;
}

qint64 Banco::_lerNumero(const QString& sql) {
  QSqlQuery consulta = _executar(sql);
  if (!consulta.next())
    throw ErroBanco(descrever(consulta.lastError()));
  return consulta.value(0).toLongLong();
}

void Banco::_emTransacao(const QString& acao, const std::function<void()>& corpo) {
  _exigirAberto();
  if (!_db.transaction())
    throw ErroBanco(junto(acao, descrever(_db.lastError())));
  try {
    corpo();
  } catch (...) {
    _db.rollback();
    throw;
  }
  if (!_db.commit()) {
    const QSqlError erro = _db.lastError();
    _db.rollback();
    throw ErroBanco(junto(acao, descrever(erro)));
  }
}

std::map<QString, EstadoMemoria> Banco::carregarEstados() {
  const QString acao = QStringLiteral("não foi possível ler os estados de memória");
  QSqlQuery consulta =
      _executar(QStringLiteral("SELECT conceito_id, estabilidade, dificuldade, repeticoes, lapsos, "
                               "proxima_revisao, ultima_nota FROM estado_memoria"),
                {}, acao);
  std::map<QString, EstadoMemoria> estados;
  while (consulta.next()) {
    EstadoMemoria e(consulta.value(0).toString());
    e.estabilidade = consulta.value(1).toDouble();
    e.dificuldade = consulta.value(2).toDouble();
    e.repeticoes = consulta.value(3).toLongLong();
    e.lapsos = consulta.value(4).toLongLong();
    e.proximaRevisao = consulta.value(5).toLongLong();
    if (!consulta.isNull(6))
      e.ultimaNota = consulta.value(6).toLongLong();
    estados.insert_or_assign(e.conceitoId, std::move(e));
  }
  if (consulta.lastError().isValid())
    throw ErroBanco(junto(acao, descrever(consulta.lastError())));
  return estados;
}

void Banco::salvarEstado(const EstadoMemoria& e) {
  _executar(QStringLiteral("INSERT OR REPLACE INTO estado_memoria (conceito_id, estabilidade, dificuldade, "
                           "repeticoes, lapsos, proxima_revisao, ultima_nota) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {texto(e.conceitoId), e.estabilidade, e.dificuldade, e.repeticoes, e.lapsos, e.proximaRevisao,
             e.ultimaNota ? QVariant(*e.ultimaNota) : QVariant()},
            QStringLiteral("não foi possível gravar o estado de memória"));
}

void Banco::registrarTentativa(const RegistroTentativa& t) {
  _executar(QStringLiteral("INSERT INTO tentativas (conceito_id, semente, codigo, passou, total, criada_em) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {texto(t.conceitoId), t.semente, texto(t.codigo), t.passou, t.total, _relogio()},
            QStringLiteral("não foi possível registrar a tentativa"));
}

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
  QSqlQuery consulta =
      _executar(QStringLiteral("SELECT nota FROM revisoes WHERE conceito_id = ? ORDER BY id DESC LIMIT 12"),
                {texto(conceitoId)}, acao);
  std::vector<qint64> notas;
  while (consulta.next())
    notas.push_back(consulta.value(0).toLongLong());
  if (consulta.lastError().isValid())
    throw ErroBanco(junto(acao, descrever(consulta.lastError())));
  std::reverse(notas.begin(), notas.end());
  return notas;
}

std::optional<QString> Banco::lerConfig(const QString& chave) {
  const QString acao = QStringLiteral("não foi possível ler a configuração");
  QSqlQuery consulta =
      _executar(QStringLiteral("SELECT valor FROM config WHERE chave = ?"), {texto(chave)}, acao);
  if (consulta.next())
    return consulta.value(0).toString();
  if (consulta.lastError().isValid())
    throw ErroBanco(junto(acao, descrever(consulta.lastError())));
  return std::nullopt;
}

void Banco::salvarConfig(const QString& chave, const QString& valor) {
  _executar(QStringLiteral("INSERT OR REPLACE INTO config (chave, valor) VALUES (?, ?)"),
            {texto(chave), texto(valor)}, QStringLiteral("não foi possível gravar a configuração"));
}

void Banco::zerar() {
  const QString acao = QStringLiteral("não foi possível zerar o progresso");
  _emTransacao(acao, [this, &acao] {
    _executar(QStringLiteral("DELETE FROM estado_memoria"), {}, acao);
    _executar(QStringLiteral("DELETE FROM tentativas"), {}, acao);
    _executar(QStringLiteral("DELETE FROM revisoes"), {}, acao);
    _executar(QStringLiteral("DELETE FROM config"), {}, acao);
  });
}
