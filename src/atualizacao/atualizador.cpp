#include "atualizacao/atualizador.h"

#include "atualizacao/armazenamento.h"
#include "atualizacao/release.h"
#include "atualizacao/resposta_http.h"
#include "atualizacao/verificacao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Caps on what the release service may send where the whole body is kept in memory.
constexpr qint64 limiteRelease = 2 * 1024 * 1024;
constexpr qint64 limiteDigesto = 64 * 1024;
constexpr qint64 limiteAssinatura = 16 * 1024;
// What is read of a body nobody needs before the connection is dropped.
constexpr qint64 limiteDescarte = 64 * 1024;

QString semConexao() {
  return QStringLiteral("Sem conexão com o GitHub.");
}

// A coroutine of the updater resumes after the updater died only when its network client took
// the reply with it; it must then leave without touching the object.
void conferirVivo(const QPointer<Atualizador>& vivo) {
  if (!vivo)
    throw FalhaAtualizacao(semConexao());
}

bool ehRedirecionamento(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

Atualizador::Atualizador(ConfiguracaoAtualizacao configuracao, QObject* parent)
    : QObject(parent), _configuracao(std::move(configuracao)), _rede(new QNetworkAccessManager(this)),
      _encerrar([](int codigo) { QCoreApplication::exit(codigo); }) {}

void Atualizador::definirEncerramento(std::function<void(int)> encerrar) {
  _encerrar = std::move(encerrar);
}

QByteArray Atualizador::_agente() const {
  return "Lumora/" + _configuracao.versaoAtual.toUtf8();
}

Atualizador::Cabecalhos Atualizador::_cabecalhos() const {
  Cabecalhos c{{"Accept", "application/vnd.github+json"},
               {"X-GitHub-Api-Version", "2022-11-28"},
               {"User-Agent", _agente()}};
  if (_configuracao.tokenAtualizacao)
    c.append({"Authorization", "Bearer " + _configuracao.tokenAtualizacao->toUtf8()});
  return c;
}

QUrl Atualizador::_enderecoApi(const QString& caminho) const {
  return QUrl(_configuracao.enderecoApi + QStringLiteral("/repos/") + _configuracao.repositorio + caminho);
}

QCoro::Task<RespostaHttp> Atualizador::_get(QUrl endereco, Cabecalhos cabecalhos, Limite limite) {
  QPointer<Atualizador> vivo(this);
  QNetworkRequest pedido(endereco);
  pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [nome, valor] : cabecalhos)
    pedido.setRawHeader(nome, valor);
  if (limite == Limite::entreDados)
    pedido.setTransferTimeout(static_cast<int>(_configuracao.limiteResposta.count()));
  QNetworkReply* r = _rede->get(pedido);
  RespostaHttp resposta(r);

  const auto abortar = [r] {
    if (!r->isFinished())
      r->abort();
  };
  // The connection limit runs until the request has gone out over an established connection.
  auto* conexao = new QTimer(r);
  conexao->setSingleShot(true);
  connect(conexao, &QTimer::timeout, r, abortar);
  connect(r, &QNetworkReply::requestSent, conexao, &QTimer::stop);
  conexao->start(_configuracao.limiteConexao);
  if (limite == Limite::respostaInteira)
    QTimer::singleShot(_configuracao.limiteResposta, r, abortar);

  co_await resposta.esperarCabecalho();
  conferirVivo(vivo);
  if (resposta.status() == 0)
    throw FalhaAtualizacao(semConexao());
  co_return resposta;
}

QCoro::Task<std::optional<Atualizacao>> Atualizador::verificar() {
  if (_configuracao.repositorio.isEmpty())
    throw FalhaAtualizacao(
        QStringLiteral("A verificação de atualizações não está configurada nesta instalação."));
  _conferirEndereco();
  QPointer<Atualizador> vivo(this);
  RespostaHttp resposta =
      co_await _get(_enderecoApi(QStringLiteral("/releases/latest")), _cabecalhos(), Limite::respostaInteira);
  conferirVivo(vivo);
  const std::optional<QByteArray> corpo = co_await resposta.lerCorpo(limiteRelease);
  conferirVivo(vivo);
  if (!corpo)
    throw FalhaAtualizacao(QStringLiteral("A resposta do GitHub passou de %1 MB e foi recusada.")
                               .arg(limiteRelease / (1024 * 1024)));
  if (resposta.falhaDeTransporte())
    throw FalhaAtualizacao(semConexao());

  const int status = resposta.status();
  if (status == 200)
    co_return lerRelease(*corpo, _configuracao.versaoAtual, _configuracao.repositorio);
  if (status == 404)
    co_return std::nullopt;
  if (status == 401 || status == 403)
    throw FalhaAtualizacao(
        QStringLiteral("O GitHub recusou a consulta (HTTP %1). O token de atualização pode ter "
                       "expirado.")
            .arg(status));
  throw FalhaAtualizacao(QStringLiteral("O GitHub respondeu HTTP %1.").arg(status));
}

