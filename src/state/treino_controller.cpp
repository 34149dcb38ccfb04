#include "state/treino_controller.h"

#include "audio/sons.h"
#include "data/backups.h"
#include "data/banco.h"
#include "domain/catalogo/catalogo.h"
#include "editor/codigo_controller.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QtDebug>

#include <chrono>
#include <random>

namespace {

constexpr std::chrono::milliseconds esperaDaAnalise{350};
constexpr qint64 msPorDia = 86'400'000;
const QString prefixoErroBanco = QStringLiteral("Não foi possível abrir o banco de dados: ");
const QString marcador = QStringLiteral("// seu código");

std::uint64_t sementeDoSistema() {
  std::random_device dispositivo;
  return (std::uint64_t{dispositivo()} << 32) ^ dispositivo();
}

// Runs `acao` once the application's first frame is out: in the turn of the event loop after the first
// widget was painted, or in the next turn in a program without screens, where no frame ever comes.
class AposPrimeiroQuadro : public QObject {
public:
  AposPrimeiroQuadro(QObject* contexto, std::function<void()> acao)
      : QObject(contexto), _acao(std::move(acao)) {
    QCoreApplication* const app = QCoreApplication::instance();
    if (app->inherits("QGuiApplication"))
      app->installEventFilter(this);
    else
      _depois();
  }

protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) {
      QCoreApplication::instance()->removeEventFilter(this);
      _depois();
    }
    return false;
  }

private:
  void _depois() {
    QTimer::singleShot(0, parent(), std::move(_acao));
    deleteLater();
  }

  std::function<void()> _acao;
};

QCoro::Task<> engolir(QCoro::Task<> tarefa) {
  try {
    co_await tarefa;
  } catch (const std::exception& e) {
    qWarning("Lumora: %s", e.what());
  } catch (...) {
    qWarning("Lumora: falha desconhecida");
  }
}

} // namespace

TreinoController::TreinoController(QObject* pai) : TreinoController(Dependencias{}, pai) {}

TreinoController::TreinoController(Dependencias d, QObject* pai)
    : QObject(pai), _catalogoProprio(d.catalogo ? std::move(*d.catalogo) : std::vector<Conceito>{}),
      _catalogo(d.catalogo ? &_catalogoProprio : &conceitos()),
      _relogio(d.relogio ? std::move(d.relogio)
                         : std::function<qint64()>([] { return QDateTime::currentMSecsSinceEpoch(); })),
      _arquivoBanco(std::move(d.arquivoBanco)), _banco(std::make_unique<Banco>(_relogio)),
      _runner(std::make_unique<NodeRunner>(std::chrono::seconds(3), d.programaNode)),
      _sons(d.saidaSom ? new Sons(std::move(d.saidaSom), {}, this) : new Sons(this)),
      _codigo(new CodigoController(this)),
      _diagnosticos(d.diagnosticos ? new ServicoDiagnosticos(*d.diagnosticos, this)
                                   : new ServicoDiagnosticos(this)),
      _random(d.sementeDasSessoes.value_or(sementeDoSistema())) {
  _timerAnalise.setSingleShot(true);
  _timerAnalise.setInterval(esperaDaAnalise);
  connect(&_timerAnalise, &QTimer::timeout, this, &TreinoController::_analisar);
  connect(_codigo, &CodigoController::mudou, this, &TreinoController::_aoEditar);
}

// The children (sound player, editor model, diagnostics service) go with QObject's destructor,
// after every QPointer to this controller reads null: a waiter they release finds it gone. A
// backup still being made is finished first; it only reads the store.
TreinoController::~TreinoController() {
  if (_backup) {
    _backup->wait();
    delete _backup;
  }
}

void TreinoController::semEsperar(QCoro::Task<> tarefa) {
  engolir(std::move(tarefa));
}

