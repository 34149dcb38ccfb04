/*
 * Checks catalogue variants by running their code through validarCodigo. The sweep puts every pair
 * of concept and seed in one queue, and several coroutines take pairs from it, validate the
 * solution and then the starter code, and add to a shared scoreboard. The totals are printed only
 * after all workers have ended. The single-file check takes a shorter path: one variant, one run,
 * and a printout of each test.
 */
#include "varredura.h"

#include "domain/aleatorio.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"
#include "state/validacao.h"

#include <QElapsedTimer>
#include <QLocale>

#include <map>

namespace {

// Each call seeds its own source, so the draws for a seed do not depend on which variants were
// generated before it or on the order of the workers.
Variacao gerar(const Conceito& c, qint64 semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return c.gerar(fonte);
}

QString rotuloDoTeste(const Teste& t) {
  return t.rotulo.value_or(t.chamada);
}

// A time-out on a loaded machine is retried once before it counts.
QCoro::Task<Validacao> validarComNovaChance(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                            Linguagem linguagem, Variacao variacao, QString codigo) {
  Validacao v = co_await validarCodigo(runner, diagnosticos, linguagem, variacao, codigo);
  // A time-out is recognised by its text, so the message must come from the runner's own function
  // with the same limit. There is no execution when type errors blocked the run, hence the first
  // test. The arguments are copied into the first call because the second may need them.
  if (v.execucao && v.execucao->fatal == NodeRunner::mensagemTempoEsgotado(runner.tempo()))
    v = co_await validarCodigo(runner, diagnosticos, linguagem, variacao, codigo);
  co_return v;
}

// The failures of one variant, one text each.
QCoro::Task<QStringList> validarVariante(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                         const Conceito& conceito, qint64 semente) {
  const Variacao variacao = gerar(conceito, semente);
  QStringList falhas;

  const Validacao solucao =
      co_await validarComNovaChance(runner, diagnosticos, conceito.linguagem, variacao, variacao.solucao);
  // The sweep counts a missing type check as a failure even when the tests passed; validarArquivo
  // only warns about it.
  if (solucao.semVerificacao)
    falhas << QStringLiteral("solução sem verificação de tipos: ") + *solucao.semVerificacao;
  for (const Diagnostico& d : solucao.errosDeTipo)
    falhas << QStringLiteral("erro de tipo na solução, %1:%2 TS%3: %4")
                  .arg(QString::number(d.linha), QString::number(d.coluna), QString::number(d.codigo),
                       d.mensagem);
  // After type errors the tests never ran, so listing them as well would only repeat the same
  // failure once per test.
  if (solucao.errosDeTipo.empty()) {
    for (size_t i = 0; i < variacao.testes.size(); ++i) {
      // Indexing by the variant's tests relies on the evaluation holding one entry per test.
      const TesteNaTela& t = solucao.avaliacao.testes[i];
      if (t.estado != EstadoTeste::ok)
        falhas << QStringLiteral("solução, teste %1 %2: esperado %3, recebido %4")
                      .arg(QString::number(i + 1), rotuloDoTeste(t.teste), exibir(t.teste.esperado),
                           t.recebido.value_or(QString()));
    }
  }

  // The starter code is tried even when the solution failed. Its own type errors and failed tests
  // are not reported, since only passing everything counts against it.
  const Validacao inicial = co_await validarComNovaChance(runner, diagnosticos, conceito.linguagem, variacao,
                                                          variacao.codigoInicial);
  if (inicial.avaliacao.todosPassaram())
    falhas << QStringLiteral("o código inicial já passa em todos os %1 testes").arg(variacao.testes.size());
  co_return falhas;
}

struct Trabalho {
  const Conceito* conceito;
  qint64 semente;
};

struct Placar {
  // Variants that failed, by concept.
  std::map<const Conceito*, int> falharam;
  int variantes = 0;
  int comFalha = 0;
};

QCoro::Task<> trabalhar(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                        const std::vector<Trabalho>& fila, size_t& proximo, Placar& placar,
                        QTextStream& saida) {
  while (proximo < fila.size()) {
    // The index advances before the first co_await. Workers share one event loop and switch only
    // when suspended, so no two take the same entry and no lock is needed.
    const Trabalho t = fila[proximo++];
    const QStringList falhas = co_await validarVariante(runner, diagnosticos, *t.conceito, t.semente);
    ++placar.variantes;
    if (falhas.isEmpty())
      continue;
    ++placar.falharam[t.conceito];
    // This counts variants, not messages: a variant with three failures prints three lines and
    // adds 1.
    ++placar.comFalha;
    for (const QString& f : falhas)
      saida << "FALHA " << t.conceito->id << " semente " << t.semente << ": " << f << Qt::endl;
  }
}

} // namespace

