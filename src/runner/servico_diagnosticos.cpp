#include "runner/servico_diagnosticos.h"

#include "domain/valor.h"
#include "runner/aviso.h"
#include "runner/pasta_privada.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>

#include <utility>

const QString ServicoDiagnosticos::mensagemSemScript = QStringLiteral(
    "Verificação de erros indisponível: rode \"npm install\" em tools/diagnosticos (o scripts/setup.sh faz "
    "isso).");
const QString ServicoDiagnosticos::mensagemSemNode =
    QStringLiteral("Verificação de erros indisponível: Node.js não encontrado.");

// A request waiting for its reply line, and the server it was sent to.
struct ServicoDiagnosticos::Pendente {
  Aviso aviso;
  bool respondido = false;
  std::vector<Diagnostico> diagnosticos;
  QJsonObject resposta;
  QProcess* servidor = nullptr;
};

struct ServicoDiagnosticos::Envio {
  std::shared_ptr<Pendente> pendente;
  std::optional<QString> falha;
};

// A start in progress, shared by every request that arrives meanwhile.
struct ServicoDiagnosticos::Partida {
  Aviso aviso;
  QProcess* processo = nullptr;
  Prontidao resultado = Prontidao::perdido;
};

ServicoDiagnosticos::ServicoDiagnosticos(QObject* pai) : ServicoDiagnosticos(OpcoesDiagnosticos{}, pai) {}

ServicoDiagnosticos::ServicoDiagnosticos(OpcoesDiagnosticos opcoes, QObject* pai)
    : QObject(pai), _opcoes(std::move(opcoes)) {}

ServicoDiagnosticos::~ServicoDiagnosticos() {
  // Stop hearing from the servers, then release every waiter; resumed waiters see a finished
  // request or a lost start and do not come back to this object.
  for (QProcess* p : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
      p->kill();
      p->waitForFinished(2000);
    }
  }
  _processo = nullptr;
  if (const auto partida = std::exchange(_iniciando, nullptr)) {
    partida->resultado = Prontidao::perdido;
    partida->aviso.disparar();
  }
  for (auto& [id, pendente] : std::exchange(_pendentes, {}))
    pendente->aviso.disparar();
}

bool ServicoDiagnosticos::scriptUtilizavel(const QString& caminho) {
  const QFileInfo script(caminho);
  return script.isFile() &&
         QFileInfo(script.dir().filePath(QStringLiteral("node_modules/typescript"))).isDir();
}

std::optional<QString> ServicoDiagnosticos::localizarScript() {
  return localizarScript(QCoreApplication::applicationDirPath());
}

std::optional<QString> ServicoDiagnosticos::localizarScript(const QString& pastaDoPrograma) {
  const QString script = QDir(pastaDoPrograma).filePath(QStringLiteral("diagnosticos/server.cjs"));
  return scriptUtilizavel(script) ? std::optional(script) : std::nullopt;
}

QCoro::Task<std::optional<std::vector<Diagnostico>>>
ServicoDiagnosticos::analisar(QString texto, Linguagem linguagem, QStringList usados,
                              std::vector<RestricaoDoEnunciado> restricoes) {
  const QPointer<ServicoDiagnosticos> self(this);
  Verificacao v = co_await verificar(std::move(texto), linguagem, std::move(usados), std::move(restricoes));
  if (v.falha && self && self->_indisponivel)
    co_return std::nullopt;
  co_return std::move(v.diagnosticos);
}

QCoro::Task<Verificacao> ServicoDiagnosticos::verificar(QString texto, Linguagem linguagem,
                                                        QStringList usados,
                                                        std::vector<RestricaoDoEnunciado> restricoes) {
  Envio e = co_await _enviar([&](qint64 id) {
    std::vector<Valor> nomes;
    for (const QString& u : usados)
      nomes.emplace_back(u);
    Valor pedido = Valor::mapa({{"id", id},
                                {"lang", linguagem == Linguagem::ts ? "ts" : "js"},
                                {"texto", texto},
                                {"usados", Valor::lista(std::move(nomes))}});
    if (!restricoes.empty()) {
      std::vector<Valor> regras;
      for (const RestricaoDoEnunciado& r : restricoes)
        regras.push_back(Valor::mapa({{"proibido", r.proibido}, {"mensagem", r.mensagem}}));
      pedido.definir(QStringLiteral("restricoes"), Valor::lista(std::move(regras)));
    }
    return (json(pedido) + u'\n').toUtf8();
  });
  if (e.falha)
    co_return Verificacao{{}, e.falha};
  co_return Verificacao{std::move(e.pendente->diagnosticos), std::nullopt};
}