Banco& TreinoController::banco() {
  return *_banco;
}
const NodeRunner& TreinoController::runner() const {
  return *_runner;
}
Sons& TreinoController::sons() {
  return *_sons;
}
CodigoController& TreinoController::codigo() {
  return *_codigo;
}
ServicoDiagnosticos& TreinoController::diagnosticos() {
  return *_diagnosticos;
}
const std::vector<Conceito>& TreinoController::catalogo() const {
  return *_catalogo;
}

bool TreinoController::carregando() const {
  return _carregando;
}
const std::optional<QString>& TreinoController::erro() const {
  return _erro;
}
const std::optional<QString>& TreinoController::versaoNode() const {
  return _versaoNode;
}
qint64 TreinoController::offsetDias() const {
  return _offsetDias;
}
std::optional<Nivel> TreinoController::nivel() const {
  return _nivel;
}
const QStringList& TreinoController::licoesConcluidas() const {
  return _licoesConcluidas;
}
const QStringList& TreinoController::fasesVencidas() const {
  return _fasesVencidas;
}
const std::map<QString, EstadoMemoria>& TreinoController::estados() const {
  return _estados;
}
std::shared_ptr<const Sessao> TreinoController::sessao() const {
  return _sessao;
}
bool TreinoController::ocupado() const {
  return _ocupado;
}
const std::vector<LinhaTerminal>& TreinoController::terminal() const {
  return _terminal;
}
bool TreinoController::somLigado() const {
  return _sons->ligado();
}
bool TreinoController::validando() const {
  return _validando;
}
const std::optional<AvisoAoUsuario>& TreinoController::aviso() const {
  return _aviso;
}
const std::optional<Recuperacao>& TreinoController::recuperacao() const {
  return _recuperacao;
}
bool TreinoController::backupEmAndamento() const {
  return _backup != nullptr;
}

void TreinoController::dispensarAviso() {
  if (!_aviso)
    return;
  _aviso.reset();
  Q_EMIT mudou();
}

void TreinoController::_falhaAoSalvar(const QString& oQue, const ErroBanco& erro) {
  _aviso = AvisoAoUsuario{
      AvisoAoUsuario::Tipo::falha,
      QStringLiteral("Não foi possível salvar %1: %2. Seu progresso desta ação não foi guardado.")
          .arg(oQue, erro.motivo())};
  _sons->tocar(Som::erro);
}

qint64 TreinoController::_agoraReal() const {
  return _relogio();
}

QDate TreinoController::_hoje() const {
  return QDateTime::fromMSecsSinceEpoch(_agoraReal()).date();
}

qint64 TreinoController::agora() const {
  return _agoraReal() + _offsetDias * msPorDia;
}

QCoro::Task<> TreinoController::iniciar() {
  const QPointer<TreinoController> self(this);
  QString arquivo;
  // The diagnostics server takes about a second to start. Started once the first frame is out, it
  // does not compete with that frame and is ready before the first exercise leaves its boot screen.
  new AposPrimeiroQuadro(this, [this] {
    if (!_erro)
      _diagnosticos->preparar();
  });
  try {
    arquivo = _arquivoBanco ? *_arquivoBanco : Banco::arquivoPadrao();
    // A store that vanished while its backups stayed is not replaced by an empty one unasked.
    if (std::optional<Recuperacao> r = recuperacaoDeAusente(arquivo, _hoje())) {
      _falharAoIniciar(
          QStringLiteral("o arquivo %1 não foi encontrado, mas há backups dele em %2")
              .arg(QDir::toNativeSeparators(arquivo), QDir::toNativeSeparators(pastaDeBackups(arquivo))),
          std::move(r));
      co_return;
    }
    _banco->abrir(arquivo);
    _estados = _banco->carregarEstados();
    for (const Conceito& c : *_catalogo)
      _estados.try_emplace(c.id, c.id);
    bool numero = false;
    const qint64 offset =
        _banco->lerConfig(QStringLiteral("offset_dias")).value_or(QString()).toLongLong(&numero);
    _offsetDias = numero ? offset : 0;
    _sons->setLigado(_banco->lerConfig(QStringLiteral("som")) != QStringLiteral("0"));
    _nivel = nivelPorNome(_banco->lerConfig(QStringLiteral("nivel")).value_or(QString()));
    _licoesConcluidas = _banco->lerConfig(QStringLiteral("curso_concluidas"))
                            .value_or(QString())
                            .split(u',', Qt::SkipEmptyParts);
    _fasesVencidas = _banco->lerConfig(QStringLiteral("arena_vencidas"))
                         .value_or(QString())
                         .split(u',', Qt::SkipEmptyParts);
    std::optional<QString> versao = co_await _runner->versao();
    if (!self)
      co_return;
    _versaoNode = std::move(versao);
  } catch (const std::exception& e) {
    if (!self)
      co_return;
    // Recovery puts the file aside, so it is offered only when the file itself is damaged; any
    // other failure (the disk, a permission) is shown to be mended and tried again.
    const auto* erroBanco = dynamic_cast<const ErroBanco*>(&e);
    std::optional<Recuperacao> recuperacao;
    if (erroBanco && erroBanco->arquivoDanificado() && !arquivo.isEmpty())
      recuperacao = oferecerRecuperacao(arquivo, _hoje());
    _falharAoIniciar(QString::fromUtf8(e.what()), std::move(recuperacao));
    co_return;
  }
  _carregando = false;
  _abrirAgora(proximo());
  _iniciarBackup();
}