QCoro::Task<int> varrer(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                        std::vector<const Conceito*> selecionados, qint64 primeira, qint64 ultima,
                        int paralelos, QTextStream& saida) {
  QElapsedTimer relogio;
  relogio.start();
  std::vector<Trabalho> fila;
  for (const Conceito* c : selecionados)
    for (qint64 s = primeira; s <= ultima; ++s)
      fila.push_back(Trabalho{c, s});

  // A few workers share the queue, each with one Node.js process at a time.
  size_t proximo = 0;
  // The workers hold references to the queue, the index and this scoreboard, so all three must
  // stay in this frame until every worker has been awaited.
  Placar placar;
  std::vector<QCoro::Task<>> trabalhadores;
  // A QCoro task starts running when it is called, so all workers are under way before the loop
  // below waits for the first one. Awaiting them in turn does not make them run in turn.
  for (int i = 0; i < paralelos; ++i)
    trabalhadores.push_back(trabalhar(runner, diagnosticos, fila, proximo, placar, saida));
  for (QCoro::Task<>& t : trabalhadores)
    co_await t;

  // Both ends are included: seeds 1 to 100 make 100 variants, and 7 to 7 makes one.
  const qint64 porConceito = ultima - primeira + 1;
  for (const Conceito* c : selecionados) {
    // Only concepts with a failure have an entry. Reading with operator[] would insert the others
    // and inflate falharam.size(), which the summary prints as the number of failing concepts.
    const int n = placar.falharam.count(c) ? placar.falharam.at(c) : 0;
    saida << c->id << ": "
          << (n == 0 ? QStringLiteral("%1 variantes ok").arg(porConceito)
                     : QStringLiteral("%1 de %2 variantes falharam").arg(n).arg(porConceito))
          << Qt::endl;
  }
  // Milliseconds become seconds with one decimal and a decimal comma, so 12345 prints as "12,3".
  const QString segundos = QLocale(QLocale::Portuguese, QLocale::Brazil)
                               .toString(static_cast<double>(relogio.elapsed()) / 1000.0, 'f', 1);
  saida << QStringLiteral("validar: %1 variantes de %2 conceito(s) em %3 s: %4")
               .arg(QString::number(placar.variantes), QString::number(selecionados.size()), segundos,
                    placar.comFalha == 0 ? QStringLiteral("todas passaram")
                                         : QStringLiteral("%1 com falha em %2 conceito(s)")
                                               .arg(placar.comFalha)
                                               .arg(placar.falharam.size()))
        << Qt::endl;
  co_return placar.comFalha;
}

QCoro::Task<bool> validarArquivo(const NodeRunner& runner, ServicoDiagnosticos& diagnosticos,
                                 const Conceito& conceito, qint64 semente, QString codigo, QTextStream& saida,
                                 QTextStream& erro) {
  const Variacao variacao = gerar(conceito, semente);
  // Unlike the sweep, this makes a single attempt, so a time-out is shown as it happened.
  const Validacao v = co_await validarCodigo(runner, diagnosticos, conceito.linguagem, variacao, codigo);
  if (v.semVerificacao)
    erro << "aviso: tipos não verificados (" << *v.semVerificacao << ")" << Qt::endl;
  for (const LinhaTerminal& l : v.terminal)
    saida << l.texto << '\n';
  saida << '\n';
  for (size_t i = 0; i < v.avaliacao.testes.size(); ++i) {
    const TesteNaTela& t = v.avaliacao.testes[i];
    saida << (t.estado == EstadoTeste::ok ? "✓" : "✕") << " teste " << i + 1 << ": "
          << rotuloDoTeste(t.teste);
    if (t.estado != EstadoTeste::ok)
      saida << " → recebido: " << t.recebido.value_or(QString())
            << " · esperado: " << exibir(t.teste.esperado);
    saida << '\n';
  }
  saida << v.avaliacao.passaram << '/' << v.avaliacao.testes.size() << " testes passaram" << Qt::endl;
  co_return v.avaliacao.todosPassaram();
}
