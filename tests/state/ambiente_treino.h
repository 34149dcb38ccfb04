#pragma once

#include "audio/saida_falsa.h"
#include "audio/sintese.h"
#include "audio/sons.h"
#include "data/banco.h"
#include "data/conexao_direta.h"
#include "editor/codigo_controller.h"
#include "runner/servico_diagnosticos.h"
#include "state/treino_controller.h"

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

// A controller on real parts for tests: a database file in a temporary folder, a clock the test
// moves, a recording sound output, the project's Node.js and diagnostics server, and a catalogue
// of the test's own concepts.
class AmbienteTreino {
public:
  // 2024-03-01 12:00 UTC.
  static constexpr qint64 inicioDoRelogio = 1'709'294'400'000;

  QTemporaryDir pasta;
  std::shared_ptr<qint64> relogio = std::make_shared<qint64>(inicioDoRelogio);
  SaidaFalsa* saida = nullptr;
  std::unique_ptr<TreinoController> c;
  std::unique_ptr<QSignalSpy> mudancas;

  QString arquivo() const { return pasta.filePath(QStringLiteral("lumora.db")); }

  // The project's diagnostics server, the same counting its starts in iniciosDoServidor(), or a
  // script that is not there (the service is then unavailable, as on a machine without it, and no
  // server is started).
  enum class Diagnosticos { reais, contados, ausentes };

  std::shared_ptr<OpcoesDiagnosticos> opcoesDiagnosticos(Diagnosticos qual) const {
    auto opcoes = std::make_shared<OpcoesDiagnosticos>();
    opcoes->script = qual != Diagnosticos::ausentes ? qEnvironmentVariable("LUMORA_FONTE") +
                                                          QStringLiteral("/tools/diagnosticos/server.cjs")
                                                    : pasta.filePath(QStringLiteral("sem-servidor.cjs"));
    if (qual == Diagnosticos::contados) {
      opcoes->programa = pasta.filePath(QStringLiteral("node-contado"));
      QFile programa(opcoes->programa);
      if (programa.open(QIODevice::WriteOnly)) {
        programa.write("#!/bin/sh\necho \"$$\" >> \"" + pasta.filePath(QStringLiteral("inicios")).toUtf8() +
                       "\"\nexec node \"$@\"\n");
        programa.setPermissions(programa.permissions() | QFile::ExeOwner);
      }
    }
    // A cold start of the TypeScript service on a busy machine may take long.
    opcoes->prazo = std::chrono::seconds(60);
    // Plain starts only: a snapshot's build would be one more start of the counted program.
    opcoes->retratos.reset();
    return opcoes;
  }

  // A new controller over the file (the previous one, if any, is destroyed first).
  TreinoController& criar(std::vector<Conceito> catalogo, Diagnosticos diagnosticos = Diagnosticos::ausentes,
                          std::optional<QString> arquivoBanco = std::nullopt, std::uint64_t semente = 7) {
    mudancas.reset();
    c.reset();
    auto saidaNova = std::make_unique<SaidaFalsa>();
    saidaNova->instantanea = true;
    saida = saidaNova.get();
    TreinoController::Dependencias d;
    d.arquivoBanco = arquivoBanco.value_or(arquivo());
    d.relogio = [r = relogio] { return *r; };
    d.saidaSom = std::move(saidaNova);
    d.diagnosticos = opcoesDiagnosticos(diagnosticos);
    d.sementeDasSessoes = semente;
    d.catalogo = std::move(catalogo);
    c = std::make_unique<TreinoController>(std::move(d));
    mudancas = std::make_unique<QSignalSpy>(c.get(), &TreinoController::mudou);
    return *c;
  }

  // How many diagnostics servers were started (with Diagnosticos::contados).
  int iniciosDoServidor() const {
    QFile f(pasta.filePath(QStringLiteral("inicios")));
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
  }

  // Waits for a task of the controller; the error text it ended with, if any.
  static std::optional<QString> esperar(QCoro::Task<> tarefa) {
    return QCoro::waitFor(capturar(std::move(tarefa)));
  }

  std::optional<QString> iniciar() { return esperar(c->iniciar()); }

