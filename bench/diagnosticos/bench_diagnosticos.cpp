// bench-diagnosticos ANTES: the live diagnostics' figures, today's server (the script ANTES, beside
// a node_modules with TypeScript) against this tree's, in one run. medir.sh hands it today's.
//   1. First reply after the service starts, for the 60-line TypeScript exercise: this server with
//      its caches warm (Node's compile cache and the server's snapshot, as every start after the
//      user's first finds them) and cold (the first), against today's as the program leaves it (its
//      cache is never written: the program ends the server with a kill) and, for reference, today's
//      with a cache written.
//   2. Warm reply for the same exercise, edited between requests: the median of requests sent to
//      both servers in turn, in blocks, after a pause as long as a learner's reading of the
//      exercise and a first batch of requests not counted.
//   3. Through the training controller and the real server, with a window whose first frame starts
//      the service: from the exercise becoming active (the boot screen's run over) to its first
//      diagnostics applied to the editor. Today: no start ahead of time (the first analysis starts
//      the server), and today's server.
#include "audio/saida_som.h"
#include "comum/exercicio_ts.h"
#include "comum/medidas.h"
#include "editor/codigo_controller.h"
#include "runner/servico_diagnosticos.h"
#include "state/treino_controller.h"
#include "ui/boot/roteiro_boot.h"

#include <QApplication>
#include <QCoroTask>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr int rodadas = 5;
constexpr int pedidosDeAquecimento = 40;
constexpr int pedidosQuentes = 60;
constexpr int blocosQuentes = 4;
// What a learner spends reading a new exercise before the first edit, at the least.
constexpr int leituraMs = 5000;
constexpr auto prazo = 120s;

