/*
 * Drives the arena from editing to a finished battle. Edits restart a short timer whose expiry
 * asks for diagnostics; a fight request waits for the same analysis, checks the phase's rules,
 * runs the battle and then replays its events on a second timer. Each replayed event changes the
 * scene and moves the event index, from which `palco()` derives what is drawn. Coroutines check
 * after a wait that the object still exists, and a fight also checks that no phase was opened
 * meanwhile.
 */
#include "ui/arena/estado_arena.h"

#include "arena/batalha.h"
#include "arena/dicas_erro.h"
#include "arena/fases.h"
#include "arena/leitura_batalha.h"
#include "arena/regras_codigo.h"
#include "editor/codigo_controller.h"
#include "runner/servico_diagnosticos.h"
#include "state/treino_controller.h"
#include "ui/arena/prazo.h"
#include "ui/tema/paleta.h"

#include <QPointer>
#include <QSet>

namespace {

// Errors listed in the log when the diagnostics block a fight.
constexpr size_t errosMostrados = 3;

QSet<QString> conjunto(const QStringList& lista) {
  return QSet<QString>(lista.begin(), lista.end());
}

// "Cannot find name" and its variant with a suggestion.
constexpr qint64 nomeDesconhecido = 2304;
constexpr qint64 nomeDesconhecidoComSugestao = 2552;

// The diagnostics server does not know the globals the battle preamble installs: its complaints
// that they do not exist would block every fight and underline every command.
std::vector<Diagnostico> semNomesDoJogo(std::vector<Diagnostico> diagnosticos, const QString& texto) {
  // Both the error code and the exact underlined text must match, so an unknown name that is not
  // one of the game's is still reported.
  std::erase_if(diagnosticos, [&](const Diagnostico& d) {
    return (d.codigo == nomeDesconhecido || d.codigo == nomeDesconhecidoComSugestao) &&
           nomesDoJogo().contains(texto.mid(d.inicio, d.fim - d.inicio));
  });
  return diagnosticos;
}

// A battle that could not even be prepared ends as a defeat that says why.
ResultadoBatalha semBatalha(const Fase& fase, const QString& motivo) {
  return lerBatalha(fase, ResultadoExecucao{QString(), QString(), motivo, std::nullopt});
}

// The parameters are taken by value because the coroutine may outlive its caller's objects while
// it waits. A standard exception becomes a battle result, so the caller has a single path to
// handle.
QCoro::Task<ResultadoBatalha> batalharSemFalhar(NodeRunner runner, Fase fase, QString codigo) {
  try {
    co_return co_await batalhar(runner, fase, codigo);
  } catch (const std::exception& e) {
    co_return semBatalha(fase, QString::fromUtf8(e.what()));
  }
}

} // namespace

EstadoArena::EstadoArena(TreinoController& controlador, QObject* pai)
    : EstadoArena(controlador, Dependencias{}, pai) {}

EstadoArena::EstadoArena(TreinoController& controlador, Dependencias d, QObject* pai)
    : QObject(pai), _controlador(controlador), _dependencias(std::move(d)),
      _codigo(new CodigoController(this)),
      _diagnosticos(_dependencias.diagnosticos ? new ServicoDiagnosticos(*_dependencias.diagnosticos, this)
                                               : new ServicoDiagnosticos(this)),
      _runner(_dependencias.tempoBatalha, _dependencias.programaNode) {
  _espera.setSingleShot(true);
  _espera.setInterval(esperaDaAnalise);
  connect(&_espera, &QTimer::timeout, this, [this] { analisar(); });
  _reproducao.setSingleShot(true);
  // Each event's duration is the battle's pace; a coarse timer may fire up to 5 % early.
  _reproducao.setTimerType(Qt::PreciseTimer);
  connect(&_reproducao, &QTimer::timeout, this, &EstadoArena::_passo);

  // The starter code is set before the signal is connected, so loading it does not start the edit
  // timer; the direct analysis below covers it.
  _fase = primeiraAberta();
  _codigo->setLinguagem(Linguagem::js);
  _codigo->setTexto(fase().codigoInicial);
  connect(_codigo, &CodigoController::mudou, this, &EstadoArena::_aoEditar);
  // The first analysis also starts the server, so the answers while typing come quickly.
  analisar();
}

EstadoArena::~EstadoArena() {
  _espera.stop();
  _reproducao.stop();
  _diagnosticos->encerrar();
}

const Fase& EstadoArena::fase() const {
  return fases()[static_cast<size_t>(_fase)];
}

std::optional<int> EstadoArena::passoPendente() const {
  return _reproducao.isActive() ? std::optional<int>(_reproducao.interval()) : std::nullopt;
}

