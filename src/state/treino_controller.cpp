#include "state/treino_controller.h"

#include "audio/sons.h"
#include "data/banco.h"
#include "domain/catalogo/catalogo.h"
#include "editor/codigo_controller.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

#include <QDateTime>
#include <QPointer>
#include <QtDebug>

#include <chrono>
#include <exception>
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
// after every QPointer to this controller reads null: a waiter they release finds it gone.
TreinoController::~TreinoController() = default;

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

qint64 TreinoController::_agoraReal() const {
  return _relogio();
}

qint64 TreinoController::agora() const {
  return _agoraReal() + _offsetDias * msPorDia;
}

QCoro::Task<> TreinoController::iniciar() {
  const QPointer<TreinoController> self(this);
  try {
    if (_arquivoBanco)
      _banco->abrir(*_arquivoBanco);
    else
      _banco->abrir();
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
    _erro = prefixoErroBanco + QString::fromUtf8(e.what());
    _carregando = false;
    Q_EMIT mudou();
    co_return;
  }
  _carregando = false;
  abrir(proximo());
}

void TreinoController::abrir(const Conceito* conceito) {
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
  abrir(proximo(_sessao ? std::optional<QString>(_sessao->conceito.id) : std::nullopt));
}

QCoro::Task<> TreinoController::avancarDia() {
  // Stored first: a store error leaves memory and file as they were.
  const qint64 offset = _offsetDias + 1;
  _banco->salvarConfig(QStringLiteral("offset_dias"), QString::number(offset));
  _offsetDias = offset;
  if (!_sessao || _sessao->fechamento)
    abrir(proximo());
  else
    Q_EMIT mudou();
  co_return;
}

QCoro::Task<> TreinoController::definirNivel(std::optional<Nivel> nivel) {
  if (nivel == _nivel)
    co_return;
  _sons->tocar(Som::clique);
  _banco->salvarConfig(QStringLiteral("nivel"), nivel ? nome(*nivel) : QString());
  _nivel = nivel;
  if (!_sessao || _sessao->fechamento || (nivel && *nivel != _sessao->conceito.nivel))
    abrir(proximo());
  else
    Q_EMIT mudou();
}

QCoro::Task<> TreinoController::alternarSom() {
  const bool ligado = !_sons->ligado();
  _banco->salvarConfig(QStringLiteral("som"), ligado ? QStringLiteral("1") : QStringLiteral("0"));
  _sons->setLigado(ligado);
  _sons->tocar(Som::clique);
  Q_EMIT mudou();
  co_return;
}

void TreinoController::_estadosPadrao() {
  _estados.clear();
  for (const Conceito& c : *_catalogo)
    _estados.try_emplace(c.id, c.id);
}

QCoro::Task<> TreinoController::zerarProgresso() {
  _banco->zerar();
  // The store is empty now: memory follows it even when the two kept choices cannot be written.
  std::exception_ptr falha;
  try {
    _banco->salvarConfig(QStringLiteral("som"), _sons->ligado() ? QStringLiteral("1") : QStringLiteral("0"));
    _banco->salvarConfig(QStringLiteral("nivel"), _nivel ? nome(*_nivel) : QString());
  } catch (...) {
    falha = std::current_exception();
  }
  _offsetDias = 0;
  _licoesConcluidas.clear();
  _fasesVencidas.clear();
  _estadosPadrao();
  abrir(proximo());
  if (falha)
    std::rethrow_exception(falha);
  co_return;
}

void TreinoController::_guardarLista(const QString& chave, QStringList& lista, const QString& id,
                                     std::optional<Som> som) {
  if (lista.contains(id))
    return;
  lista << id;
  if (som)
    _sons->tocar(*som);
  Q_EMIT mudou();
  try {
    _banco->salvarConfig(chave, lista.join(u','));
  } catch (const std::exception&) {
    // Secondary progress: the set in memory stays changed and the next addition stores it again.
  }
}

QCoro::Task<> TreinoController::concluirLicao(QString id) {
  _guardarLista(QStringLiteral("curso_concluidas"), _licoesConcluidas, id, Som::acerto);
  co_return;
}

QCoro::Task<> TreinoController::vencerFase(QString id) {
  _guardarLista(QStringLiteral("arena_vencidas"), _fasesVencidas, id, std::nullopt);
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