// Environment variables set while it lives (those of the server started meanwhile).
class ComAmbiente {
public:
  explicit ComAmbiente(std::map<QByteArray, QByteArray> valores) {
    for (const auto& [nome, valor] : valores) {
      _antes.emplace(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
      qputenv(nome, valor);
    }
  }
  ~ComAmbiente() {
    for (const auto& [nome, valor] : _antes)
      valor ? qputenv(nome, *valor) : qunsetenv(nome);
  }
  ComAmbiente(const ComAmbiente&) = delete;
  ComAmbiente& operator=(const ComAmbiente&) = delete;

private:
  std::map<QByteArray, std::optional<QByteArray>> _antes;
};

// How a server is started: its script, the folders its compile cache goes to (today's keeps it
// in TMPDIR, this tree's in XDG_CACHE_HOME) and the folder of its snapshot (this tree's only).
struct Partida {
  QString script;
  std::map<QByteArray, QByteArray> ambiente;
  std::optional<QString> retratos;
};

OpcoesDiagnosticos opcoes(const Partida& p) {
  return OpcoesDiagnosticos{QStringLiteral("node"), p.script, prazo, p.retratos};
}

bool semErros(const std::optional<std::vector<Diagnostico>>& r) {
  return r && std::none_of(r->begin(), r->end(), [](const Diagnostico& d) { return d.erro; });
}

// Service start to the first reply.
std::optional<double> primeiraResposta(const Partida& p) {
  ServicoDiagnosticos s(opcoes(p));
  bool ok = false;
  const double t = cronometrar([&] {
    {
      const ComAmbiente ambiente(p.ambiente);
      s.preparar();
    }
    ok = semErros(QCoro::waitFor(s.analisar(exercicio(0), Linguagem::ts, {})));
  });
  return ok ? std::optional(t) : std::nullopt;
}

// A server started once and ended by closing its input, as Node writes its cache at a normal exit;
// then, with a snapshot folder, a service left running until its snapshot is made.
bool aquecerCache(const Partida& p) {
  const ComAmbiente ambiente(p.ambiente);
  QProcess node;
  node.setWorkingDirectory(QFileInfo(p.script).absolutePath());
  node.start(QStringLiteral("node"), {p.script});
  node.waitForStarted();
  node.closeWriteChannel();
  node.waitForFinished(120000);
  if (!p.retratos)
    return true;
  ServicoDiagnosticos s(opcoes(p));
  if (!semErros(QCoro::waitFor(s.analisar(exercicio(0), Linguagem::ts, {}))))
    return false;
  const auto arquivo = arquivoDoRetrato(QStringLiteral("node"), p.script, *p.retratos);
  return arquivo && QTest::qWaitFor([&] { return QFileInfo::exists(*arquivo); }, 120000);
}

QString linha(const QString& rotulo, const std::vector<double>& v) {
  return rotulo + QStringLiteral(": mediana ") + ms(mediana(v));
}

bool primeirasRespostas(const QString& antes, const QString& depois) {
  QTemporaryDir cacheHoje, cacheDepois;
  const Partida hojeQuente{antes, {{"TMPDIR", cacheHoje.path().toLocal8Bit()}}, std::nullopt};
  const Partida depoisQuente{depois,
                             {{"XDG_CACHE_HOME", cacheDepois.path().toLocal8Bit()}},
                             cacheDepois.filePath(QStringLiteral("retratos"))};
  if (!aquecerCache(hojeQuente) || !aquecerCache(depoisQuente)) {
    saida() << "diagnósticos: o retrato do servidor não foi gravado" << Qt::endl;
    return false;
  }

  std::map<QString, std::vector<double>> tempos;
  for (int i = 0; i < rodadas; ++i) {
    QTemporaryDir frio;
    const std::pair<QString, Partida> casos[] = {
        {QStringLiteral("hoje, sem cache (como o programa o deixa)"),
         Partida{antes, {{"TMPDIR", frio.path().toLocal8Bit()}}, std::nullopt}},
        {QStringLiteral("hoje, com cache escrito"), hojeQuente},
        {QStringLiteral("agora, cache frio (primeira partida)"),
         Partida{depois,
                 {{"XDG_CACHE_HOME", frio.filePath(QStringLiteral("xdg")).toLocal8Bit()}},
                 frio.filePath(QStringLiteral("retratos"))}},
        {QStringLiteral("agora, só o cache de compilação (sem retrato)"),
         Partida{depois, depoisQuente.ambiente, std::nullopt}},
        {QStringLiteral("agora, cache quente"), depoisQuente},
    };
    for (const auto& [rotulo, partida] : casos) {
      const std::optional<double> t = primeiraResposta(partida);
      if (!t) {
        saida() << "diagnósticos: o exercício deveria analisar sem erro (" << rotulo << ")" << Qt::endl;
        return false;
      }
      tempos[rotulo].push_back(*t);
    }
  }
  saida() << "1. primeira resposta após o início do servidor (" << rodadas
          << " partidas de cada):" << Qt::endl;
  for (const auto& [rotulo, v] : tempos)
    saida() << "   " << linha(rotulo, v) << Qt::endl;
  saida() << "   meta: agora, cache quente ≤ 1000 ms" << Qt::endl;
  return true;
}

bool respostasQuentes(const QString& antes, const QString& depois) {
  QTemporaryDir cache;
  const Partida quente{
      depois, {{"XDG_CACHE_HOME", cache.path().toLocal8Bit()}}, cache.filePath(QStringLiteral("retratos"))};
  if (!aquecerCache(quente))
    return false;
  const ComAmbiente ambiente(quente.ambiente);
  ServicoDiagnosticos hoje(OpcoesDiagnosticos{QStringLiteral("node"), antes, prazo, std::nullopt});
  ServicoDiagnosticos agora(opcoes(quente));
  bool ok = true;
  const auto pedir = [&](ServicoDiagnosticos& s, int versao) {
    ok = ok && semErros(QCoro::waitFor(s.analisar(exercicio(versao), Linguagem::ts, {})));
  };
  // Each server answers the exercise, then waits as while the learner reads it (this tree's
  // server uses that time to have Node optimise the compiler); the first replies and the requests
  // after them, while Node may still optimise, are not counted.
  pedir(hoje, 0);
  pedir(agora, 0);
  QTest::qWait(leituraMs);
  for (int i = 0; i < pedidosDeAquecimento; ++i) {
    pedir(hoje, i);
    pedir(agora, i);
  }
  // In blocks, each server in turn: a learner's server answers one edit after another, with no
  // other server's heap through the processor's caches between two of them.
  std::vector<double> tHoje, tAgora;
  int versao = pedidosDeAquecimento;
  for (int b = 0; b < blocosQuentes; ++b)
    for (const auto& [servico, tempos] : {std::pair{&hoje, &tHoje}, std::pair{&agora, &tAgora}})
      for (int i = 0; i < pedidosQuentes / blocosQuentes; ++i, ++versao)
        tempos->push_back(cronometrar([&] { pedir(*servico, versao); }));
  if (!ok) {
    saida() << "diagnósticos: o exercício deveria analisar sem erro" << Qt::endl;
    return false;
  }
  saida() << "2. resposta quente, exercício TS de 60 linhas editado a cada pedido (" << pedidosQuentes
          << " pedidos a cada servidor, em " << blocosQuentes << " blocos alternados, depois de "
          << pedidosDeAquecimento << " não contados):" << Qt::endl
          << "   " << linha(QStringLiteral("hoje"), tHoje) << Qt::endl
          << "   " << linha(QStringLiteral("agora"), tAgora) << Qt::endl
          << "   meta: agora ≤ 15 ms" << Qt::endl;
  return true;
}

// A sound output that never opens: the figures are about the diagnostics.
class SaidaMuda final : public SaidaSom {
public:
  bool abrir() override { return false; }
  std::uint64_t escrever(std::span<const std::uint8_t>) override { return 0; }
  bool concluido(std::uint64_t) override { return true; }
  void resetar() override {}
  void fechar() override {}
};

// The 60-line exercise as a starter: one function still to be written, so that its analysis has
// something to show.
Variacao comLacuna(Aleatorio&) {
  QString inicial = exercicio(0);
  const qsizetype inicio = inicial.indexOf(QStringLiteral("  const dia"));
  const qsizetype fim = inicial.indexOf(u'}', inicio);
  inicial.replace(inicio, fim - inicio, QStringLiteral("  // seu código\n"));
  return Variacao{QStringLiteral("prazoDe"),
                  QStringLiteral("Escreva prazoDe."),
                  inicial,
                  QStringLiteral("Use padStart."),
                  exercicio(0),
                  {Teste{QStringLiteral("prazoDe({ id: 1, titulo: \"a\", status: \"feita\" })"),
                         Valor(QStringLiteral("01/01")), false, std::nullopt, false}},
                  std::nullopt};
}

// The boot screen's run: one line every 140 ms, one more tick to find the script's end, then 350 ms
// before it hands the exercise over.
std::chrono::milliseconds duracaoDoBoot() {
  return static_cast<qint64>(roteiroBoot(DadosBoot{}).size() + 1) * 140ms + 350ms;
}

struct Ativacao {
  double aposAtiva;   // from the exercise becoming active to its diagnostics applied; 0 when before
  double aposPartida; // from the controller's creation
};

std::optional<Ativacao> ativacao(bool hoje, const Partida& p) {
  QTemporaryDir pasta;
  const ComAmbiente ambiente(p.ambiente);
  TreinoController::Dependencias d;
  d.arquivoBanco = pasta.filePath(QStringLiteral("lumora.db"));
  d.saidaSom = std::make_unique<SaidaMuda>();
  d.diagnosticos = std::make_shared<OpcoesDiagnosticos>(opcoes(p));
  d.sementeDasSessoes = 1;
  d.catalogo = std::vector<Conceito>{Conceito{QStringLiteral("tarefas"),
                                              QStringLiteral("Tarefas"),
                                              QStringLiteral("bench"),
                                              Nivel::iniciante,
                                              Linguagem::ts,
                                              {},
                                              comLacuna}};

  QElapsedTimer relogio;
  relogio.start();
  TreinoController c(std::move(d));
  QWidget janela;
  janela.resize(400, 300);
  std::optional<double> ativa, aplicado;
  QObject::connect(&c.codigo(), &CodigoController::mudou, [&] {
    if (!aplicado && !c.codigo().diagnosticos().isEmpty())
      aplicado = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
  });
  TreinoController::semEsperar(c.iniciar());
  // Today nothing starts the server before the first analysis: no frame is drawn until it is asked for.
  if (!hoje)
    janela.show();
  if (!QTest::qWaitFor([&] { return c.sessao() != nullptr; }, 60000))
    return std::nullopt;
  // The learner starts the boot screen at once.
  c.iniciarAtividade();
  const auto sessao = c.sessao();
  QTimer::singleShot(duracaoDoBoot(), &c, [&] {
    c.concluirBoot(sessao);
    ativa = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
  });
  if (hoje && QTest::qWaitFor([&] { return c.diagnosticos().proximoId() > 0; }, 60000))
    janela.show();
  if (!QTest::qWaitFor([&] { return ativa && aplicado; }, static_cast<int>(prazo.count() * 1000)))
    return std::nullopt;
  return Ativacao{std::max(0.0, *aplicado - *ativa), *aplicado};
}

bool ativacoes(const QString& antes, const QString& depois) {
  QTemporaryDir cache;
  const Partida agora{
      depois, {{"XDG_CACHE_HOME", cache.path().toLocal8Bit()}}, cache.filePath(QStringLiteral("retratos"))};
  if (!aquecerCache(agora))
    return false;
  std::map<bool, std::vector<double>> aposAtiva, aposPartida;
  for (int i = 0; i < rodadas; ++i) {
    QTemporaryDir frio;
    for (const bool hoje : {true, false}) {
      const auto a =
          hoje ? ativacao(true, Partida{antes, {{"TMPDIR", frio.path().toLocal8Bit()}}, std::nullopt})
               : ativacao(false, agora);
      if (!a) {
        saida() << "diagnósticos: o exercício não ficou ativo com diagnósticos" << Qt::endl;
        return false;
      }
      aposAtiva[hoje].push_back(a->aposAtiva);
      aposPartida[hoje].push_back(a->aposPartida);
    }
  }
  saida() << "3. do exercício ativo (fim do boot, " << ms(static_cast<double>(duracaoDoBoot().count()))
          << " após abrir) aos primeiros diagnósticos no editor, pelo controlador (" << rodadas
          << " partidas de cada):" << Qt::endl;
  for (const bool hoje : {true, false})
    saida() << "   " << linha(hoje ? QStringLiteral("hoje") : QStringLiteral("agora"), aposAtiva[hoje])
            << " (diagnósticos " << ms(mediana(aposPartida[hoje])) << " após a criação do controlador)"
            << Qt::endl;
  saida() << "   meta: agora ≤ 100 ms" << Qt::endl;
  return true;
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2 || !ServicoDiagnosticos::scriptUtilizavel(QString::fromLocal8Bit(argv[1]))) {
    saida()
        << "uso: bench-diagnosticos SERVIDOR_DE_HOJE [PARTES] (um server.cjs com node_modules/typescript ao "
           "lado; PARTES: as medidas a tomar, como 13; todas por omissão)"
        << Qt::endl;
    return 2;
  }
  const QString antes = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const std::optional<QString> depois = ServicoDiagnosticos::localizarScript();
  if (!depois) {
    saida() << "diagnósticos: " << ServicoDiagnosticos::mensagemSemScript << Qt::endl;
    return 1;
  }
  // The figures to take, by number (all by default).
  const QString partes = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("123");
  const bool ok = (!partes.contains(u'1') || primeirasRespostas(antes, *depois)) &&
                  (!partes.contains(u'2') || respostasQuentes(antes, *depois)) &&
                  (!partes.contains(u'3') || ativacoes(antes, *depois));
  return ok ? 0 : 1;
}