QCoro::AsyncGenerator<QByteArray> Atualizador::_baixarAsset(qint64 id) {
  QPointer<Atualizador> vivo(this);
  Cabecalhos cabecalhos = _cabecalhos();
  cabecalhos[0].second = "application/octet-stream";
  RespostaHttp resposta = co_await _get(_enderecoApi(QStringLiteral("/releases/assets/%1").arg(id)),
                                        std::move(cabecalhos), Limite::entreDados);
  conferirVivo(vivo);
  if (ehRedirecionamento(resposta.status())) {
    const QByteArray local = resposta.cabecalho("Location");
    // Read away, so that the connection ends cleanly.
    co_await resposta.lerCorpo(limiteDescarte);
    conferirVivo(vivo);
    const QUrl origem = resposta.endereco();
    const QUrl destino = origem.resolved(QUrl::fromEncoded(local, QUrl::StrictMode));
    // Only an HTTP address may come from outside: any other scheme would read local files.
    const bool http = destino.scheme() == QLatin1String("https") || destino.scheme() == QLatin1String("http");
    if (local.isEmpty() || !destino.isValid() || !http || destino.host().isEmpty())
      throw FalhaAtualizacao(QStringLiteral("O GitHub não informou de onde baixar."));
    // Over plain HTTP anyone on the way could swap the installer and its digest together.
    if (origem.scheme() == QLatin1String("https") && destino.scheme() != QLatin1String("https"))
      throw FalhaAtualizacao(QStringLiteral("O GitHub mandou baixar de um endereço sem criptografia (http). "
                                            "Download recusado."));
    // The redirected address is another host: it gets the user agent and nothing else.
    Cabecalhos soAgente{{QByteArrayLiteral("User-Agent"), _agente()}};
    resposta = co_await _get(destino, std::move(soAgente), Limite::entreDados);
    conferirVivo(vivo);
  }
  if (resposta.status() != 200) {
    // Read away, so that the connection ends cleanly.
    co_await resposta.lerCorpo(limiteDescarte);
    conferirVivo(vivo);
    throw FalhaAtualizacao(QStringLiteral("Download falhou (HTTP %1).").arg(resposta.status()));
  }
  for (;;) {
    QByteArray pedaco = co_await resposta.proximoPedaco();
    conferirVivo(vivo);
    // A body that breaks off just ends here; the size and digest checks judge what arrived.
    if (pedaco.isEmpty())
      break;
    co_yield pedaco;
  }
}

QCoro::Task<> Atualizador::_receber(qint64 id, std::function<void(const QByteArray&)> aoReceber) {
  QPointer<Atualizador> vivo(this);
  auto fluxo = _baixarAsset(id);
  for (auto it = co_await fluxo.begin(); it != fluxo.end(); co_await ++it) {
    conferirVivo(vivo);
    aoReceber(*it);
  }
}

QCoro::Task<QByteArray> Atualizador::_receberPequeno(qint64 id, qint64 limite, QString excesso) {
  QByteArray conteudo;
  co_await _receber(id, [&](const QByteArray& pedaco) {
    if (conteudo.size() + pedaco.size() > limite)
      throw FalhaAtualizacao(excesso);
    conteudo += pedaco;
  });
  co_return conteudo;
}

void Atualizador::_conferirEndereco() const {
  if (!_configuracao.enderecoSeguro())
    throw FalhaAtualizacao(QStringLiteral("O endereço de atualizações precisa usar https; %1 foi recusado.")
                               .arg(_configuracao.enderecoApi));
}