void TreinoController::_falharAoIniciar(const QString& motivo, std::optional<Recuperacao> recuperacao) {
  // A store opened before the failure is closed: recovery moves its file, and a new attempt opens
  // it again.
  _banco = std::make_unique<Banco>(_relogio);
  _erro = prefixoErroBanco + motivo;
  _recuperacao = std::move(recuperacao);
  _carregando = false;
  Q_EMIT mudou();
}

void TreinoController::_iniciarBackup() {
  if (_backup)
    return;
  // On a thread of its own with its own connection: the first exercise never waits for the copy,
  // and a failed copy only leaves a line in the log.
  _backup = QThread::create([arquivo = _banco->caminho(), dia = _hoje()] {
    try {
      fazerBackupDoDia(arquivo, dia);
    } catch (const std::exception& e) {
      qWarning("Lumora: backup: %s", e.what());
    }
  });
  connect(_backup, &QThread::finished, this, [this] {
    _backup->wait();
    delete _backup;
    _backup = nullptr;
  });
  _backup->start(QThread::LowPriority);
}

QCoro::Task<> TreinoController::restaurarBackup() {
  return _recuperar(true);
}

QCoro::Task<> TreinoController::comecarDoZero() {
  return _recuperar(false);
}

bool TreinoController::podeTentarDeNovo() const {
  return _erro && !_recuperacao && !_carregando;
}

QCoro::Task<> TreinoController::tentarDeNovo() {
  if (!podeTentarDeNovo())
    co_return;
  _erro.reset();
  _carregando = true;
  Q_EMIT mudou();
  co_await iniciar();
}

QCoro::Task<> TreinoController::_recuperar(bool comBackup) {
  if (!_recuperacao || (comBackup && !_recuperacao->backup))
    co_return;
  const Recuperacao r = *_recuperacao;
  const QString data = r.backup ? r.backup->data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  std::optional<QString> guardado;
  try {
    if (comBackup) {
      guardado = ::restaurarBackup(r.arquivo, *r.backup, _hoje());
    } else {
      if (r.destino)
        guardado = guardarDanificado(r.arquivo, _hoje());
      // Made here, so that the start-up that follows finds a store and does not offer the
      // backups again.
      Banco().abrir(r.arquivo);
    }
  } catch (const ErroBanco& e) {
    _erro = (comBackup ? QStringLiteral("Não foi possível restaurar o backup de ") + data
                       : QStringLiteral("Não foi possível começar do zero")) +
            QStringLiteral(": ") + e.motivo();
    _recuperacao = oferecerRecuperacao(r.arquivo, _hoje());
    Q_EMIT mudou();
    co_return;
  }
  const QString feito = comBackup ? QStringLiteral("Backup de %1 restaurado.").arg(data)
                                  : QStringLiteral("Progresso começado do zero.");
  _aviso = AvisoAoUsuario{AvisoAoUsuario::Tipo::informacao,
                          guardado ? feito + QStringLiteral(" O arquivo danificado foi guardado em %1.")
                                                 .arg(QDir::toNativeSeparators(*guardado))
                                   : feito};
  _erro.reset();
  _recuperacao.reset();
  _carregando = true;
  Q_EMIT mudou();
  co_await iniciar();
}

