/*
 * Runs the update as a state machine on top of the coroutines of Atualizador. verificar() and
 * baixar() clear the error, set the busy stage and emit, then await the worker, record the outcome
 * and emit again. Exceptions of the worker end here as text in _erro. The release found by
 * verificar() is what baixar() needs, and the file from baixar() is what instalar() needs.
 */
#include "atualizacao/estado_atualizacao.h"

#include "atualizacao/atualizador.h"

#include <QPointer>

namespace {

QString textoDaFalha(const std::exception_ptr& falha) {
  try {
    std::rethrow_exception(falha);
  } catch (const FalhaAtualizacao& e) {
    return e.texto();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Falha inesperada na atualização.");
  }
}

} // namespace

EstadoAtualizacao::EstadoAtualizacao(ConfiguracaoAtualizacao configuracao, QObject* parent)
    : QObject(parent), _atualizador(new Atualizador(std::move(configuracao), this)) {
  // The task starts at once and is not awaited; its first mudou() is emitted inside this
  // constructor, before anyone can connect.
  if (!_atualizador->configuracao().repositorio.isEmpty())
    verificar(true);
}

const QString& EstadoAtualizacao::versaoAtual() const {
  return _atualizador->configuracao().versaoAtual;
}

FormaDeAtualizar EstadoAtualizacao::forma() const {
  return _atualizador->configuracao().forma;
}

QCoro::Task<> EstadoAtualizacao::verificar(bool silencioso) {
  // This object may be deleted while the wait is suspended, so no member may be touched after it
  // until the guard is checked. The exception is held back for the same reason.
  QPointer<EstadoAtualizacao> vivo(this);
  _erro.reset();
  _etapa = EtapaAtualizacao::verificando;
  Q_EMIT mudou();
  std::optional<Atualizacao> achada;
  std::exception_ptr falha;
  try {
    achada = co_await _atualizador->verificar();
  } catch (...) {
    falha = std::current_exception();
  }
  if (!vivo)
    co_return;
  if (falha) {
    _erro = textoDaFalha(falha);
    // A failed check leaves the release found earlier in place.
    _etapa = silencioso || !_atualizacao ? EtapaAtualizacao::parado : EtapaAtualizacao::erro;
  } else {
    _atualizacao = std::move(achada);
    _etapa = _atualizacao ? EtapaAtualizacao::disponivel : EtapaAtualizacao::emDia;
  }
  Q_EMIT mudou();
}

QCoro::Task<> EstadoAtualizacao::baixar() {
  if (!_atualizacao)
    co_return;
  QPointer<EstadoAtualizacao> vivo(this);
  _progresso = 0.0;
  _erro.reset();
  _etapa = EtapaAtualizacao::baixando;
  Q_EMIT mudou();
  std::optional<QString> arquivo;
  std::exception_ptr falha;
  try {
    // The worker takes the release by value, so a check that ends meanwhile cannot change the one
    // being downloaded.
    arquivo = co_await _atualizador->baixar(*_atualizacao, [this](double p) {
      _progresso = p;
      Q_EMIT mudou();
    });
  } catch (...) {
    falha = std::current_exception();
  }
  if (!vivo)
    co_return;
  if (falha) {
    _erro = textoDaFalha(falha);
    _etapa = EtapaAtualizacao::erro;
  } else {
    _arquivo = std::move(arquivo);
    _etapa = EtapaAtualizacao::pronto;
  }
  Q_EMIT mudou();
}

void EstadoAtualizacao::instalar() {
  // _arquivo outlives the stage: after a new verificar() it still holds the old path, and the
  // stage test is what stops it being started.
  if (_etapa != EtapaAtualizacao::pronto || !_arquivo)
    return;
  try {
    _atualizador->instalar(*_arquivo);
  } catch (const FalhaAtualizacao& e) {
    _erro = e.texto();
    _etapa = EtapaAtualizacao::erro;
    Q_EMIT mudou();
  }
}