QCoro::Task<QString> Atualizador::baixar(Atualizacao release, std::function<void(double)> aoProgredir) {
  QPointer<Atualizador> vivo(this);
  _conferirEndereco();
  if (release.tamanho < 1)
    throw tamanhoInvalido(release.tamanho);
  const ChavePublica chave = chaveDasVersoes(_configuracao.chavePublica);
  if (!release.idAssinatura)
    throw FalhaAtualizacao(
        QStringLiteral("Esta versão não publica a assinatura do instalador (.minisig), então o download não "
                       "pode ser conferido. Atualização cancelada."));
  if (!release.idSha256)
    throw FalhaAtualizacao(
        QStringLiteral("Esta versão não publica o SHA-256 do instalador, então o download não "
                       "pode ser conferido. Atualização cancelada."));

  // The signature first: it is small, and a wrong key or version is refused before the installer
  // is fetched.
  const QByteArray textoAssinatura = co_await _receberPequeno(
      *release.idAssinatura, limiteAssinatura,
      QStringLiteral("O arquivo de assinatura da release passou de %1 KB e foi recusado.")
          .arg(limiteAssinatura / 1024));
  conferirVivo(vivo);
  const Assinatura assinatura =
      conferirAssinatura(textoAssinatura, chave, release.versao, _configuracao.versaoAtual);

  const QString privada = prepararPastaDeDownloads();
  conferirEspaco(privada, release.tamanho + folga, QStringLiteral("baixar"));
  // Removed with whatever it holds on every way out but a verified installer: a failed, refused or
  // abandoned download leaves nothing behind.
  QTemporaryDir pasta(QDir(privada).filePath(QStringLiteral("lumora_atualizacao_XXXXXX")));
  if (!pasta.isValid())
    throw FalhaAtualizacao(
        QStringLiteral("Não foi possível criar a pasta do download: %1").arg(pasta.errorString()));
  // The name comes from the release service: only its plain file name is used, inside the new folder.
  const QString caminho = QDir(pasta.path()).filePath(nomeArquivoSeguro(release.nomeArquivo));
  QFile arquivo(caminho);
  const auto falhaGravar = [&arquivo] {
    return FalhaAtualizacao(
        QStringLiteral("Não foi possível gravar o instalador: %1").arg(arquivo.errorString()));
  };
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    throw falhaGravar();

  QCryptographicHash digesto(QCryptographicHash::Sha256);
  qint64 recebidos = 0;
  std::exception_ptr falha;
  try {
    co_await _receber(release.idArquivo, [&](const QByteArray& pedaco) {
      if (recebidos + pedaco.size() > release.tamanho)
        throw FalhaAtualizacao(
            QStringLiteral("O download passou do tamanho anunciado pela release (%1 bytes). Atualização "
                           "cancelada.")
                .arg(release.tamanho));
      if (arquivo.write(pedaco) != pedaco.size())
        throw falhaGravar();
      digesto.addData(pedaco);
      recebidos += pedaco.size();
      aoProgredir(static_cast<double>(recebidos) / static_cast<double>(release.tamanho));
    });
  } catch (...) {
    falha = std::current_exception();
  }
  conferirVivo(vivo);
  const bool fechou = arquivo.flush();
  arquivo.close();
  const QString obtido = QString::fromLatin1(digesto.result().toHex());
  if (falha)
    std::rethrow_exception(falha);
  if (!fechou)
    throw falhaGravar();

  if (recebidos != release.tamanho)
    throw FalhaAtualizacao(
        QStringLiteral("Download incompleto (%1 de %2 bytes).").arg(recebidos).arg(release.tamanho));

  const QByteArray publicado =
      co_await _receberPequeno(*release.idSha256, limiteDigesto,
                               QStringLiteral("O arquivo SHA-256 da release passou de %1 KB e foi recusado.")
                                   .arg(limiteDigesto / 1024));
  conferirVivo(vivo);
  if (lerDigesto(publicado) != obtido)
    throw FalhaAtualizacao(
        QStringLiteral("O instalador baixado não confere com o SHA-256 da release. Atualização cancelada."));
  if (!assinatura.arquivoConfere(caminho, chave))
    throw FalhaAtualizacao(
        QStringLiteral(
            "O instalador baixado não confere com a assinatura da versão %1. Atualização cancelada.")
            .arg(release.versao));
  pasta.setAutoRemove(false);
  co_return caminho;
}

void Atualizador::instalar(const QString& arquivo) {
  if (!QFileInfo::exists(arquivo))
    throw FalhaAtualizacao(
        QStringLiteral("O instalador baixado não está mais em %1. Baixe a atualização de novo.")
            .arg(arquivo));
  if (const auto kb = tamanhoInstalado(arquivo))
    conferirEspaco(pastaDaInstalacao(), *kb * 1024 + folga, QStringLiteral("instalar"));
  // Through the shell, so that the file needs no execute permission and runs from a folder on a
  // file system mounted without it.
  QProcess processo;
  processo.setProgram(QStringLiteral("/bin/sh"));
  processo.setArguments({arquivo, QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                         QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS")});
  processo.setWorkingDirectory(QFileInfo(arquivo).absolutePath());
  // The installer waits for this process to end, and opens Lumora again once it has installed.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("LUMORA_PID"), QString::number(QCoreApplication::applicationPid()));
  processo.setProcessEnvironment(ambiente);
  // It outlives this program, so it must not hold its streams; a silent install keeps its own log.
  processo.setStandardInputFile(QProcess::nullDevice());
  processo.setStandardOutputFile(QProcess::nullDevice());
  processo.setStandardErrorFile(QProcess::nullDevice());
  if (!processo.startDetached())
    throw FalhaAtualizacao(
        QStringLiteral("Não foi possível iniciar o instalador: %1.").arg(processo.errorString()));
  _encerrar(0);
}