void TreinoController::abrir(const Conceito* conceito) {
  _quandoLivre([this, conceito] { _abrirAgora(conceito); });
}

void TreinoController::_quandoLivre(std::function<void()> acao) {
  if (!_validando)
    acao();
  else
    semEsperar(_esperarEFazer(std::move(acao)));
}

QCoro::Task<> TreinoController::_esperarEFazer(std::function<void()> acao) {
  const bool livre = co_await _esperarValidacao();
  if (livre)
    acao();
}

QCoro::Task<bool> TreinoController::_esperarValidacao() {
  const QPointer<TreinoController> self(this);
  // A validation always ends with a notification; another one may have started before this
  // resumes, so the flag is read again.
  while (self && _validando)
    co_await qCoro(this, &TreinoController::mudou);
  co_return static_cast<bool>(self);
}

void TreinoController::_abrirAgora(const Conceito* conceito) {
  _ultimoAnalisado.clear();
  _codigo->setDiagnosticos({});
  if (!conceito) {
    _sessao.reset();
    _codigo->setTexto(QStringLiteral("// Nada para revisar agora.\n"));
    _terminal.clear();
  } else {
    const qint64 semente = _random.inteiro(qint64{1} << 31);
    Aleatorio fonte(static_cast<std::uint64_t>(semente));
    _sessao = std::make_shared<Sessao>(*conceito, semente, conceito->gerar(fonte));
    const QString& inicial = _sessao->variacao.codigoInicial;
    _codigo->setLinguagem(conceito->linguagem);
    _codigo->setValor(
        ValorEditor{inicial, Selecao::em(std::max<qsizetype>(inicial.indexOf(marcador), 0)), {}});
    _terminal = {LinhaTerminal{QStringLiteral("aguardando execução…"), TipoLinha::comando}};
  }
  // The editor keeps a value equal to the one it had (the same starter code again) without a
  // change signal; the new session's text must be analysed all the same.
  _aoEditar();
  Q_EMIT mudou();
}

void TreinoController::irParaProximo() {
  // The next concept is chosen when it opens: a validation still running may change the schedule.
  _quandoLivre([this] {
    _abrirAgora(proximo(_sessao ? std::optional<QString>(_sessao->conceito.id) : std::nullopt));
  });
}

QCoro::Task<> TreinoController::avancarDia() {
  const bool livre = co_await _esperarValidacao();
  if (!livre)
    co_return;
  const qint64 offset = _offsetDias + 1;
  try {
    _banco->salvarConfig(QStringLiteral("offset_dias"), QString::number(offset));
  } catch (const ErroBanco& e) {
    _falhaAoSalvar(QStringLiteral("o avanço do dia"), e);
    Q_EMIT mudou();
    co_return;
  }
  _offsetDias = offset;
  if (!_sessao || _sessao->fechamento)
    _abrirAgora(proximo());
  else
    Q_EMIT mudou();
}

QCoro::Task<> TreinoController::definirNivel(std::optional<Nivel> nivel) {
  const bool livre = co_await _esperarValidacao();
  if (!livre || nivel == _nivel)
    co_return;
  try {
    _banco->salvarConfig(QStringLiteral("nivel"), nivel ? nome(*nivel) : QString());
  } catch (const ErroBanco& e) {
    _falhaAoSalvar(QStringLiteral("o nível escolhido"), e);
    Q_EMIT mudou();
    co_return;
  }
  _sons->tocar(Som::clique);
  _nivel = nivel;
  if (!_sessao || _sessao->fechamento || (nivel && *nivel != _sessao->conceito.nivel))
    _abrirAgora(proximo());
  else
    Q_EMIT mudou();
}

