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

QCoro::Task<> TreinoController::rodar() {
  if (!ativa(_sessao) || _ocupado)
    co_return;
  const std::shared_ptr<Sessao> sessao = _sessao;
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
  _terminal = linhasDaExecucao(sessao->nomeArquivo(), resultado);
  _ocupado = false;
  Q_EMIT mudou();
}

QCoro::Task<> TreinoController::validar() {
  if (!ativa(_sessao) || _sessao->fechamento || _ocupado)
    co_return;
  const QPointer<TreinoController> self(this);
  _ocupado = true;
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
  // A store (or temporary file) error: the flag is released and what changed is shown before the
  // error goes on to the caller.
  if (self) {
    _ocupado = false;
    Q_EMIT mudou();
  }
  std::rethrow_exception(falha);
}

QCoro::Task<> TreinoController::_validar(std::shared_ptr<Sessao> sessao, QString texto) {
  const QPointer<TreinoController> self(this);
  const Linguagem linguagem = sessao->conceito.linguagem;
  if (linguagem == Linguagem::ts) {
    const bool bloqueado = co_await _bloqueadoPorTipos(sessao, texto);
    if (!self)
      co_return;
    if (bloqueado) {
      if (!sessao->fechamento)
        _sons->tocar(Som::erro);
      _ocupado = false;
      Q_EMIT mudou();
      co_return;
    }
  }

  ResultadoExecucao execucao = co_await executarTestes(*_runner, linguagem, sessao->variacao, texto);
  if (!self)
    co_return;
  const Validacao v = validacaoDaExecucao(sessao->variacao, linguagem, std::move(execucao));
  // The solution may have been loaded meanwhile: a closed session keeps the tests and grade it has.
  const bool aberta = !sessao->fechamento;
  if (aberta)
    sessao->testes = v.avaliacao.testes;
  _terminal = v.terminal;
  _banco->registrarTentativa(tentativa(*sessao, texto, v.avaliacao.passaram));
  _ocupado = false;
  if (!aberta) {
    Q_EMIT mudou();
  } else if (v.avaliacao.todosPassaram()) {
    _concluir(*sessao, texto);
    _sons->tocar(sessao->fechamento && sessao->fechamento->pontuacao.rating == 4 ? Som::perfeito
                                                                                 : Som::acerto);
  } else {
    ++sessao->falhas;
    _sons->tocar(Som::erro);
    Q_EMIT mudou();
  }
}

QCoro::Task<bool> TreinoController::_bloqueadoPorTipos(std::shared_ptr<Sessao> sessao, QString texto) {
  const QPointer<TreinoController> self(this);
  const QStringList usados(sessao->variacao.funcao);
  const auto diagnosticos = co_await _diagnosticos->analisar(texto, Linguagem::ts, usados);
  if (!self || !diagnosticos)
    co_return false;
  _aplicarDiagnosticos(sessao, texto, *diagnosticos);
  std::vector<Diagnostico> erros = errosDeTipo(*diagnosticos);
  if (erros.empty())
    co_return false;
  const Validacao v = validacaoBloqueada(sessao->variacao, std::move(erros), texto);
  if (!sessao->fechamento)
    sessao->testes = v.avaliacao.testes;
  _terminal = v.terminal;
  _banco->registrarTentativa(tentativa(*sessao, texto, 0));
  if (!sessao->fechamento)
    ++sessao->falhas;
  co_return true;
}

void TreinoController::pedirDica() {
  if (!ativa(_sessao) || _sessao->fechamento)
    return;
  _sessao->usouDica = true;
  _sons->tocar(Som::dica);
  Q_EMIT mudou();
}

QCoro::Task<> TreinoController::verSolucao() {
  if (!ativa(_sessao) || _sessao->fechamento)
    co_return;
  const std::shared_ptr<Sessao> sessao = _sessao;
  sessao->viuSolucao = true;
  _sons->tocar(Som::solucao);
  _codigo->setTexto(sessao->variacao.solucao);
  for (TesteNaTela& t : sessao->testes) {
    t.estado = EstadoTeste::pendente;
    t.recebido.reset();
  }
  _terminal = {LinhaTerminal{QStringLiteral("solução carregada no editor"), TipoLinha::comando}};
  try {
    _concluir(*sessao, sessao->variacao.solucao);
  } catch (...) {
    Q_EMIT mudou();
    throw;
  }
}

void TreinoController::_concluir(Sessao& sessao, const QString& codigoFinal) {
  if (sessao.fechamento || !sessao.inicio)
    return;
  // A clock set back during the exercise counts as no time at all.
  const qint64 segundos = std::max<qint64>(0, (_agoraReal() - *sessao.inicio) / 1000);
  const Pontuacao pontuacao = pontuar(sessao.falhas, segundos, sessao.usouDica, sessao.viuSolucao);
  EstadoMemoria estado = _estado(sessao.conceito.id);
  estado.conceitoId = sessao.conceito.id;
  const Faixa antes = faixa(estado);
  agendar(estado, pontuacao.rating, agora());
  estado.ultimaNota = pontuacao.nota;
  // Memory follows the stored state; once it is stored the session is closed, so that a failed
  // review row cannot lead to the same exercise being scheduled twice.
  _banco->salvarEstado(estado);
  _estados[estado.conceitoId] = estado;
  sessao.fechamento =
      Fechamento{pontuacao,           segundos,          antes, faixa(estado), estado.proximaRevisao,
                 estado.estabilidade, estado.dificuldade};
  _banco->registrarRevisao(RegistroRevisao{sessao.conceito.id, sessao.semente, sessao.falhas, segundos,
                                           sessao.usouDica, sessao.viuSolucao, pontuacao.nota,
                                           pontuacao.rating, estado.estabilidade, codigoFinal});
  Q_EMIT mudou();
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
  const auto diagnosticos = co_await _diagnosticos->analisar(texto, sessao->conceito.linguagem, usados);
  if (!self || sessao != _sessao || _codigo->texto() != texto)
    co_return;
  if (diagnosticos)
    _aplicarDiagnosticos(sessao, texto, *diagnosticos);
  Q_EMIT mudou();
}