const EventoArena* EstadoArena::eventoAtual() const {
  // The index is −1 between the start of a battle and its first event.
  if (!_batalha || _indiceEvento < 0)
    return nullptr;
  return &_batalha->eventos[static_cast<size_t>(_indiceEvento)];
}

const std::vector<Unidade>& EstadoArena::roster() const {
  return _batalha ? _batalha->inimigos : fase().inimigos;
}

bool EstadoArena::liberada(qsizetype posicao) const {
  return faseLiberada(posicao, conjunto(_controlador.fasesVencidas()));
}

qsizetype EstadoArena::primeiraAberta() const {
  const QSet<QString> vencidas = conjunto(_controlador.fasesVencidas());
  // Follows catalogue order, so a gap comes first: with the first and third phases won, the result
  // is position 1.
  const auto& todas = fases();
  for (size_t i = 0; i < todas.size(); ++i)
    if (!vencidas.contains(todas[i].id))
      return static_cast<qsizetype>(i);
  return static_cast<qsizetype>(todas.size()) - 1;
}

qsizetype EstadoArena::vencidas() const {
  const QSet<QString> ids = conjunto(_controlador.fasesVencidas());
  return std::count_if(fases().begin(), fases().end(), [&](const Fase& f) { return ids.contains(f.id); });
}

ConteudoPalco EstadoArena::palco() const {
  return montarPalco(EntradaPalco{fase(), _fase, static_cast<qsizetype>(fases().size()), eventoAtual(),
                                  roster(), _cena, _modo});
}

void EstadoArena::abrirFase(qsizetype posicao) {
  if (!liberada(posicao))
    return;
  _parar();
  // Must run before `_fase` changes, or the text would be stored under the phase being opened.
  _codigosPorFase.insert(fase().id, _codigo->texto());
  _fase = posicao;
  // Makes a fight still waiting give up when it resumes. It then returns without touching any
  // state, which is why `_verificando` is cleared here.
  ++_aberturas;
  _verificando = false;
  _dicaAberta = false;
  _limparBatalha();
  // The diagnostics of the other phase's code say nothing about this one.
  _codigo->setDiagnosticos({});
  _codigo->setTexto(_codigosPorFase.value(fase().id, fase().codigoInicial));
  _som(Som::clique);
  Q_EMIT mudou();
}

void EstadoArena::abrirDica() {
  if (_dicaAberta)
    return;
  _dicaAberta = true;
  _som(Som::dica);
  Q_EMIT mudou();
}

void EstadoArena::restaurarCodigo() {
  _codigo->setTexto(fase().codigoInicial);
}

void EstadoArena::alternarRapido() {
  // A step already pending keeps its interval; the new pace applies from the next one scheduled.
  _rapido = !_rapido;
  Q_EMIT mudou();
}

QCoro::Task<> EstadoArena::lutar() {
  if (_verificando)
    co_return;
  const QPointer<EstadoArena> self(this);
  // Copied once, so the code checked, fought and shown is the same even if the editor changes
  // during the waits.
  const QString texto = _codigo->texto();
  const qint64 abertura = _aberturas;
  _parar();
  _limparBatalha();
  _verificando = true;
  Q_EMIT mudou();

  const auto resposta = co_await comPrazo(analisar(), _dependencias.prazoDiagnosticos);
  if (!self || abertura != _aberturas)
    co_return;
  std::vector<Diagnostico> erros;
  // Either optional may be empty, for a missed deadline or for a service without an answer; both
  // leave the list of errors empty and the fight goes on.
  if (resposta && *resposta)
    std::copy_if((*resposta)->begin(), (*resposta)->end(), std::back_inserter(erros),
                 [](const Diagnostico& d) { return d.erro; });
  if (!erros.empty()) {
    _verificando = false;
    // With five errors, three are logged, each with its hint if there is one, and then the closing
    // message.
    for (size_t i = 0; i < std::min(erros.size(), errosMostrados); ++i) {
      const Diagnostico& d = erros[i];
      _cena.registrar(QStringLiteral("✖ linha %1: ").arg(d.linha) + d.mensagem, Tinta(&Paleta::falha));
      if (const auto dica = explicarErroArena(d.mensagem, textoDaLinha(texto, d.linha)))
        _cena.registrar(QStringLiteral("  dica: ") + semCrases(*dica), Tinta(&Paleta::aviso));
    }
    _cena.registrar(
        QStringLiteral("O código tem erro: a batalha nem começou. Corrija o que está sublinhado."),
        Tinta(&Paleta::falha));
    _som(Som::erro);
    Q_EMIT mudou();
    co_return;
  }
  if (const auto mensagem = violacao(fase(), texto)) {
    _verificando = false;
    _cena.registrar(QStringLiteral("⚠ ") + semCrases(*mensagem), Tinta(&Paleta::aviso));
    _som(Som::erro);
    Q_EMIT mudou();
    co_return;
  }

  _som(Som::iniciar);
  ResultadoBatalha resultado = co_await batalharSemFalhar(_runner, fase(), texto);
  if (!self || abertura != _aberturas)
    co_return;
  _verificando = false;
  _batalha = std::move(resultado);
  _codigoDaBatalha = texto;
  _modo = Modo::rodando;
  _pausado = false;
  _cena.registrar(QStringLiteral("▶ A batalha começou!"));
  // Scheduled before the signal, so listeners already find the pending step.
  _agendar();
  Q_EMIT mudou();
}

