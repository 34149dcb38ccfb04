#include "state/treino_controller.h"

#include "audio/sons.h"
#include "data/banco.h"
#include "domain/agendador.h"
#include "editor/codigo_controller.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"
#include "state/validacao.h"

#include <QPointer>

#include <exception>

// The operations on the open exercise: free run, validation, hint, solution, conclusion, and the
// live diagnostics while the user types.

namespace {

bool ativa(const std::shared_ptr<Sessao>& s) {
  return s && s->fase == FaseSessao::ativa;
}

RegistroTentativa tentativa(const Sessao& s, const QString& codigo, qint64 passaram) {
  return RegistroTentativa{s.conceito.id, s.semente, codigo, passaram, static_cast<qint64>(s.testes.size())};
}

} // namespace

struct TreinoController::Conclusao {
  EstadoMemoria estado;
  Fechamento fechamento;
  RegistroRevisao revisao;
};

QCoro::Task<> TreinoController::rodar() {
  if (!ativa(_sessao) || _ocupado)
    co_return;
  const std::shared_ptr<Sessao> sessao = _sessao;
  if (const auto motivo = impedimentoDoNode(sessao->conceito.linguagem, _versaoNode)) {
    _terminal = linhasDoImpedimento(sessao->nomeArquivo(), false, *motivo);
    Q_EMIT mudou();
    co_return;
  }
  const QPointer<TreinoController> self(this);
  _ocupado = true;
  _sons->tocar(Som::executar);
  Q_EMIT mudou();
  ResultadoExecucao resultado;
  try {
    resultado = co_await _runner->executar(_codigo->texto(), sessao->conceito.linguagem,
                                           sessao->variacao.funcao, sessao->variacao.preambulo);
  } catch (...) {
    if (self) {
      _ocupado = false;
      Q_EMIT mudou();
    }
    throw;
  }
  if (!self)
    co_return;
  // The output belongs to the exercise it ran for.
  if (sessao == _sessao)
    _terminal = linhasDaExecucao(sessao->nomeArquivo(), resultado);
  _ocupado = false;
  Q_EMIT mudou();
}

QCoro::Task<> TreinoController::validar() {
  if (!ativa(_sessao) || _sessao->fechamento || _ocupado)
    co_return;
  // A Node.js too old for TypeScript: nothing runs and no failure is counted.
  if (const auto motivo = impedimentoDoNode(_sessao->conceito.linguagem, _versaoNode)) {
    _terminal = linhasDoImpedimento(_sessao->nomeArquivo(), true, *motivo);
    Q_EMIT mudou();
    co_return;
  }
  const QPointer<TreinoController> self(this);
  _ocupado = true;
  _validando = true;
  Q_EMIT mudou();
  // The text is taken once: the type check, the run and the stored rows all see the same code.
  std::exception_ptr falha;
  try {
    co_await _validar(_sessao, _codigo->texto());
  } catch (...) {
    falha = std::current_exception();
  }
  if (!falha)
    co_return;
  // Whatever went wrong unexpectedly, the flags are released before the error goes on.
  if (self) {
    _ocupado = false;
    _validando = false;
    Q_EMIT mudou();
  }
  std::rethrow_exception(falha);
}

QCoro::Task<> TreinoController::_validar(std::shared_ptr<Sessao> sessao, QString texto) {
  const QPointer<TreinoController> self(this);
  const Linguagem linguagem = sessao->conceito.linguagem;
  std::optional<Validacao> v;
  // A check that could not be made is said in the terminal; the tests still run.
  std::optional<QString> semVerificacao;
  if (precisaVerificar(linguagem, sessao->variacao)) {
    const Verificacao verificacao = co_await _diagnosticos->verificar(
        texto, linguagem, QStringList(sessao->variacao.funcao), sessao->variacao.restricoes);
    if (!self)
      co_return;
    semVerificacao = verificacao.falha;
    if (!semVerificacao) {
      // The editor shows what blocked the validation, or that nothing did.
      _aplicarDiagnosticos(sessao, texto, verificacao.diagnosticos);
      v = validacaoBloqueada(sessao->variacao, linguagem, verificacao.diagnosticos, texto);
    }
  }
  if (!v) {
    ResultadoExecucao execucao = co_await executarTestes(*_runner, linguagem, sessao->variacao, texto);
    if (!self)
      co_return;
    v = validacaoDaExecucao(sessao->variacao, linguagem, std::move(execucao), std::move(semVerificacao));
  }
  if (v->impedimento)
    _validacaoImpedida(sessao, *v);
  else
    _terminarValidacao(sessao, texto, *v);
}

// The code could not be run (its folder could not be prepared): nothing is stored or counted, and
// the tests keep what they showed; the terminal says why.
void TreinoController::_validacaoImpedida(const std::shared_ptr<Sessao>& sessao, const Validacao& v) {
  if (sessao == _sessao)
    _terminal = v.terminal;
  _ocupado = false;
  _validando = false;
  Q_EMIT mudou();
}