  // The boot screen's part: aguardando → iniciando → ativa, at the current clock.
  void ativar() {
    c->iniciarAtividade();
    c->concluirBoot(c->sessao());
  }

  // Puts the text in the editor and waits until the live analysis has answered for it, so that
  // no analysis is pending when the test goes on.
  void digitar(const QString& texto) {
    const qsizetype antes = mudancas->count();
    c->codigo().setTexto(texto);
    esperarNotificacao(antes);
  }

  // Waits for a notification after the first `antes` (the live analysis' answer, typically).
  void esperarNotificacao(qsizetype antes) {
    QVERIFY(QTest::qWaitFor([&] { return mudancas->count() > antes; }, 90000));
  }

  // Restarts the sound output: nothing is sounding and no buffer is recorded.
  void limparSom() {
    if (c->somLigado()) {
      c->sons().setLigado(false);
      c->sons().setLigado(true);
    }
    saida->envios.clear();
  }

  // The effect that started since limparSom: "nenhum" when the output was never opened.
  QString somTocado() {
    // The effect opens the device and starts in its first buffer, at the end of the event loop's turn;
    // that turn fills as many buffers as the device has free.
    if (!QTest::qWaitFor([&] { return !saida->envios.empty(); }, 200))
      return QStringLiteral("nenhum");
    constexpr size_t comparados = 2 * Sons::amostrasPorBloco;
    std::vector<std::uint8_t> fluxo;
    for (const SaidaFalsa::Envio& envio : saida->envios)
      fluxo.insert(fluxo.end(), envio.amostras.begin(), envio.amostras.end());
    for (const Som s : todosOsSons) {
      const std::vector<std::uint8_t> amostras = sintetizar(notas(s));
      const size_t n = std::min(amostras.size(), comparados);
      if (fluxo.size() >= n && std::equal(amostras.begin(), amostras.begin() + n, fluxo.begin()))
        return nome(s);
    }
    return QStringLiteral("irreconhecível");
  }

  // Stores states and configuration values before the controller opens the file.
  void preparar(const std::vector<EstadoMemoria>& estados,
                const std::vector<std::pair<QString, QString>>& config = {}) {
    Banco banco;
    banco.abrir(arquivo());
    for (const EstadoMemoria& e : estados)
      banco.salvarEstado(e);
    for (const auto& [chave, valor] : config)
      banco.salvarConfig(chave, valor);
  }

private:
  static QCoro::Task<std::optional<QString>> capturar(QCoro::Task<> tarefa) {
    try {
      co_await tarefa;
    } catch (const std::exception& e) {
      co_return QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
  }
};

// A concept of the test catalogue whose variant the test writes out.
inline Conceito conceito(const QString& id, Nivel nivel, Linguagem linguagem, QStringList prerequisitos,
                         std::function<Variacao(Aleatorio&)> gerar) {
  return Conceito{
      id, id, QStringLiteral("teste"), nivel, linguagem, std::move(prerequisitos), std::move(gerar)};
}

inline Teste teste(const QString& chamada, Valor esperado) {
  return Teste{chamada, std::move(esperado), false, std::nullopt, false};
}

// One line per terminal line: the kind's initial and the text.
inline QString descrever(const std::vector<LinhaTerminal>& linhas) {
  static const char iniciais[] = {'c', 's', 'e', 'v'};
  QStringList partes;
  for (const LinhaTerminal& l : linhas)
    partes << QChar(iniciais[static_cast<int>(l.tipo)]) + QStringLiteral(" ") + l.texto;
  return partes.join(u'\n');
}

// "ok", "pendente" or "falha: received", one per test.
inline QString descrever(const std::vector<TesteNaTela>& testes) {
  QStringList partes;
  for (const TesteNaTela& t : testes)
    partes << (t.estado == EstadoTeste::ok         ? QStringLiteral("ok")
               : t.estado == EstadoTeste::pendente ? QStringLiteral("pendente")
                                                   : QStringLiteral("falha: ") + t.recebido.value_or("?"));
  return partes.join(QStringLiteral(" | "));
}