void EstadoArena::alternarPausa() {
  if (_modo != Modo::rodando)
    return;
  _pausado = !_pausado;
  if (_pausado)
    _parar();
  else
    _agendar();
  Q_EMIT mudou();
}

void EstadoArena::pularParaFim() {
  if (!_batalha)
    return;
  _parar();
  const auto ultimo = static_cast<qsizetype>(_batalha->eventos.size()) - 1;
  // Events are applied one by one because each changes the scene the next builds on. `_aplicar`
  // advances the index, which ends the loop; once at the end, another call applies nothing, so a
  // victory is not stored twice.
  while (_indiceEvento < ultimo)
    _aplicar(_indiceEvento + 1, true);
  Q_EMIT mudou();
}

void EstadoArena::editar() {
  _parar();
  _limparBatalha();
  Q_EMIT mudou();
}

QCoro::Task<std::optional<std::vector<Diagnostico>>> EstadoArena::analisar() {
  const QPointer<EstadoArena> self(this);
  const QString texto = _codigo->texto();
  // Recorded before the wait, so a change notice for this same text does not ask for it again.
  _ultimoAnalisado = texto;
  const std::optional<QString> antes = _diagnosticos->indisponivel();
  auto resposta = co_await _diagnosticos->analisar(texto, Linguagem::js, {});
  // Uses only local values, so it may run before the check that the object still exists; whoever
  // awaits the task gets the filtered list either way.
  if (resposta)
    resposta = semNomesDoJogo(std::move(*resposta), texto);
  if (!self)
    co_return resposta;
  // An answer for older text would underline the wrong places, so it is not shown.
  if (resposta && _codigo->texto() == texto)
    _codigo->setDiagnosticos(QList<Diagnostico>(resposta->begin(), resposta->end()));
  // The problems panel shows why the service stopped answering.
  if (_diagnosticos->indisponivel() != antes)
    Q_EMIT mudou();
  co_return resposta;
}

void EstadoArena::_aoEditar() {
  if (_codigo->texto() == _ultimoAnalisado)
    return;
  // Starting again resets the countdown: edits at 0, 200 and 300 ms lead to one analysis at about
  // 650 ms.
  _espera.start();
}

void EstadoArena::_agendar() {
  _reproducao.stop();
  if (_pausado || !_batalha)
    return;
  const qsizetype proximo = _indiceEvento + 1;
  // After the last event no timer is armed, so `passoPendente()` reports none.
  if (proximo >= static_cast<qsizetype>(_batalha->eventos.size()))
    return;
  // The wait belongs to the event now on stage, not to the one that follows it.
  _reproducao.start(_indiceEvento < 0
                        ? esperaInicial
                        : duracaoEvento(_batalha->eventos[static_cast<size_t>(_indiceEvento)], _rapido));
}

void EstadoArena::_passo() {
  if (!_batalha)
    return;
  // The next index exists because `_agendar` arms the timer only when there is a following event.
  _aplicar(_indiceEvento + 1, false);
  _agendar();
  Q_EMIT mudou();
}

void EstadoArena::_aplicar(qsizetype indice, bool silencioso) {
  _indiceEvento = indice;
  const EventoArena& evento = _batalha->eventos[static_cast<size_t>(indice)];
  const EfeitoEvento efeito =
      aplicarEvento(_cena, evento, ContextoEvento{fase(), roster(), _codigoDaBatalha});
  // While skipping to the end, only sounds marked to be heard regardless are played.
  if (efeito.som && (!silencioso || efeito.somSempre))
    _som(*efeito.som);
  if (efeito.fim) {
    _modo = Modo::terminado;
    if (*efeito.fim == u"vitoria")
      TreinoController::semEsperar(_controlador.vencerFase(fase().id));
  }
}

void EstadoArena::_parar() {
  _reproducao.stop();
}

void EstadoArena::_limparBatalha() {
  // Callers stop the playback timer first. `_pausado` is left as it is, and the next fight resets
  // it.
  _batalha.reset();
  _codigoDaBatalha.clear();
  _indiceEvento = -1;
  _modo = Modo::editando;
  _cena.limpar();
}

void EstadoArena::_som(Som som) {
  _controlador.som(som);
}