// Stores what the validation leaves (its attempt; with a pass, the whole conclusion in the same
// transaction) and only then changes the session: when the store fails, the session and the
// memory states stay as they were. The terminal and the sound go to the screen only while the
// session is still the open one.
void TreinoController::_terminarValidacao(const std::shared_ptr<Sessao>& sessao, const QString& texto,
                                          const Validacao& v) {
  // The solution may have been loaded meanwhile: a closed session keeps the tests and grade it has.
  const bool aberta = !sessao->fechamento;
  const bool passou = aberta && sessao->inicio && v.errosDeTipo.empty() && v.regrasQuebradas.empty() &&
                      v.avaliacao.todosPassaram();
  const RegistroTentativa registro = tentativa(*sessao, texto, v.avaliacao.passaram);
  std::optional<Som> som;
  try {
    if (passou) {
      const Conclusao conclusao = _conclusao(*sessao, texto, sessao->viuSolucao);
      _banco->gravarConclusao(registro, conclusao.estado, conclusao.revisao);
      sessao->testes = v.avaliacao.testes;
      _aplicar(*sessao, conclusao);
      som = conclusao.fechamento.pontuacao.rating == 4 ? Som::perfeito : Som::acerto;
    } else {
      _banco->registrarTentativa(registro);
      if (aberta) {
        sessao->testes = v.avaliacao.testes;
        ++sessao->falhas;
        som = Som::erro;
      }
    }
  } catch (const ErroBanco& e) {
    _falhaAoSalvar(QStringLiteral("a validação"), e);
  }
  if (sessao == _sessao) {
    _terminal = v.terminal;
    if (som)
      _sons->tocar(*som);
  }
  _ocupado = false;
  _validando = false;
  Q_EMIT mudou();
}

void TreinoController::pedirDica() {
  if (!ativa(_sessao) || _sessao->fechamento)
    return;
  _sessao->usouDica = true;
  _sons->tocar(Som::dica);
  Q_EMIT mudou();
}

QCoro::Task<> TreinoController::verSolucao() {
  if (!ativa(_sessao) || _sessao->fechamento || !_sessao->inicio)
    co_return;
  const std::shared_ptr<Sessao> sessao = _sessao;
  const Conclusao conclusao = _conclusao(*sessao, sessao->variacao.solucao, true);
  try {
    _banco->gravarConclusao(std::nullopt, conclusao.estado, conclusao.revisao);
  } catch (const ErroBanco& e) {
    // Not stored, not shown: the learner's code stays in the editor.
    _falhaAoSalvar(QStringLiteral("a revisão"), e);
    Q_EMIT mudou();
    co_return;
  }
  sessao->viuSolucao = true;
  _sons->tocar(Som::solucao);
  _codigo->setTexto(sessao->variacao.solucao);
  for (TesteNaTela& t : sessao->testes) {
    t.estado = EstadoTeste::pendente;
    t.recebido.reset();
  }
  _terminal = {LinhaTerminal{QStringLiteral("solução carregada no editor"), TipoLinha::comando}};
  _aplicar(*sessao, conclusao);
  Q_EMIT mudou();
}

// The session must be active (it has an `inicio`) and not closed.
TreinoController::Conclusao TreinoController::_conclusao(const Sessao& sessao, const QString& codigoFinal,
                                                         bool viuSolucao) const {
  // A clock set back during the exercise counts as no time at all.
  const qint64 segundos = std::max<qint64>(0, (_agoraReal() - sessao.inicio.value_or(_agoraReal())) / 1000);
  const Pontuacao pontuacao = pontuar(sessao.falhas, segundos, sessao.usouDica, viuSolucao);
  EstadoMemoria estado = _estado(sessao.conceito.id);
  estado.conceitoId = sessao.conceito.id;
  const Faixa antes = faixa(estado);
  agendar(estado, pontuacao.rating, agora());
  estado.ultimaNota = pontuacao.nota;
  return Conclusao{estado,
                   Fechamento{pontuacao, segundos, antes, faixa(estado), estado.proximaRevisao,
                              estado.estabilidade, estado.dificuldade},
                   RegistroRevisao{sessao.conceito.id, sessao.semente, sessao.falhas, segundos,
                                   sessao.usouDica, viuSolucao, pontuacao.nota, pontuacao.rating,
                                   estado.estabilidade, codigoFinal}};
}

void TreinoController::_aplicar(Sessao& sessao, const Conclusao& conclusao) {
  _estados[conclusao.estado.conceitoId] = conclusao.estado;
  sessao.fechamento = conclusao.fechamento;
}

bool TreinoController::_aplicarDiagnosticos(const std::shared_ptr<Sessao>& sessao, const QString& texto,
                                            const std::vector<Diagnostico>& diagnosticos) {
  if (sessao != _sessao || _codigo->texto() != texto)
    return false;
  _ultimoAnalisado = texto;
  _codigo->setDiagnosticos(QList<Diagnostico>(diagnosticos.begin(), diagnosticos.end()));
  return true;
}

void TreinoController::_aoEditar() {
  if (_codigo->texto() == _ultimoAnalisado)
    return;
  _timerAnalise.start();
}

void TreinoController::_analisar() {
  const QString texto = _codigo->texto();
  _ultimoAnalisado = texto;
  if (!_sessao) {
    _codigo->setDiagnosticos({});
    return;
  }
  semEsperar(_analisarTexto(_sessao, texto));
}

QCoro::Task<> TreinoController::_analisarTexto(std::shared_ptr<Sessao> sessao, QString texto) {
  const QPointer<TreinoController> self(this);
  const QStringList usados(sessao->variacao.funcao);
  const auto diagnosticos = co_await _diagnosticos->analisar(texto, sessao->conceito.linguagem, usados,
                                                             sessao->variacao.restricoes);
  if (!self || sessao != _sessao || _codigo->texto() != texto)
    co_return;
  if (diagnosticos)
    _aplicarDiagnosticos(sessao, texto, *diagnosticos);
  Q_EMIT mudou();
}
