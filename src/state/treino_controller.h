#pragma once

#include "audio/saida_som.h"
#include "audio/som.h"
#include "data/recuperacao.h"
#include "domain/aleatorio.h"
#include "domain/modelo.h"
#include "runner/localizar_node.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Banco;
class CodigoController;
class ErroBanco;
class NodeRunner;
class QThread;
class ServicoDiagnosticos;
class Sons;
struct OpcoesDiagnosticos;
struct Validacao;

// A dismissible notice for the screens: a store write that failed (the operation was left as if it
// had not happened), or news of a recovery.
struct AvisoAoUsuario {
  enum class Tipo { falha, informacao };
  Tipo tipo = Tipo::falha;
  QString texto;

  friend bool operator==(const AvisoAoUsuario&, const AvisoAoUsuario&) = default;
};

// The one observable state object of the application: the store, the code runner, the sound
// player, the editor's text model and the diagnostics service, the memory state of every concept,
// the simulated day offset, the level filter, the finished lessons and won phases, the open
// exercise and the terminal lines. Screens read it, call its operations and refresh on `mudou`,
// which is emitted exactly once per change of state.
//
// Operations whose preconditions do not hold (no session, wrong phase, closed session, busy) do
// nothing at all. A store write that fails leaves the operation as if it had not happened (memory
// and file as they were) and puts its reason in `aviso`. While a validation runs, the operations
// that replace the open exercise (open, level, day, reset) wait for it to finish, so that its
// result lands on its own exercise and a reset is never undone by it.
class TreinoController : public QObject {
  Q_OBJECT

public:
  // What tests replace; the application uses the defaults.
  struct Dependencias {
    // The database file; none opens "lumora.db" in the user's data folder.
    std::optional<QString> arquivoBanco;
    // Real time in milliseconds since the epoch (without the day offset); empty uses the system clock.
    std::function<qint64()> relogio;
    // The sound output; null plays through ALSA.
    std::unique_ptr<SaidaSom> saidaSom;
    // How the diagnostics server is found and run; null uses the application's defaults.
    std::shared_ptr<OpcoesDiagnosticos> diagnosticos;
    // Node.js program for runs.
    QString programaNode = localizarNode();
    // Seed of the source of session seeds; none draws it from the system.
    std::optional<std::uint64_t> sementeDasSessoes;
    // The concepts to practise, in catalogue order; none uses the application's catalogue.
    std::optional<std::vector<Conceito>> catalogo;
  };

  explicit TreinoController(QObject* pai = nullptr);
  explicit TreinoController(Dependencias dependencias, QObject* pai = nullptr);
  ~TreinoController() override;

  // Starts an operation of this controller without waiting for it, as screens do. An exception
  // the task ends with (a store error) is caught here and written to the debug output, so nothing
  // escapes into the event loop; whatever the user must see is already in the state.
  static void semEsperar(QCoro::Task<> tarefa);

  // Owned parts, alive for the controller's whole life.
  Banco& banco();
  const NodeRunner& runner() const;
  Sons& sons();
  CodigoController& codigo();
  ServicoDiagnosticos& diagnosticos();
  // The concepts this controller practises, in catalogue order.
  const std::vector<Conceito>& catalogo() const;

  // State.
  bool carregando() const;
  const std::optional<QString>& erro() const;
  const std::optional<QString>& versaoNode() const;
  qint64 offsetDias() const;
  std::optional<Nivel> nivel() const;
  // In the order they were added.
  const QStringList& licoesConcluidas() const;
  const QStringList& fasesVencidas() const;
  const std::map<QString, EstadoMemoria>& estados() const;
  // The open exercise, or null. A validation keeps its own session alive until it finishes.
  std::shared_ptr<const Sessao> sessao() const;
  bool ocupado() const;
  const std::vector<LinhaTerminal>& terminal() const;
  bool somLigado() const;

  // Derived values.
  // Real time plus offsetDias whole days, in milliseconds since the epoch.
  qint64 agora() const;
  // Concepts of the level filter (all without one), by level, then catalogue order.
  std::vector<const Conceito*> visiveis() const;
  // Visible concepts due at agora(), by due time, level and catalogue position.
  std::vector<const Conceito*> pendentes() const;
  std::optional<qint64> proximaRevisaoGeral() const;
  qint64 contarFaixa(Faixa faixa) const;
  // The next concept to practise, skipping `excluir` unless it is the only candidate.
  const Conceito* proximo(const std::optional<QString>& excluir = std::nullopt) const;

  // A validation is running: opening, level, day and reset wait for it.
  bool validando() const;
  // The notice the screens show until it is dismissed or replaced.
  const std::optional<AvisoAoUsuario>& aviso() const;
  void dispensarAviso();
  // When the start-up failed because the store file is damaged, or missing beside its backups:
  // what recovery can offer.
  const std::optional<Recuperacao>& recuperacao() const;
  // The start-up failed for a cause outside the file (the disk, a permission, a read-only file or
  // folder): the message asks to mend it and try again.
  bool podeTentarDeNovo() const;
  // The daily backup started by the start-up is still being made.
  bool backupEmAndamento() const;

