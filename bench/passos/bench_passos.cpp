// bench-passos [RODADAS]: the step-by-step recording of a program of about 2 000 steps, with the
// diagnostics server warm. Alternating, so that all see the same machine load: a plain run of the
// program through NodeRunner; the recorded run of the already instrumented program (run and
// reading); and the whole recording as the screen asks for it (instrumentation, run, reading).
// Prints the medians against the limits (recorded run at most 4 × the plain run; the whole at most
// 500 ms) and exits with 1 when one is exceeded.
#include "comum/medidas.h"
#include "passos/programa_passos.h"
#include "passos/servico/gravador_passos.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <vector>

namespace {

QString razao(double x) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 2);
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rodadas = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
  ServicoDiagnosticos servico;
  const NodeRunner runner;
  const PedidoGravacao pedido{programaDosPassos, Linguagem::js, std::nullopt, limitePadraoDePassos,
                              std::nullopt};

  // Warm: the server started and past its first analyses and instrumentation.
  QCoro::waitFor(servico.analisar(programaDosPassos, Linguagem::js, {}));
  const Gravacao primeira = QCoro::waitFor(gravarPassos(servico, pedido));
  if (primeira.falha || primeira.passos.back().tipo != TipoPasso::fim) {
    saida() << "a gravação falhou: " << primeira.falha.value_or(QStringLiteral("não chegou ao fim"))
            << Qt::endl;
    return 1;
  }
  const ProgramaInstrumentado instrumentado = QCoro::waitFor(instrumentarPrograma(servico, pedido));

  std::vector<double> planos, gravados, inteiros, instrumentacoes;
  for (int i = 0; i < rodadas; ++i) {
    planos.push_back(cronometrar([&] {
      QCoro::waitFor(runner.executar(programaDosPassos, Linguagem::js, QStringLiteral("programa")));
    }));
    gravados.push_back(cronometrar([&] { QCoro::waitFor(gravarInstrumentado(instrumentado, pedido)); }));
    instrumentacoes.push_back(cronometrar([&] { QCoro::waitFor(instrumentarPrograma(servico, pedido)); }));
    inteiros.push_back(cronometrar([&] { QCoro::waitFor(gravarPassos(servico, pedido)); }));
  }
  const double plano = mediana(planos), gravado = mediana(gravados), inteiro = mediana(inteiros);
  saida() << primeira.passos.size() << " passos, " << rodadas << " rodadas alternadas (medianas)\n";
  saida() << "  execução simples: " << ms(plano) << "; execução gravada: " << ms(gravado) << "; razão "
          << razao(gravado / plano) << " (meta ≤ 4)\n";
  saida() << "  instrumentação: " << ms(mediana(instrumentacoes))
          << "; instrumentação + gravação + leitura: " << ms(inteiro) << " (meta ≤ 500 ms)" << Qt::endl;
  return gravado / plano <= 4 && inteiro <= 500 ? 0 : 1;
}