QCoro::Task<> TreinoController::alternarSom() {
  const bool ligado = !_sons->ligado();
  try {
    _banco->salvarConfig(QStringLiteral("som"), ligado ? QStringLiteral("1") : QStringLiteral("0"));
  } catch (const ErroBanco& e) {
    _falhaAoSalvar(QStringLiteral("a escolha do som"), e);
    Q_EMIT mudou();
    co_return;
  }
  _sons->setLigado(ligado);
  _sons->tocar(Som::clique);
  Q_EMIT mudou();
}

void TreinoController::_estadosPadrao() {
  _estados.clear();
  for (const Conceito& c : *_catalogo)
    _estados.try_emplace(c.id, c.id);
}

QCoro::Task<> TreinoController::zerarProgresso() {
  const bool livre = co_await _esperarValidacao();
  if (!livre)
    co_return;
  // The two choices that survive the reset are written in the same transaction as the erasing.
  try {
    _banco->zerar({{QStringLiteral("som"), _sons->ligado() ? QStringLiteral("1") : QStringLiteral("0")},
                   {QStringLiteral("nivel"), _nivel ? nome(*_nivel) : QString()}});
  } catch (const ErroBanco& e) {
    _falhaAoSalvar(QStringLiteral("o progresso zerado"), e);
    Q_EMIT mudou();
    co_return;
  }
  _offsetDias = 0;
  _licoesConcluidas.clear();
  _fasesVencidas.clear();
  _estadosPadrao();
  _abrirAgora(proximo());
}

void TreinoController::_guardarLista(const QString& chave, QStringList& lista, const QString& id,
                                     std::optional<Som> som, const QString& oQue) {
  if (lista.contains(id))
    return;
  const QStringList nova = lista + QStringList{id};
  try {
    _banco->salvarConfig(chave, nova.join(u','));
  } catch (const ErroBanco& e) {
    _falhaAoSalvar(oQue, e);
    Q_EMIT mudou();
    return;
  }
  lista = nova;
  if (som)
    _sons->tocar(*som);
  Q_EMIT mudou();
}

QCoro::Task<> TreinoController::concluirLicao(QString id) {
  _guardarLista(QStringLiteral("curso_concluidas"), _licoesConcluidas, id, Som::acerto,
                QStringLiteral("a lição concluída"));
  co_return;
}

QCoro::Task<> TreinoController::vencerFase(QString id) {
  _guardarLista(QStringLiteral("arena_vencidas"), _fasesVencidas, id, std::nullopt,
                QStringLiteral("a fase vencida"));
  co_return;
}

void TreinoController::som(Som som) {
  _sons->tocar(som);
}
void TreinoController::somBoot() {
  _sons->tocar(Som::boot);
}
void TreinoController::somCartucho() {
  _sons->tocar(Som::cartucho);
}
void TreinoController::somTecla() {
  _sons->tocar(Som::tecla);
}

QCoro::Task<std::vector<qint64>> TreinoController::notasRecentes(QString conceitoId) {
  try {
    co_return _banco->notasRecentes(conceitoId);
  } catch (const std::exception&) {
    co_return std::vector<qint64>{};
  }
}

void TreinoController::iniciarAtividade() {
  if (!_sessao || _sessao->fase != FaseSessao::aguardando)
    return;
  _sessao->fase = FaseSessao::iniciando;
  Q_EMIT mudou();
}

void TreinoController::concluirBoot(const std::shared_ptr<const Sessao>& sessao) {
  if (!_sessao || sessao != _sessao || _sessao->fase != FaseSessao::iniciando)
    return;
  _sessao->fase = FaseSessao::ativa;
  _sessao->inicio = _agoraReal();
  _sons->tocar(Som::iniciar);
  Q_EMIT mudou();
  // The editor replaces the boot screen in the frame being drawn now; it can take the focus once
  // that frame is out.
  QTimer::singleShot(0, _codigo, [codigo = _codigo] { codigo->focarEm(codigo->selecao().base); });
}