  // Start-up: store, memory states, settings, Node.js version, first exercise, then the day's
  // backup on a thread of its own. Sets erro on failure.
  QCoro::Task<> iniciar();
  // After a failed start-up: put the store aside, put the newest good backup in its place, start.
  QCoro::Task<> restaurarBackup();
  // After a failed start-up: put the store aside (when it is there) and start on a new one.
  QCoro::Task<> comecarDoZero();
  // After a start-up that failed for a cause outside the file: the whole start-up again.
  QCoro::Task<> tentarDeNovo();
  // Opens a new exercise of the concept (a fresh seed), or the empty state for null; once the
  // running validation, if any, has finished.
  void abrir(const Conceito* conceito);
  void irParaProximo();
  QCoro::Task<> avancarDia();
  QCoro::Task<> definirNivel(std::optional<Nivel> nivel);
  QCoro::Task<> alternarSom();
  QCoro::Task<> zerarProgresso();
  QCoro::Task<> concluirLicao(QString id);
  QCoro::Task<> vencerFase(QString id);
  void som(Som som);
  void somBoot();
  void somCartucho();
  void somTecla();
  // Up to 12 recent grades, oldest first; empty on any store error.
  QCoro::Task<std::vector<qint64>> notasRecentes(QString conceitoId);
  // The boot screen started: aguardando → iniciando.
  void iniciarAtividade();
  // The boot screen ended: iniciando → ativa, when `sessao` is still the open session. The editor
  // is asked for the focus after the next frame.
  void concluirBoot(const std::shared_ptr<const Sessao>& sessao);

  // The exercise flow.
  QCoro::Task<> rodar();
  QCoro::Task<> validar();
  void pedirDica();
  QCoro::Task<> verSolucao();

Q_SIGNALS:
  void mudou();

private:
  // What a conclusion stores and shows, computed before anything is changed.
  struct Conclusao;

  void _abrirAgora(const Conceito* conceito);
  // Runs `acao` now, or once the running validation has finished.
  void _quandoLivre(std::function<void()> acao);
  QCoro::Task<> _esperarEFazer(std::function<void()> acao);
  // Resumes once no validation runs; false when the controller went away meanwhile. Callers put
  // its result in a variable before testing it: GCC 12 miscompiles a co_await inside an `if`
  // condition (a crash we reproduced).
  QCoro::Task<bool> _esperarValidacao();
  QCoro::Task<> _validar(std::shared_ptr<Sessao> sessao, QString texto);
  void _validacaoImpedida(const std::shared_ptr<Sessao>& sessao, const Validacao& v);
  void _terminarValidacao(const std::shared_ptr<Sessao>& sessao, const QString& texto, const Validacao& v);
  Conclusao _conclusao(const Sessao& sessao, const QString& codigoFinal, bool viuSolucao) const;
  void _aplicar(Sessao& sessao, const Conclusao& conclusao);
  void _falhaAoSalvar(const QString& oQue, const ErroBanco& erro);
  QCoro::Task<> _recuperar(bool comBackup);
  // Ends a failed start-up: the message, the recovery offered if any.
  void _falharAoIniciar(const QString& motivo, std::optional<Recuperacao> recuperacao);
  void _iniciarBackup();
  void _aoEditar();
  void _analisar();
  QCoro::Task<> _analisarTexto(std::shared_ptr<Sessao> sessao, QString texto);
  // Puts the diagnostics of `texto` into the editor when it still shows that text for `sessao`.
  bool _aplicarDiagnosticos(const std::shared_ptr<Sessao>& sessao, const QString& texto,
                            const std::vector<Diagnostico>& diagnosticos);
  void _guardarLista(const QString& chave, QStringList& lista, const QString& id, std::optional<Som> som,
                     const QString& oQue);
  void _estadosPadrao();
  const EstadoMemoria& _estado(const QString& conceitoId) const;
  qint64 _agoraReal() const;
  // The calendar day of the real clock.
  QDate _hoje() const;

  std::vector<Conceito> _catalogoProprio;
  const std::vector<Conceito>* _catalogo;
  std::function<qint64()> _relogio;
  std::optional<QString> _arquivoBanco;
  std::unique_ptr<Banco> _banco;
  std::unique_ptr<NodeRunner> _runner;
  Sons* _sons;
  CodigoController* _codigo;
  ServicoDiagnosticos* _diagnosticos;
  QTimer _timerAnalise;
  QString _ultimoAnalisado;
  bool _carregando = true;
  std::optional<QString> _erro;
  std::optional<QString> _versaoNode;
  qint64 _offsetDias = 0;
  std::optional<Nivel> _nivel;
  QStringList _licoesConcluidas;
  QStringList _fasesVencidas;
  std::map<QString, EstadoMemoria> _estados;
  std::shared_ptr<Sessao> _sessao;
  bool _ocupado = false;
  bool _validando = false;
  std::vector<LinhaTerminal> _terminal;
  std::optional<AvisoAoUsuario> _aviso;
  std::optional<Recuperacao> _recuperacao;
  QThread* _backup = nullptr;
  Aleatorio _random;
};