QCoro::Task<std::pair<std::optional<QJsonObject>, std::optional<QString>>>
ServicoDiagnosticos::pedir(QJsonObject campos) {
  Envio e = co_await _enviar([&](qint64 id) {
    campos.insert(QStringLiteral("id"), id);
    return QJsonDocument(campos).toJson(QJsonDocument::Compact) + '\n';
  });
  if (e.falha)
    co_return std::pair{std::nullopt, e.falha};
  co_return std::pair{std::optional<QJsonObject>(std::move(e.pendente->resposta)), std::nullopt};
}

QCoro::Task<ServicoDiagnosticos::Envio>
ServicoDiagnosticos::_enviar(std::function<QByteArray(qint64)> montar) {
  const QString parou = QStringLiteral("o verificador de tipos parou antes de responder");
  const Prontidao prontidao = co_await _garantir();
  if (prontidao == Prontidao::indisponivel)
    co_return Envio{nullptr, _indisponivel};
  // A lost start (service shut down or destroyed meanwhile) must not touch this object again.
  if (prontidao == Prontidao::perdido || !_processo)
    co_return Envio{nullptr, parou};

  const qint64 id = ++_proximoId;
  auto pendente = std::make_shared<Pendente>();
  pendente->servidor = _processo;
  _pendentes.emplace(id, pendente);
  _processo->write(montar(id));

  const QPointer<ServicoDiagnosticos> self(this);
  const auto prazo = _opcoes.prazo;
  if (co_await aguardar(pendente->aviso, prazo))
    co_return pendente->respondido ? Envio{pendente, std::nullopt} : Envio{nullptr, parou};
  // Timed out: a late reply finds no entry and is ignored. A server that does not answer in time
  // is stuck, or too slow to be of use: it goes as if it had crashed, and the next request starts
  // a new one.
  if (self) {
    self->_pendentes.erase(id);
    if (self->_processo && self->_processo == pendente->servidor) {
      self->_processo->kill();
      self->_processo = nullptr;
    }
  }
  const qint64 ms = prazo.count();
  co_return Envio{nullptr, QStringLiteral("a verificação passou de ") +
                               (ms % 1000 == 0 ? QStringLiteral("%1 s").arg(ms / 1000)
                                               : QStringLiteral("%1 ms").arg(ms))};
}

void ServicoDiagnosticos::preparar() {
  if (!_processo && !_iniciando && !_indisponivel)
    _iniciar();
}

void ServicoDiagnosticos::encerrar() {
  if (const auto partida = _iniciando) {
    partida->processo->kill();
    _concluirPartida(partida, Prontidao::perdido);
  }
  if (_processo) {
    // Its pending requests are released when its exit is noticed.
    _processo->kill();
    _processo = nullptr;
  }
}

QCoro::Task<ServicoDiagnosticos::Prontidao> ServicoDiagnosticos::_garantir() {
  if (_processo)
    co_return Prontidao::pronto;
  if (_indisponivel)
    co_return Prontidao::indisponivel;
  const std::shared_ptr<Partida> partida = _iniciando ? _iniciando : _iniciar();
  co_await aguardar(partida->aviso);
  co_return partida->resultado;
}

std::shared_ptr<ServicoDiagnosticos::Partida> ServicoDiagnosticos::_iniciar() {
  auto partida = std::make_shared<Partida>();
  std::optional<QString> script = _opcoes.script;
  if (!script)
    script = localizarScript();
  else if (!scriptUtilizavel(*script))
    script.reset();
  if (!script) {
    _indisponivel = mensagemSemScript;
    _concluirPartida(partida, Prontidao::indisponivel);
    return partida;
  }

  _script = *script;
  _retrato.reset();
  if (_opcoes.retratos)
    if (const CaminhoOuMotivo pasta = pastaPropria(*_opcoes.retratos); pasta.ok())
      _retrato = arquivoDoRetrato(_opcoes.programa, _script, pasta.caminho);
  _iniciando = partida;
  _lancar(partida, _retrato && QFileInfo(*_retrato).isFile());
  return partida;
}

void ServicoDiagnosticos::_lancar(const std::shared_ptr<Partida>& partida, bool deRetrato) {
  auto* processo = new QProcess(this);
  partida->processo = processo;
  _processoDeRetrato = deRetrato ? processo : nullptr;
  processo->setProgram(_opcoes.programa);
  // A young generation large enough for a few analyses: what a request leaves behind mostly dies
  // young instead of being copied and promoted (a warm reply 2 to 3 ms faster, for about 90 MB).
  QStringList argumentos{QStringLiteral("--max-semi-space-size=64")};
  argumentos += deRetrato ? QStringList{QStringLiteral("--snapshot-blob"), *_retrato} : QStringList{_script};
  processo->setArguments(argumentos);
  processo->setWorkingDirectory(QFileInfo(_script).absolutePath());
  processo->setStandardErrorFile(QProcess::nullDevice());
  const auto buffer = std::make_shared<QByteArray>();
  connect(processo, &QProcess::readyReadStandardOutput, this,
          [this, processo, buffer] { _aoLer(processo, buffer); });
  // A plain start may be written to at once; one from a snapshot is given when it says it is ready.
  if (!deRetrato)
    connect(processo, &QProcess::started, this,
            [this, partida] { _concluirPartida(partida, Prontidao::pronto); });
  connect(processo, &QProcess::errorOccurred, this, [this, processo, partida](QProcess::ProcessError erro) {
    if (erro != QProcess::FailedToStart)
      return;
    if (!partida->aviso.disparado()) {
      _indisponivel = mensagemSemNode;
      _concluirPartida(partida, Prontidao::indisponivel);
    }
    processo->deleteLater();
  });
  connect(processo, &QProcess::finished, this, [this, processo, partida, deRetrato] {
    if (deRetrato && _iniciando == partida && partida->processo == processo) {
      // A snapshot Node cannot start from (another build of Node, a damaged file): a plain start.
      QFile::remove(*_retrato);
      processo->deleteLater();
      _lancar(partida, false);
      return;
    }
    _aoTerminar(processo);
  });
  processo->start();
}

