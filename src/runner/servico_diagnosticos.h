#pragma once

#include "domain/modelo.h"
#include "runner/localizar_node.h"
#include "runner/retrato_diagnosticos.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QProcess;

// The outcome of one type check.
struct Verificacao {
  std::vector<Diagnostico> diagnosticos;
  // Why the text could not be checked (the service is unavailable, no reply came in time, the
  // server stopped first); the list is then empty.
  std::optional<QString> falha;
};

// How a ServicoDiagnosticos finds and runs its server. The defaults are the application's.
struct OpcoesDiagnosticos {
  QString programa = localizarNode();
  // A fixed script instead of localizarScript(); it must still have node_modules/typescript
  // beside it.
  std::optional<QString> script;
  std::chrono::milliseconds prazo = std::chrono::seconds(10);
  // Where a snapshot of the server is kept: made in the background after a plain start, it starts
  // every later server ready to answer. The folder must be the user's alone (pastaPropria); one
  // that cannot be made so is not used. None: plain starts only.
  std::optional<QString> retratos = pastaDeRetratos();
};

// TypeScript diagnostics for the editor's text, from one long-lived Node.js child running
// tools/diagnosticos/server.cjs, spoken to in JSON lines matched by id. The server is started on
// the first request (concurrent first requests share that start) and again after it exits; a
// missing script or Node.js makes the service unavailable for good, with a message for the
// problems panel. With a snapshot of the server (see OpcoesDiagnosticos::retratos) a start is
// given once the server says it is ready; a snapshot it cannot start from is removed and the
// server started plainly.
class ServicoDiagnosticos : public QObject {
  Q_OBJECT

public:
  explicit ServicoDiagnosticos(QObject* pai = nullptr);
  explicit ServicoDiagnosticos(OpcoesDiagnosticos opcoes, QObject* pai = nullptr);
  ~ServicoDiagnosticos() override;

  // The diagnostics of `texto` in the server's order; an empty list when no reply comes in time
  // or the server exits first (or the service is destroyed meanwhile); none when the service is
  // unavailable. `usados` are names never to be reported as unused; each broken rule of
  // `restricoes` is an error of code codigoRestricao.
  QCoro::Task<std::optional<std::vector<Diagnostico>>>
  analisar(QString texto, Linguagem linguagem, QStringList usados,
           std::vector<RestricaoDoEnunciado> restricoes = {});
  // Starts the server now, unless it runs or is starting already, so that it is ready by the time
  // the first request comes; that request then shares this start. Does nothing once the service is
  // unavailable. A start that fails makes the service unavailable, as the first request would.
  void preparar();
  // The same request, saying why when the text could not be checked. A request that gets no reply
  // in time ends its server, as if it had crashed: the next request starts a new one.
  QCoro::Task<Verificacao> verificar(QString texto, Linguagem linguagem, QStringList usados,
                                     std::vector<RestricaoDoEnunciado> restricoes = {});
  // Another kind of request the server serves: `campos` with "tipo" naming it. The reply line as
  // it came, or why there is none (unavailable, no reply in time, the server stopped first).
  QCoro::Task<std::pair<std::optional<QJsonObject>, std::optional<QString>>> pedir(QJsonObject campos);
  // Kills the server, if any; the next request starts a new one.
  void encerrar();

  // Why the service is unavailable, once it is.
  const std::optional<QString>& indisponivel() const { return _indisponivel; }
  // The last id used (0 before the first request).
  qint64 proximoId() const { return _proximoId; }
  // The running server started from a snapshot.
  bool deRetrato() const { return _processo && _processo == _processoDeRetrato; }
  // A snapshot is being made.
  bool gravandoRetrato() const { return _gravacao != nullptr; }

  // The script beside the executable (diagnosticos/server.cjs, which the build links to
  // tools/diagnosticos and an installation carries), when usable. Never one from the working
  // directory: whoever made that folder would choose what the program runs.
  static std::optional<QString> localizarScript();
  static std::optional<QString> localizarScript(const QString& pastaDoPrograma);
  // The file exists and node_modules/typescript sits in its folder.
  static bool scriptUtilizavel(const QString& caminho);

  static const QString mensagemSemScript;
  static const QString mensagemSemNode;
  // The code of a diagnostic that reports a broken rule of the statement.
  static constexpr qint64 codigoRestricao = 90001;

private:
  struct Pendente;
  struct Partida;
  enum class Prontidao { pronto, indisponivel, perdido };

  struct Envio;

  QCoro::Task<Prontidao> _garantir();
  // Starts the server if needed, sends the line `montar` makes for the request's id and waits for
  // the reply: the answered request, or why there is none.
  QCoro::Task<Envio> _enviar(std::function<QByteArray(qint64)> montar);
  std::shared_ptr<Partida> _iniciar();
  void _lancar(const std::shared_ptr<Partida>& partida, bool deRetrato);
  void _concluirPartida(const std::shared_ptr<Partida>& partida, Prontidao resultado);
  void _aoLer(QProcess* processo, std::shared_ptr<QByteArray> buffer);
  void _aoReceber(QProcess* processo, const QByteArray& linha);
  void _gravarRetrato();
  void _aoTerminar(QProcess* processo);

  OpcoesDiagnosticos _opcoes;
  QProcess* _processo = nullptr;
  QProcess* _processoDeRetrato = nullptr;
  // The script of the last start and its snapshot file.
  QString _script;
  std::optional<QString> _retrato;
  GravacaoRetrato* _gravacao = nullptr;
  std::shared_ptr<Partida> _iniciando;
  std::map<qint64, std::shared_ptr<Pendente>> _pendentes;
  qint64 _proximoId = 0;
  std::optional<QString> _indisponivel;
};
