#pragma once

#include "data/erro_banco.h"
#include "domain/modelo.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QSqlQuery;

// One validation of an exercise, as stored in `tentativas`.
struct RegistroTentativa {
  QString conceitoId;
  qint64 semente = 0;
  QString codigo;
  qint64 passou = 0;
  qint64 total = 0;
};

// One concluded review, as stored in `revisoes`. `estabilidade` is the new stability in days,
// `codigo` the final code and `relogio` the controller's clock at the review (simulated days
// included; the real clock when none).
struct RegistroRevisao {
  QString conceitoId;
  qint64 semente = 0;
  qint64 falhas = 0;
  qint64 segundos = 0;
  bool usouDica = false;
  bool viuSolucao = false;
  qint64 nota = 0;
  qint64 rating = 0;
  double estabilidade = 0;
  QString codigo;
  std::optional<qint64> relogio = std::nullopt;
};

// The program's one persistent store: a SQLite file holding memory states, attempts, reviews and
// configuration. Every operation runs at once on the calling thread and throws ErroBanco on any
// SQL or file error. Values are always bound, never spliced into SQL.
class Banco {
public:
  // Milliseconds since the epoch; stamps `criada_em`.
  using Relogio = std::function<qint64()>;

  explicit Banco(Relogio relogio = {});
  ~Banco();
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  // "lumora.db" in the per-user application data folder, which is created when missing.
  static QString arquivoPadrao();

  // Opens arquivoPadrao().
  void abrir();
  // Opens (creating when missing) the given file. Fails without touching a file that is not a
  // database, that fails SQLite's integrity check, that lacks the store's tables, that a newer
  // program's schema wrote, or that cannot be read or written. A file of an older schema is copied
  // (guardarAntesDeMigrar) and then migrated in one transaction. A Banco opens only once; after a
  // failed opening it may try again.
  void abrir(const QString& caminhoDoArquivo);

  // Full path of the open file; empty before abrir.
  const QString& caminho() const { return _caminho; }
  // The schema statements this opening executed: all five when it created the file, else none.
  const QStringList& esquemaExecutado() const { return _esquemaExecutado; }

  std::map<QString, EstadoMemoria> carregarEstados();
  // Inserts the state, replacing a stored state of the same concept.
  void salvarEstado(const EstadoMemoria& estado);
  void registrarTentativa(const RegistroTentativa& tentativa);
  void registrarRevisao(const RegistroRevisao& revisao);
  // One conclusion, all or nothing: the attempt that concluded it (none when the solution was
  // loaded), the concept's new memory state and the review.
  void gravarConclusao(const std::optional<RegistroTentativa>& tentativa, const EstadoMemoria& estado,
                       const RegistroRevisao& revisao);
  // Grades of the concept's last 12 reviews, oldest first.
  std::vector<qint64> notasRecentes(const QString& conceitoId);
  std::optional<QString> lerConfig(const QString& chave);
  void salvarConfig(const QString& chave, const QString& valor);
  // Deletes every row of every table and stores the `manter` configuration values again, all or
  // nothing.
  void zerar(const std::vector<std::pair<QString, QString>>& manter = {});

private:
  void _abrirArquivo(const QString& caminhoDoArquivo);
  void _verificarIntegridade();
  void _exigirAberto() const;
  QSqlQuery _executar(const QString& sql, const QVariantList& valores = {}, const QString& acao = {});
  qint64 _lerNumero(const QString& sql);
  void _emTransacao(const QString& acao, const std::function<void()>& corpo);

  Relogio _relogio;
  QString _conexao;
  QSqlDatabase _db;
  QString _caminho;
  QStringList _esquemaExecutado;
};