void ServicoDiagnosticos::_concluirPartida(const std::shared_ptr<Partida>& partida, Prontidao resultado) {
  if (partida->aviso.disparado()) {
    // Started after the start was given up (encerrar): nobody wants this server.
    if (resultado == Prontidao::pronto)
      partida->processo->kill();
    return;
  }
  if (_iniciando == partida)
    _iniciando.reset();
  if (resultado == Prontidao::pronto)
    _processo = partida->processo;
  partida->resultado = resultado;
  partida->aviso.disparar();
}

void ServicoDiagnosticos::_aoLer(QProcess* processo, std::shared_ptr<QByteArray> buffer) {
  // A completed reply resumes its waiter right here, and the waiter may shut the service down
  // or destroy it; the buffer is held here and reading stops as soon as this object is gone.
  const QPointer<ServicoDiagnosticos> self(this);
  *buffer += processo->readAllStandardOutput();
  while (self) {
    const qsizetype fim = buffer->indexOf('\n');
    if (fim < 0)
      break;
    const QByteArray linha = buffer->left(fim);
    buffer->remove(0, fim + 1);
    _aoReceber(processo, linha);
  }
}

void ServicoDiagnosticos::_aoReceber(QProcess* processo, const QByteArray& linha) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(linha, &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    return;
  const QJsonObject resposta = doc.object();
  if (resposta.value(QLatin1String("pronto")) == QJsonValue(true)) {
    if (const auto partida = _iniciando; partida && partida->processo == processo)
      _concluirPartida(partida, Prontidao::pronto);
    // A server that can be snapshotted, started plainly: the next ones start from its snapshot.
    if (resposta.value(QLatin1String("retrato")) == QJsonValue(true))
      _gravarRetrato();
    return;
  }
  const auto it = _pendentes.find(resposta.value(QLatin1String("id")).toInteger(-1));
  if (it == _pendentes.end())
    return;
  const std::shared_ptr<Pendente> pendente = it->second;
  _pendentes.erase(it);
  pendente->resposta = resposta;
  for (const QJsonValue& item : resposta.value(QLatin1String("diagnosticos")).toArray()) {
    const QJsonObject d = item.toObject();
    pendente->diagnosticos.push_back(
        Diagnostico{d.value(QLatin1String("inicio")).toInteger(), d.value(QLatin1String("fim")).toInteger(),
                    d.value(QLatin1String("linha")).toInteger(), d.value(QLatin1String("coluna")).toInteger(),
                    d.value(QLatin1String("mensagem")).toString(),
                    d.value(QLatin1String("severidade")).toString() == QLatin1String("erro"),
                    d.value(QLatin1String("codigo")).toInteger()});
  }
  pendente->respondido = true;
  pendente->aviso.disparar();
}

void ServicoDiagnosticos::_gravarRetrato() {
  if (!_retrato || _gravacao || QFileInfo::exists(*_retrato) || GravacaoRetrato::emCurso(*_retrato))
    return;
  _gravacao = new GravacaoRetrato(_opcoes.programa, _script, *_retrato, this);
  connect(_gravacao, &GravacaoRetrato::concluida, this, [this] {
    _gravacao->deleteLater();
    _gravacao = nullptr;
  });
}

void ServicoDiagnosticos::_aoTerminar(QProcess* processo) {
  if (processo == _processo)
    _processo = nullptr;
  // Only the requests sent to this server: a newer server's requests are still answered.
  std::vector<std::shared_ptr<Pendente>> perdidos;
  for (auto it = _pendentes.begin(); it != _pendentes.end();) {
    if (it->second->servidor == processo) {
      perdidos.push_back(it->second);
      it = _pendentes.erase(it);
    } else {
      ++it;
    }
  }
  processo->deleteLater();
  for (const auto& pendente : perdidos)
    pendente->aviso.disparar();
}
